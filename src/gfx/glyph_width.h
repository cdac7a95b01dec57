#pragma once
// Width values of the proportional font. A glyph's image is w + 2 pixels wide and
// the pen advances w - 1 after it, so neighbouring glyphs overlap by 3 pixels.
// Shared by the text code and the sprite-sheet generator so they cannot drift.

constexpr int GlyphWidth(unsigned char ch)
{
    // A table: one width per line.
    // clang-format off
    switch (ch) {
    case '!': case '\'': case ',': case '.': case ':': case ';':
    case 'I': case 'i': case 'l': case '|':
        return 5;
    case ' ': case '(': case ')': case '[': case ']': case '{': case '}': case '`':
        return 7;
    case '<': case '>': case 'j':
        return 8;
    case '/':
        return 9;
    case '"': case '+': case '-': case '=': case '_':
        return 10;
    case '^':
        return 12;
    case '#': case '&': case 'G': case '~':
        return 14;
    case '@':
        return 15;
    case 'M': case 'W': case 'm': case 'w':
        return 16;
    default:
        return 13;
    }
    // clang-format on
}
