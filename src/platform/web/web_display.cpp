// The picture on the page's canvas. Each frame goes through the palette into
// RGBA bytes, the order a canvas's ImageData holds, and onto the canvas at its
// own size; the page scales the canvas by whole factors with crisp pixels. The
// browser's animation frames pace the loop, so presenting never waits.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <vector>

#include "platform/backend.h"
#include "platform/display_device.h"
#include "platform/web/web_backend.h"

namespace {

std::vector<uint32_t> pixels;  // one RGBA pixel per word, little-endian bytes R, G, B, A

EM_JS(int, OpenCanvas, (), { return Module.canvas && Module.canvas.getContext("2d", {alpha : false}) ? 1 : 0; });

// The page fits the canvas to the window again at its new size.
EM_JS(void, SizeCanvas, (int width, int height), {
    Module.canvas.width = width;
    Module.canvas.height = height;
    if (Module.fitCanvas)
        Module.fitCanvas();
});

EM_JS(void, DrawPixels, (const uint32_t* rgba, int width, int height), {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.canvas.getContext("2d").putImageData(new ImageData(bytes, width, height), 0, 0);
});

}  // namespace

int OpenBackendDisplay() { return web.windowOpen && OpenCanvas(); }

int SetBackendDisplayMode(int width, int height)
{
    web.width = width;
    web.height = height;
    pixels.assign(static_cast<size_t>(width) * height, 0xFF000000);
    SizeCanvas(width, height);
    return 1;
}

void CloseBackendDisplay() { pixels = {}; }

void PresentFrame(const Surface& frame, const DisplayPalette& palette)
{
    if (frame.width != web.width || frame.height != web.height)
        return;
    uint32_t rgba[256];
    for (int i = 0; i < 256; ++i) {
        const uint32_t xrgb = palette.xrgb[i];
        rgba[i] = 0xFF000000 | (xrgb & 0xFF) << 16 | (xrgb & 0xFF00) | (xrgb >> 16 & 0xFF);
    }
    uint32_t* out = pixels.data();
    for (int y = 0; y < frame.height; ++y, out += frame.width) {
        const uint8_t* from = frame.pixels.data() + static_cast<size_t>(y) * frame.pitch;
        for (int x = 0; x < frame.width; ++x)
            out[x] = rgba[from[x]];
    }
    DrawPixels(pixels.data(), frame.width, frame.height);
}

void GetCanvasSize(double* width, double* height) { emscripten_get_element_css_size("#canvas", width, height); }
