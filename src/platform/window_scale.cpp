/*
 * Picks the largest whole scale that fits the room, capped at largest and never below 1.
 */
#include "platform/window_scale.h"

#include <algorithm>

int WindowScale(int roomWidth, int roomHeight, int pictureWidth, int pictureHeight, int largest)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return 1;
    const int fits = std::min(roomWidth / pictureWidth, roomHeight / pictureHeight);
    return std::max(1, std::min(fits, largest));
}
