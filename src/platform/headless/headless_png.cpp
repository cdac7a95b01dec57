// The last presented frame as a PNG, for a person to look at.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/headless/headless.h"

int HeadlessWritePng(const char* path)
{
    const HeadlessFrame& frame = HeadlessLastFrame();
    // With no frame presented yet, no file is written and 0 is returned.
    if (frame.indices.empty())
        return 0;
    // Each palette index becomes three bytes taken from its XRGB colour, so 0x00FF8040 gives FF,
    // 80, 40; rows are packed with a stride of width * 3.
    std::vector<uint8_t> rgb(frame.indices.size() * 3);
    for (size_t i = 0; i < frame.indices.size(); ++i) {
        const uint32_t color = frame.palette[frame.indices[i]];
        rgb[3 * i] = static_cast<uint8_t>(color >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(color >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(color);
    }
    return stbi_write_png(path, frame.width, frame.height, 3, rgb.data(), frame.width * 3) != 0;
}
