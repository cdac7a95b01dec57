#pragma once

// The name entry: the character grid, the buttons and the swinging name.
void NameEntryScreen();
