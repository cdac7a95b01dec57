// Surfaces of palette indices and the operations the display code needs. All
// drawing is software: blits are byte loops over the sprite sheet.
#include "platform/display_device.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>

#include "platform/backend.h"
#include "platform/journal_hooks.h"
#include "platform/palette_convert.h"

// Owns every surface made on it through unique_ptr, so deleting the device frees them all. width
// stays 0 until SetDisplayMode succeeds, and CreatePrimarySurface refuses until then.
struct DisplayDevice {
    int width = 0;
    int height = 0;
    std::vector<std::unique_ptr<Surface>> surfaces;
};

namespace {

// Set by SetBlitLog and not owned. BlitFast appends to it before its lost check, so a blit that
// returns 0 is still recorded.
std::vector<BlitRecord>* blitLog = nullptr;
// Lets LoseDisplaySurfaces reach the device without a handle. Each CreateDisplayDevice replaces
// it; release clears it only for that same device.
DisplayDevice* openDevice = nullptr;  // the one the game's display uses

// Pitch equals width and the pixels start at 0. The returned pointer stays valid while the vector
// grows, because each surface lives in its own heap block until ReleaseSurface or the device's
// deletion.
Surface* AddSurface(DisplayDevice* device, int width, int height)
{
    auto surface = std::make_unique<Surface>();
    surface->width = width;
    surface->height = height;
    surface->pitch = width;
    surface->pixels.assign(static_cast<size_t>(width) * height, 0);
    device->surfaces.push_back(std::move(surface));
    return device->surfaces.back().get();
}

}  // namespace

// nullptr when the backend display cannot open. Otherwise the new device has no mode yet.
DisplayDevice* CreateDisplayDevice()
{
    if (!OpenBackendDisplay())
        return nullptr;
    openDevice = new DisplayDevice;
    return openDevice;
}

// Surface pointers from this device dangle after the delete.
void ReleaseDisplayDevice(DisplayDevice* device)
{
    if (device == nullptr)
        return;
    CloseBackendDisplay();
    if (device == openDevice)
        openDevice = nullptr;
    delete device;
}

// Only 8 bits per pixel is accepted. For example, SetDisplayMode(d, 640, 480, 16) returns 0 and
// leaves the previous mode in place, as does a non-positive size or a backend refusal.
int SetDisplayMode(DisplayDevice* device, int width, int height, int bitsPerPixel)
{
    if (bitsPerPixel != 8 || width <= 0 || height <= 0 || !SetBackendDisplayMode(width, height))
        return 0;
    device->width = width;
    device->height = height;
    return 1;
}

Surface* CreatePrimarySurface(DisplayDevice* device)
{
    if (device->width == 0)
        return nullptr;
    // Both surfaces are in the device's list, so LoseAllSurfaces marks the back buffer too.
    Surface* primary = AddSurface(device, device->width, device->height);
    primary->backBuffer = AddSurface(device, device->width, device->height);
    return primary;
}

Surface* CreateOffscreenSurface(DisplayDevice* device, int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    return AddSurface(device, width, height);
}

// Erases the surface and its back buffer together. A pointer that does not belong to this device
// erases nothing.
void ReleaseSurface(DisplayDevice* device, Surface* surface)
{
    if (surface == nullptr)
        return;
    Surface* back = surface->backBuffer;
    std::erase_if(device->surfaces, [&](const std::unique_ptr<Surface>& s) {
        return s.get() == surface || (back != nullptr && s.get() == back);
    });
}

// Sets all 256 entries, so every derived table is filled.
DisplayPalette* CreatePalette(const PaletteEntry entries[256])
{
    auto* palette = new DisplayPalette;
    SetPaletteEntries(palette, 0, 256, entries);
    return palette;
}

// Clamping keeps the writes inside the table. For example, first 250 and count 10 give count 6:
// entries[0..5] become indices 250..255. The channel and pair tables are then rebuilt from all 256
// colours, 65536 pairs on every call.
void SetPaletteEntries(DisplayPalette* palette, int first, int count, const PaletteEntry* entries)
{
    first = std::clamp(first, 0, 256);
    count = std::clamp(count, 0, 256 - first);
    for (int i = 0; i < count; ++i) {
        const PaletteEntry& e = entries[i];
        palette->xrgb[first + i] = (uint32_t{e.red} << 16) | (uint32_t{e.green} << 8) | e.blue;
    }
    for (int i = 0; i < 256; ++i)
        for (int channel = 0; channel < 3; ++channel)
            palette->channels[channel][i] = static_cast<uint8_t>(palette->xrgb[i] >> (8 * channel));
    // Index pairs as they lie in memory, first pixel in the low byte (little-endian).
    for (int second = 0; second < 256; ++second)
        for (int firstIndex = 0; firstIndex < 256; ++firstIndex)
            palette->pairs[firstIndex | (second << 8)] =
                palette->xrgb[firstIndex] | (uint64_t{palette->xrgb[second]} << 32);
}

void ReleasePalette(DisplayPalette* palette) { delete palette; }

int FillSurface(Surface* surface, uint32_t value)
{
    if (surface->lost)
        return 0;
    // Only the low byte counts: 0xFFFFFF fills with 255. The whole buffer is filled, pitch padding
    // included.
    std::memset(surface->pixels.data(), static_cast<uint8_t>(value), surface->pixels.size());
    return 1;
}

// The bounds are checked only by assert. With a negative colorKey, rows are copied whole;
// otherwise a source pixel equal to the key leaves the destination pixel as it was.
int BlitFast(Surface* dst, int x, int y, const Surface* src, const SurfaceRect& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    assert(width > 0 && height > 0);
    assert(x >= 0 && y >= 0 && x + width <= dst->width && y + height <= dst->height);
    assert(rect.left >= 0 && rect.top >= 0 && rect.right <= src->width && rect.bottom <= src->height);
    if (blitLog != nullptr && dst->backBuffer == nullptr)
        blitLog->push_back(BlitRecord{x, y, rect});
    if (dst->lost || src->lost)
        return 0;

    // Row starts use each surface's own pitch, so the two may differ in width.
    const uint8_t* from = src->pixels.data() + rect.top * src->pitch + rect.left;
    uint8_t* to = dst->pixels.data() + y * dst->pitch + x;
    if (src->colorKey < 0) {
        for (int row = 0; row < height; ++row, from += src->pitch, to += dst->pitch)
            std::memcpy(to, from, width);
        return 1;
    }
    // Only the low byte of colorKey is compared.
    const uint8_t key = static_cast<uint8_t>(src->colorKey);
    for (int row = 0; row < height; ++row, from += src->pitch, to += dst->pitch) {
        for (int col = 0; col < width; ++col) {
            const uint8_t index = from[col];
            to[col] = index == key ? to[col] : index;
        }
    }
    return 1;
}

// A surface without a back buffer, such as an offscreen one, cannot flip. A primary with no
// palette presents through a zero-filled palette, so every index shows as black. The back buffer
// is presented as it is, neither swapped nor cleared.
int FlipSurface(Surface* primary)
{
    if (primary->lost || primary->backBuffer == nullptr) {
        JournalNoteFlipFailed();
        return 0;
    }
    static const DisplayPalette black{};
    const DisplayPalette& palette = primary->palette != nullptr ? *primary->palette : black;
    JournalNoteFrame(*primary->backBuffer, palette);
    PresentFrame(*primary->backBuffer, palette);
    return 1;
}

// Clears only the surfaces that were lost, among this one and its back buffer, and always returns
// 1.
int RestoreSurface(Surface* surface)
{
    // Memory of a lost surface is gone; zeroes make a missing reload visible.
    for (Surface* s : {surface, surface->backBuffer}) {
        if (s != nullptr && s->lost) {
            std::fill(s->pixels.begin(), s->pixels.end(), uint8_t{0});
            s->lost = false;
        }
    }
    return 1;
}

// The copy is clipped to the surface's size. rowStride is in bytes of the source and may exceed
// width.
int WriteSurfacePixels(Surface* surface, const uint8_t* rows, int width, int height, int rowStride)
{
    if (surface->lost)
        return 0;
    width = std::min(width, surface->width);
    height = std::min(height, surface->height);
    for (int y = 0; y < height; ++y)
        std::memcpy(surface->pixels.data() + y * surface->pitch, rows + static_cast<size_t>(y) * rowStride, width);
    return 1;
}

void LoseAllSurfaces(DisplayDevice* device)
{
    for (auto& surface : device->surfaces)
        surface->lost = true;
    JournalNoteSurfacesLost();
}

void LoseDisplaySurfaces()
{
    if (openDevice != nullptr)
        LoseAllSurfaces(openDevice);
}

// The vector conversion returns how many columns it did; ConvertColumns does the rest, from that
// column on.
void ConvertToXrgb(const Surface& frame, const DisplayPalette& palette, uint32_t* out, int outPitchPixels)
{
    const int done = ConvertColumnsWithVectors(frame, palette, out, outPitchPixels);
    ConvertColumns(frame, palette, out, outPitchPixels, done);
}

void ConvertColumns(const Surface& frame, const DisplayPalette& palette, uint32_t* out, int outPitchPixels,
                    int firstColumn)
{
    // For example, width 13 from column 0 gives 0 + 13 / 8 * 8 = 8. Columns 0..7 go through pair
    // lookups, and columns 8..12 go one at a time.
    const int wholeEights = firstColumn + (frame.width - firstColumn) / 8 * 8;
    for (int y = 0; y < frame.height; ++y, out += outPitchPixels) {
        const uint8_t* from = frame.pixels.data() + y * frame.pitch;
        for (int x = firstColumn; x < wholeEights; x += 8) {
            uint64_t eight;
            // Eight indices are loaded in one unaligned read. On a little-endian machine each
            // 16-bit slice is two neighbouring pixels, looked up as one pair.
            std::memcpy(&eight, from + x, 8);
            const uint64_t pixels[4] = {palette.pairs[eight & 0xFFFF], palette.pairs[(eight >> 16) & 0xFFFF],
                                        palette.pairs[(eight >> 32) & 0xFFFF], palette.pairs[eight >> 48]};
            // 32 bytes: eight output pixels in order.
            std::memcpy(out + x, pixels, sizeof pixels);
        }
        for (int x = wholeEights; x < frame.width; ++x)
            out[x] = palette.xrgb[from[x]];
    }
}

void SetBlitLog(std::vector<BlitRecord>* log) { blitLog = log; }
