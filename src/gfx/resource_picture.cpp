/*
 * Opens a bitmap resource and reads its colours in place. Pixel reads check the picture's bounds
 * and its colour table, and closing resets the handle.
 */
#include "gfx/resource_picture.h"

#include "platform/resources.h"

ResourcePicture OpenResourcePicture(const char* name)
{
    // The picture is read in place from the embedded bytes: nothing to allocate.
    ResourcePicture picture;
    ResourceData resource;
    // Readable only when both the lookup and the decode succeed; DecodeDib is not called if the
    // lookup fails.
    picture.readable = LookupResource(name, ResourceType::Bitmap, &resource)
                       && DecodeDib(resource.bytes, resource.size, &picture.image);
    return picture;
}

uint32_t PicturePixel(const ResourcePicture& picture, int x, int y)
{
    const DibImage& image = picture.image;
    if (!picture.readable || x < 0 || y < 0 || x >= image.width || y >= image.height)
        return kNoPictureColor;
    const int index = DibPixelIndex(image, x, y);
    // An index beyond a short colour table gives kNoPictureColor instead of reading past the
    // table.
    if (index >= image.colorCount)
        return kNoPictureColor;
    const uint8_t* quad = image.colorTable + 4 * index;
    // The quad is stored blue, green, red, so the bytes {0x10, 0x20, 0x30} give 0x302010.
    return (uint32_t{quad[2]} << 16) | (uint32_t{quad[1]} << 8) | quad[0];
}

void CloseResourcePicture(ResourcePicture& picture) { picture = ResourcePicture{}; }
