// Any bytes as an embedded bitmap: decoding and reading every pixel stays
// inside the buffer.
#include <cstddef>
#include <cstdint>

#include "gfx/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DibImage image;
    if (!DecodeDib(data, size, &image))
        return 0;
    int sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            sum += DibPixelIndex(image, x, y);
    return sum < 0;
}
