/*
 * Keeps the whole display in the global display object. CreateDisplay fills it, LoadSpriteSheet
 * copies an 8-bit bitmap resource into the sprite sheet and its colour table into the palette, and
 * ReleaseDisplay empties it again. ClearBackBuffer, BlitSprite and FlipDisplay make up a frame,
 * and each does nothing while a surface it needs is null. RestoreSurfaces brings back lost
 * surfaces and reloads the sheet's pixels. CreateDisplay must run first, because the sheet is
 * written into the surface it creates.
 */
#include "gfx/display.h"

#include <vector>

#include "gfx/dib.h"
#include "gfx/sheet_layout.h"
#include "platform/resources.h"

DisplayObjects display;

int CreateDisplay(int width, int height, int sheetWidth, int sheetHeight)
{
    // Only a missing device gives 0; every later failure still returns 1.
    display.device = CreateDisplayDevice();
    if (display.device == nullptr)
        return 0;
    // Later failures leave pieces missing; the frame copes with null surfaces.
    SetDisplayMode(display.device, width, height, 8);
    display.primary = CreatePrimarySurface(display.device);
    if (display.primary != nullptr)
        display.backBuffer = display.primary->backBuffer;
    display.palette = CreatePalette(display.paletteTable);
    if (display.primary != nullptr)
        display.primary->palette = display.palette;
    display.spriteSheet = CreateOffscreenSurface(display.device, sheetWidth, sheetHeight);
    return 1;
}

int LoadSpriteSheet(const char* name, int width, int height)
{
    ResourceData resource;
    DibImage image;
    if (!LookupResource(name, ResourceType::Bitmap, &resource) || !DecodeDib(resource.bytes, resource.size, &image)
        || image.bitCount != 8)
        return 0;

    // Colour-table quads hold blue, green, red, reserved, so they are reversed: the bytes {0x00,
    // 0x80, 0xFF, 0} give red 0xFF, green 0x80, blue 0.
    for (int i = 0; i < image.colorCount; ++i) {
        const uint8_t* quad = image.colorTable + 4 * i;
        display.paletteTable[i] = PaletteEntry{quad[2], quad[1], quad[0], 0};
    }
    // The palette is updated even when the sheet surface is missing and the call then returns 0.
    if (display.palette != nullptr)
        SetPaletteEntries(display.palette, 0, image.colorCount, display.paletteTable);
    if (display.spriteSheet == nullptr)
        return 0;

    // Only the overlap of the requested size and the image is copied; asking for 640 x 272 from a
    // 700 x 300 image copies 640 x 272.
    const int copyWidth = width < image.width ? width : image.width;
    const int copyHeight = height < image.height ? height : image.height;
    // A packed buffer whose row pitch is copyWidth, filled in the (x, y) order that DibPixelIndex
    // reads.
    std::vector<uint8_t> rows(static_cast<size_t>(copyWidth) * copyHeight);
    for (int y = 0; y < copyHeight; ++y)
        for (int x = 0; x < copyWidth; ++x)
            rows[static_cast<size_t>(y) * copyWidth + x] = static_cast<uint8_t>(DibPixelIndex(image, x, y));
    WriteSurfacePixels(display.spriteSheet, rows.data(), copyWidth, copyHeight, copyWidth);
    display.spriteSheet->colorKey = kSheetKeyIndex;
    return 1;
}

void RestoreSurfaces()
{
    // The sheet is refilled at the fixed sheet size of 640 x 272.
    if (display.spriteSheet != nullptr && display.spriteSheet->lost) {
        RestoreSurface(display.spriteSheet);
        LoadSpriteSheet("BITMAP", 640, 272);
    }
    if (display.primary != nullptr && display.primary->lost)
        RestoreSurface(display.primary);
}

void ReleaseDisplay()
{
    if (display.device == nullptr)
        return;
    // Release order is sheet, palette, primary, then device. Each pointer is nulled, so later
    // frame calls skip their work and a second call stops at the device check.
    ReleaseSurface(display.device, display.spriteSheet);
    display.spriteSheet = nullptr;
    ReleasePalette(display.palette);
    display.palette = nullptr;
    ReleaseSurface(display.device, display.primary);
    display.primary = nullptr;
    // The back buffer comes from the primary surface, so it is only cleared here, not released.
    display.backBuffer = nullptr;
    ReleaseDisplayDevice(display.device);
    display.device = nullptr;
}

void ClearBackBuffer()
{
    if (display.backBuffer != nullptr)
        FillSurface(display.backBuffer, 0xFFFFFF);
}

void FlipDisplay()
{
    if (display.primary != nullptr)
        FlipSurface(display.primary);
}

void BlitSprite(int x, int y, const SurfaceRect& rect)
{
    if (display.backBuffer != nullptr && display.spriteSheet != nullptr)
        BlitFast(display.backBuffer, x, y, display.spriteSheet, rect);
}
