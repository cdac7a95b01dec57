#pragma once
// Where every picture lies on the 640 x 272 sprite sheet. The game draws from these
// rectangles and the sheet generator paints into them, so the two cannot drift.
#include "gfx/glyph_width.h"
#include "state/geometry.h"

constexpr int kSheetWidth = 640;
constexpr int kSheetHeight = 272;
constexpr int kSheetKeyIndex = 71;  // transparent in every sprite

// Fonts: colour c (0 white, 1 cyan, 2 pink) fills y 48c .. 48c + 47 with three rows
// of 16-px glyphs, codes 33..63, 64..95 and 96..126, one 18-px cell each.
constexpr int kFontBlockHeight = 48;
constexpr int kGlyphCell = 18;
constexpr int kGlyphHeight = 16;

constexpr bool HasGlyph(unsigned char ch) { return ch >= 33 && ch <= 126; }
constexpr int GlyphRow(unsigned char ch) { return ch < 64 ? 0 : ch < 96 ? 1 : 2; }
// What a glyph copies: w + 2 columns of its cell, w being its width value.
constexpr SurfaceRect GlyphRect(int color, unsigned char ch)
{
    const int first = ch < 64 ? 33 : ch < 96 ? 64 : 96;
    const int left = kGlyphCell * (ch - first);
    const int top = kFontBlockHeight * color + kGlyphHeight * GlyphRow(ch);
    return SurfaceRect{left, top, left + GlyphWidth(ch) + 2, top + kGlyphHeight};
}

// Small sprites, y 144 .. 175.
constexpr SurfaceRect kWallTile{0, 144, 16, 160};
constexpr SurfaceRect kBall8{16, 144, 32, 160};    // also the ball stock, the knob, the marker
constexpr SurfaceRect kPinkDot{32, 144, 40, 152};  // also the size-4 ball
constexpr SurfaceRect kBlueDot{40, 144, 48, 152};
constexpr SurfaceRect kOrangeDot{32, 152, 40, 160};
constexpr SurfaceRect kBlackDot{40, 152, 48, 160};
constexpr SurfaceRect kBall16{48, 144, 80, 176};
constexpr SurfaceRect kPanelFrame{80, 144, 112, 176};    // cut into nine pieces, see FramePiece
constexpr SurfaceRect kCursor{112, 144, 128, 160};       // hot spot at its top-left pixel
constexpr SurfaceRect kDarkTile{128, 144, 144, 160};     // name entry and ranking background
constexpr SurfaceRect kSpawnerBall{144, 144, 160, 160};  // shown on a cyan block
constexpr SurfaceRect kBandTile{160, 144, 176, 162};     // its two bottom rows are transparent
constexpr SurfaceRect kLightTile{176, 144, 192, 160};    // stage pictures' background
constexpr SurfaceRect kPaddleLeft{0, 160, 16, 176};
constexpr SurfaceRect kPaddleMiddle{16, 160, 32, 176};
constexpr SurfaceRect kPaddleRight{32, 160, 48, 176};
constexpr SurfaceRect kSliderBar{112, 160, 240, 176};

constexpr SurfaceRect BallRect(int size) { return size == 4 ? kPinkDot : size == 16 ? kBall16 : kBall8; }

// The panel frame's pieces: column and row 0..2 are the 8-px left or top edge, the
// 16-px middle and the 8-px right or bottom edge of the 32 x 32 frame.
constexpr SurfaceRect FramePiece(int column, int row)
{
    const int left = kPanelFrame.left + (column == 0 ? 0 : column == 1 ? 8 : 24);
    const int top = kPanelFrame.top + (row == 0 ? 0 : row == 1 ? 8 : 24);
    return SurfaceRect{left, top, left + (column == 1 ? 16 : 8), top + (row == 1 ? 16 : 8)};
}

// The 13 stage-picture blocks, 16 x 8, in the stage pictures' colour order.
constexpr int kMiniBlockCount = 13;
constexpr SurfaceRect MiniBlockRect(int k) { return SurfaceRect{240 + 16 * k, 168, 256 + 16 * k, 176}; }

// Blocks of type 0..17 at y 176 and items of kind 0..6 at y 192, 32 x 16 each.
constexpr int kBlockTop = 176;
constexpr int kItemTop = 192;
constexpr SurfaceRect BlockRect(int type) { return SurfaceRect{32 * type, kBlockTop, 32 * type + 32, kBlockTop + 16}; }
constexpr SurfaceRect ItemRect(int kind) { return SurfaceRect{32 * kind, kItemTop, 32 * kind + 32, kItemTop + 16}; }

// Piece p of a broken block (8 across, 4 down): a 4 x 4 square of its image.
constexpr SurfaceRect FragmentRect(int type, int piece)
{
    const int left = 32 * type + 4 * (piece % 8);
    const int top = kBlockTop + 4 * (piece / 8);
    return SurfaceRect{left, top, left + 4, top + 4};
}

// Large digits, 15 x 32, colour 0 orange at y 208 and 1 blue at y 240.
constexpr int kDigitTop = 208;
constexpr int kDigitWidth = 15;
constexpr int kDigitHeight = 32;
constexpr SurfaceRect DigitRect(int color, int digit)
{
    const int top = kDigitTop + kDigitHeight * color;
    return SurfaceRect{kGlyphCell * digit, top, kGlyphCell * digit + kDigitWidth, top + kDigitHeight};
}
