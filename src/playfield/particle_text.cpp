#include "playfield/particle_text.h"

#include <cstdint>

#include "gfx/resource_picture.h"
#include "gfx/sheet_layout.h"
#include "state/game_state.h"

namespace {

// The white font's fill and outline, the only colours that become particles.
constexpr uint32_t kFillColor = 0xFCFCFC;
constexpr uint32_t kOutlineColor = 0x040404;
constexpr int kUnitsPerPixel = 8;
constexpr int kTopRowY = 48;

// Adds the lit pixels of one glyph whose first column lies at `offset` glyph
// pixels from the text's centre. Returns 0 once the list is full.
int AddGlyph(const ResourcePicture& sheet, unsigned char ch, int offset)
{
    ParticleView& view = game.view;
    const SurfaceRect cell = GlyphRect(0, ch);
    for (int row = 0; row < kGlyphHeight; ++row) {
        for (int i = 0; i < cell.right - cell.left; ++i) {
            const uint32_t color = PicturePixel(sheet, cell.left + i, cell.top + row);
            if (color != kFillColor && color != kOutlineColor)
                continue;
            Particle& p = view.particles[view.particleCount];
            p.x = (i + offset) * kUnitsPerPixel;
            p.y = kTopRowY - kUnitsPerPixel * row;
            p.z = 0;
            p.kind = color == kFillColor ? 0 : 1;
            if (++view.particleCount == kParticleCapacity)
                return 0;
        }
    }
    return 1;
}

}  // namespace

int BuildParticleText(const char* text)
{
    // A full list takes nothing more: without this check the first pixel
    // would land past its end.
    if (game.view.particleCount >= kParticleCapacity)
        return 0;
    const unsigned char* chars = reinterpret_cast<const unsigned char*>(text);
    int sum = 0;
    for (const unsigned char* c = chars; *c != 0; ++c)
        sum += GlyphWidth(*c) + 1;
    int offset = -((sum - 1) / 2);

    ResourcePicture sheet = OpenResourcePicture("BITMAP");
    int complete = 1;
    for (const unsigned char* c = chars; *c != 0 && complete; ++c) {
        if (HasGlyph(*c))
            complete = AddGlyph(sheet, *c, offset);
        offset += GlyphWidth(*c) + 1;
    }
    CloseResourcePicture(sheet);
    return complete;
}
