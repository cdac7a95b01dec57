#pragma once
// State and operations the web backend's files share. The page holds one canvas
// with the id "canvas"; the game starts on the player's first click on it.

struct WebBackend {
    int width = 640;  // the picture in display pixels
    int height = 480;
    double cursorX = 320;  // the game's cursor in display pixels
    double cursorY = 240;
    bool filesReady = false;  // the sounds are unpacked and the saves loaded
    bool playing = false;     // the first click started the game
    bool windowOpen = false;
    bool pointerLocked = false;
    bool pointerHeld = false;  // the game wants the pointer held: a stage in play
};

extern WebBackend web;

// web_main.cpp: the first click starts the game and its loop.
void StartPlaying();

// web_input.cpp: mouse, keys and pointer lock become host messages.
void ListenToInput();
void PlaceCursor(double x, double y);  // kept on the picture
void ReleasePointer();

// web_display.cpp: the picture's size on the page, in CSS pixels.
void GetCanvasSize(double* width, double* height);

// web_files.cpp: the data folder holds wave/; the save folder is kept in the
// browser's storage.
void PrepareFiles();  // calls FilesReady (web_main.cpp) once the saves are loaded
void FilesReady();
void StoreSavesIfChanged();  // into the browser's storage, after the game wrote them
