// Presenting the 640 x 480 picture: palette conversion straight into a streaming
// texture, scaled by the largest whole factor that fits, centred, nearest
// neighbour. The present paces the loop; where vsync is not honoured (dummy and
// offscreen drivers, some compositors) we pace to the refresh rate ourselves.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/display_device.h"
#include "platform/host.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// State shared by Pace, PresentFrame, SetBackendDisplayMode and CloseBackendDisplay;
// SetBackendDisplayMode resets it whole, so detection and the frame count start again on each mode
// set.
struct Pacing {
    double period = 1.0 / 60;  // seconds per display refresh
    Uint64 lastPresent = 0;    // performance counter after the previous present
    // At 60 Hz a present that returns within half a period, about 8.3 ms, of the previous one
    // counts as fast; ten fast ones in a row switch to self pacing.
    int fastPresents = 0;      // presents in a row that did not wait for vsync
    // Once set it stays set until the next reset, because Pace stops measuring presents as soon as
    // it is true.
    bool paceOurselves = false;
    Uint64 frames = 0;
    Uint64 firstPresent = 0;
    uint32_t firstTick = 0;  // the host's tick count at the first present
};

Pacing pacing;
constexpr int kFastPresentsBeforePacing = 10;

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

void WaitUntil(Uint64 deadline)
{
    // Sleeps in whole milliseconds while more than 2 ms remain, always leaving about 1 ms, then
    // spins; with 5 ms left it sleeps 4 ms and spins the last one.
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline)
            return;
        const double remaining = Seconds(deadline - now);
        if (remaining > 0.002)
            SDL_Delay(static_cast<Uint32>((remaining - 0.001) * 1000));
    }
}

void Pace()
{
    const Uint64 now = SDL_GetPerformanceCounter();
    // The first present has no previous one to measure against, so it never counts as fast or
    // slow.
    if (pacing.lastPresent != 0 && !pacing.paceOurselves) {
        const bool waited = Seconds(now - pacing.lastPresent) >= pacing.period * 0.5;
        pacing.fastPresents = waited ? 0 : pacing.fastPresents + 1;
        pacing.paceOurselves = pacing.fastPresents >= kFastPresentsBeforePacing;
    }
    if (pacing.paceOurselves) {
        const Uint64 period = static_cast<Uint64>(pacing.period * SDL_GetPerformanceFrequency());
        const Uint64 deadline = pacing.lastPresent + period;
        // After a stall, start a fresh beat instead of racing to catch up.
        if (now < deadline)
            WaitUntil(deadline);
        // Advancing to the deadline rather than to the time waking up keeps the beat steady and
        // free of sleep jitter.
        pacing.lastPresent = now < deadline ? deadline : now;
    } else {
        pacing.lastPresent = now;
    }
}

SDL_Rect PictureRect()
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(sdl.renderer, &width, &height);
    // A 1920 x 1080 output gives factors 3 and 2, so 2: a 1280 x 960 picture at (320, 60).
    const int factor = std::min(width / sdl.logicalWidth, height / sdl.logicalHeight);
    if (factor >= 1) {
        const int w = sdl.logicalWidth * factor;
        const int h = sdl.logicalHeight * factor;
        return SDL_Rect{(width - w) / 2, (height - h) / 2, w, h};
    }
    // A screen smaller than the picture: fit it, keeping its shape.
    const double scale = std::min(double(width) / sdl.logicalWidth, double(height) / sdl.logicalHeight);
    const int w = static_cast<int>(sdl.logicalWidth * scale);
    const int h = static_cast<int>(sdl.logicalHeight * scale);
    return SDL_Rect{(width - w) / 2, (height - h) / 2, w, h};
}

}  // namespace

namespace {

struct Mapping {
    // A window 1280 points wide whose output is 2560 pixels gives 2.
    double pointsToPixels = 1;  // window points to output pixels (high-DPI)
    SDL_Rect picture{0, 0, 640, 480};
};

Mapping CurrentMapping()
{
    Mapping mapping;
    // With no window or renderer yet, the defaults give points and pixels one to one and the
    // picture at the origin.
    if (sdl.window == nullptr || sdl.renderer == nullptr)
        return mapping;
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(sdl.window, &windowWidth, &windowHeight);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(sdl.renderer, &outputWidth, &outputHeight);
    if (windowWidth > 0)
        mapping.pointsToPixels = double(outputWidth) / windowWidth;
    mapping.picture = PictureRect();
    return mapping;
}

}  // namespace

DisplayPoint WindowToDisplay(int x, int y)
{
    const Mapping m = CurrentMapping();
    // An empty picture would divide by zero, so the window point is returned unchanged.
    if (m.picture.w == 0 || m.picture.h == 0)
        return DisplayPoint{double(x), double(y)};
    // With the 1280 x 960 picture at (320, 60) and a ratio of 1, the window point (960, 540) maps
    // to display (320, 240); points in the black borders map outside the picture's range.
    return DisplayPoint{(x * m.pointsToPixels - m.picture.x) * sdl.logicalWidth / m.picture.w,
                        (y * m.pointsToPixels - m.picture.y) * sdl.logicalHeight / m.picture.h};
}

WindowPoint DisplayToWindow(double x, double y)
{
    const Mapping m = CurrentMapping();
    // The inverse of WindowToDisplay, truncated to whole window points.
    return WindowPoint{static_cast<int>((m.picture.x + x * m.picture.w / sdl.logicalWidth) / m.pointsToPixels),
                       static_cast<int>((m.picture.y + y * m.picture.h / sdl.logicalHeight) / m.pointsToPixels)};
}

int OpenBackendDisplay()
{
    if (sdl.window == nullptr)
        return 0;
    // Set before any texture is created, so the scaled picture stays sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdl.renderer == nullptr)
        sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    return sdl.renderer != nullptr;
}

int SetBackendDisplayMode(int width, int height)
{
    if (sdl.texture != nullptr)
        SDL_DestroyTexture(sdl.texture);
    sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (sdl.texture == nullptr)
        return 0;
    sdl.logicalWidth = width;
    sdl.logicalHeight = height;
    SDL_DisplayMode mode;
    const int displayIndex = SDL_GetWindowDisplayIndex(sdl.window);
    pacing = Pacing{};
    // A negative display index falls back to display 0; a refresh rate of 0 keeps the 60 Hz
    // default.
    if (SDL_GetCurrentDisplayMode(displayIndex < 0 ? 0 : displayIndex, &mode) == 0 && mode.refresh_rate > 0)
        pacing.period = 1.0 / mode.refresh_rate;
    return 1;
}

void CloseBackendDisplay()
{
    if (std::getenv("TALUS_TRACE") != nullptr && pacing.frames > 1) {
        const double seconds = Seconds(pacing.lastPresent - pacing.firstPresent);
        // Frames minus one, because n presents span n - 1 intervals: 601 frames over 10 s give 60
        // fps.
        std::fprintf(stderr, "talus: %llu frames, %.1f fps, %s, first frame at tick %u\n",
                     static_cast<unsigned long long>(pacing.frames), (pacing.frames - 1) / seconds,
                     pacing.paceOurselves ? "paced by the game" : "paced by vsync", pacing.firstTick);
    }
    if (sdl.texture != nullptr)
        SDL_DestroyTexture(sdl.texture);
    if (sdl.renderer != nullptr)
        SDL_DestroyRenderer(sdl.renderer);
    sdl.texture = nullptr;
    sdl.renderer = nullptr;
}

void PresentFrame(const Surface& frame, const DisplayPalette& palette)
{
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(sdl.texture, nullptr, &pixels, &pitch) == 0) {
        // The pitch is in bytes and each pixel takes four. If the lock fails, the texture's
        // previous contents are drawn again.
        ConvertToXrgb(frame, palette, static_cast<uint32_t*>(pixels), pitch / 4);
        SDL_UnlockTexture(sdl.texture);
    }
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    // Clearing to black paints the borders around the centred picture.
    SDL_RenderClear(sdl.renderer);
    const SDL_Rect picture = PictureRect();
    SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &picture);
    SDL_RenderPresent(sdl.renderer);
    Pace();
    // The first present's time is read after Pace, so the trace measures from a paced beat.
    if (pacing.frames++ == 0) {
        pacing.firstPresent = pacing.lastPresent;
        pacing.firstTick = GetTickCount32();
    }
}
