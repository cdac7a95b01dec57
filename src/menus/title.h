#pragma once

// The title: the turning logo, the version, the menu and the cursor.
void TitleScreen();
