// Shows one SDL error box and waits for its button: the end-to-end test's
// picture of what a box with a given text looks like on its X server.
// Usage: show_message_box CAPTION TEXT
#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: show_message_box CAPTION TEXT\n");
        return 2;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, argv[1], argv[2], nullptr) != 0) {
        std::fprintf(stderr, "show_message_box: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}
