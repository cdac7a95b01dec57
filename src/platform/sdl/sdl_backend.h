#pragma once
// State the SDL backend's files share.
#include <SDL.h>

struct SdlBackend {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int logicalWidth = 640;
    int logicalHeight = 480;
    double cursorX = 0;  // the game's cursor in display pixels
    double cursorY = 0;
};

extern SdlBackend sdl;

struct DisplayPoint {
    double x, y;
};
struct WindowPoint {
    int x, y;
};
// Between window coordinates and display pixels of the scaled, centred picture.
DisplayPoint WindowToDisplay(int x, int y);
WindowPoint DisplayToWindow(double x, double y);
