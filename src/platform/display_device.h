#pragma once
// The display device: 8-bit palette-index surfaces, a palette, colour fill,
// colour-keyed blits and a flip that presents through the palette.
#include <cstdint>
#include <vector>

#include "state/geometry.h"

struct PaletteEntry {
    uint8_t red, green, blue, flags;
};

struct DisplayPalette {
    uint32_t xrgb[256];  // the entries as 0x00RRGGBB, ready for presenting
    // The same colours in the forms the fast conversions look up: every pair of
    // neighbouring indices as two pixels, and blue, green, red as byte tables.
    uint64_t pairs[256 * 256];
    alignas(64) uint8_t channels[3][256];
};

struct Surface {
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::vector<uint8_t> pixels;
    int colorKey = -1;  // source key index, -1 = none
    bool lost = false;
    Surface* backBuffer = nullptr;      // primary surfaces only
    DisplayPalette* palette = nullptr;  // primary surfaces only
};

struct DisplayDevice;

DisplayDevice* CreateDisplayDevice();  // nullptr when there is no display
void ReleaseDisplayDevice(DisplayDevice* device);
int SetDisplayMode(DisplayDevice* device, int width, int height, int bitsPerPixel);

// The primary surface has the mode's size and one back buffer.
Surface* CreatePrimarySurface(DisplayDevice* device);
Surface* CreateOffscreenSurface(DisplayDevice* device, int width, int height);
void ReleaseSurface(DisplayDevice* device, Surface* surface);
DisplayPalette* CreatePalette(const PaletteEntry entries[256]);
void SetPaletteEntries(DisplayPalette* palette, int first, int count, const PaletteEntry* entries);
void ReleasePalette(DisplayPalette* palette);

// Each returns 1, or 0 when a surface is lost.
int FillSurface(Surface* surface, uint32_t value);
// Copies src's rectangle to (x, y), skipping src's key colour. No clipping: the
// caller keeps the rectangle on both surfaces.
int BlitFast(Surface* dst, int x, int y, const Surface* src, const SurfaceRect& rect);
int FlipSurface(Surface* primary);
int RestoreSurface(Surface* surface);  // content is undefined afterwards
// Copies top-down rows of indices into the surface (in place of GDI copying).
int WriteSurfacePixels(Surface* surface, const uint8_t* rows, int width, int height, int rowStride);

// Marks every surface of the device lost, as a task switch would.
void LoseAllSurfaces(DisplayDevice* device);
void LoseDisplaySurfaces();  // of the device that is open, if any

// Palette conversion of a whole frame, as presenting does it.
void ConvertToXrgb(const Surface& frame, const DisplayPalette& palette, uint32_t* out, int outPitchPixels);

// Tests may watch the blits onto back buffers.
struct BlitRecord {
    int x, y;
    SurfaceRect rect;
    bool operator==(const BlitRecord&) const = default;
};
void SetBlitLog(std::vector<BlitRecord>* log);  // nullptr stops logging
