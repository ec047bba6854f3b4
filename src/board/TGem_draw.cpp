/*
 * Draws the gems from the state that the rules keep, choosing for each between explosion,
 * mouse-over strip, plain sprite and item strip. TGemList::Draw passes each gem outside the
 * current swap through DrawInsideBoard, which narrows the viewport for shapes still behind the
 * frame, and then draws the swap pair on top. Scale, alpha, rotation and viewport are renderer
 * state shared by later draws, so each change made here is put back afterwards. Timers are only
 * read here, but DrawGem does write the gem's offset fields.
 */
#include "board/TGem.h"

#include "board/TCell.h"
#include "board/TGameGrid.h"
#include "board/TGemList.h"
#include "board/board_grid.h"
#include "board/board_particles.h"
#include "board/gem_codes.h"
#include "core/TGame.h"
#include "framework/cc_draw.h"
#include "framework/cc_numbers.h"
#include "framework/cc_timing.h"
#include "framework/core_services.h"
#include "platform/render/draw.h"

#include <algorithm>

namespace {
namespace gem_draw_cpp {

// Keeps the -1 of a gem that is gone from indexing the class tables.
bool InRange(int code) {
    return code >= 0 && code < GEM_CODES;
}

bool ShadowsOn() {
    return Game && Game->Particles >= 50;
}

// A highlight image and its light pass at the given brightness.
void DrawHighlight(const TGameImageRef& image, float x, float y, float brightness) {
    if (!image || !image->image) return;
    platform::DrawImage(image->image, x, y, 0);
    ccDrawImageLight(image->image, x, y, brightness, 1.0f, 1.0f, 1.0f, 0);
}

// A shape falling in from above its column's entry lies partly outside the board: it is drawn only
// below the inner edge of the gold frame over that entry, so it comes out from behind the frame
// instead of painting over it.
bool ClipTopAbove(const TGem& gem, int& top) {
    const TGameGrid* grid = GameGrid.get();
    if (!grid || grid->NoMore || grid->NoMoreCounter > 0.0f || gem.ExplosionCounter > 0.0f || gem.Swapping)
        return false;
    // The column is checked before it indexes the cell and top-row tables.
    if (gem.gx < 0 || gem.gx >= grid->levelwidth || gem.gx >= GRID_W) return false;
    // The row comes from the pixel position, so it follows the gem as it falls, whatever gy says.
    const int row = CalcGY(TruncToInt(gem.y));
    const TCell* cell = row >= 0 ? CellAt(gem.gx, row) : nullptr;
    // Over an active cell the gem is already inside the board and needs no clipping.
    if (cell && cell->active) return false;
    for (int k = 0; k < TopRowCount[gem.gx] && k < TOP_ROWS; ++k)
        if (TopRowY[gem.gx][k] > row) {
            // The first listed entry below the gem sets the edge. With an entry in row 2, a gem
            // passing row 0 is drawn only from the top of row 2 down; with no entry below it, it
            // is drawn whole.
            top = CalcSY(TopRowY[gem.gx][k]);
            return true;
        }
    return false;
}

void DrawInsideBoard(TGem& gem) {
    int top = 0;
    if (!ClipTopAbove(gem, top)) {
        gem.DrawGem();
        return;
    }
    int vx = 0, vy = 0, vw = 0, vh = 0;
    platform::GetViewport(vx, vy, vw, vh);
    // Takes the lower of the two edges, so clipping never extends the current viewport upwards.
    const int clipped = std::max(vy, top);
    // The height shrinks by as much as the top moves, which keeps the bottom edge in place: a
    // viewport from 0 with height 600, clipped at 120, becomes 480 high.
    platform::SetViewport(vx, clipped, vw, vy + vh - clipped);
    gem.DrawGem();
    platform::SetViewport(vx, vy, vw, vh);
}

} // namespace gem_draw_cpp
} // namespace

void TGem::DrawStrip(const TGameImageRef& strip, int stripFrame, float offset) {
    if (!strip || !strip->image) return;
    // The shadow goes first so that the strip covers it.
    if (gem_draw_cpp::ShadowsOn()) DrawShadow(strip, stripFrame, 0);
    platform::DrawImage(strip->image, x + offset, y, stripFrame);
}

void TGem::DrawExplosion() {
    if (AnimActive) {
        // OrigGemType is used because GemType is already -1. A snowman shows nothing during its
        // activation.
        if (OrigGemType == ITEM_SNOWMAN || !gem_draw_cpp::InRange(OrigGemType)) return;
        const int frames = BonusActivateFrames[OrigGemType];
        const TGameImageRef& strip = BonusActivateAnims[OrigGemType];
        if (!strip || !strip->image || frames <= 0) return;
        // The counter runs down, so the frame is mirrored to play the strip forwards: a computed
        // frame 49 of 50 shows frame 0.
        const int shown = (frames - 1) - ccCalcAnimFrame(ExplosionCounter, int(ExplosionLength), frames, 1);
        platform::DrawImage(strip->image, x, y, shown);
        return;
    }
    const TGameImageRef& ring = ParticleImages[12];
    if (!ExplosionShow || !ring || !ring->image) return;
    // The ring grows from 0.2 to full size and stays there for the last fifth of the explosion.
    // Halfway through, the scale is 0.5 + 0.2 = 0.7.
    float scale = (ExplosionLength - ExplosionCounter) / ExplosionLength + 0.2f;
    if (scale > 1.0f) scale = 1.0f;
    const float fade = CalcAnimLength(100);
    platform::SetScale(scale, scale);
    // Opaque until the counter drops below fade, then falling in proportion to it: half of fade
    // left gives an alpha of 0.5.
    platform::SetAlpha(ExplosionCounter < fade ? ExplosionCounter / fade : 1.0f);
    platform::DrawImage(ring->image, x + 25.0f, y + 25.0f, 0);
    platform::SetScale(1.0f, 1.0f);
    platform::SetAlpha(1.0f);
}

void TGem::DrawShape(float offset) {
    // While the mouse-over counter runs, its strip takes the place of the plain sprite. Once the
    // counter is back at 0, the shape is drawn by Draw() again.
    if (IsShape(GemType) && MOAnimCounter > 0.0f) {
        DrawStrip(MOAnims[GemType], ccCalcAnimFrame(MOAnimCounter, MOAnimLength, 50, 1), offset);
    } else if (GemType < FIRST_ITEM) {
        Draw();
    } else if (gem_draw_cpp::InRange(GemType)) {
        // The frame comes from the counter shared by the code, not from the gem, so equal items
        // show the same frame.
        const int shared = ccCalcAnimFrame(BonusIdleCounter[GemType], int(BonusIdleLengthsConverted[GemType]),
                                           BonusIdleFrames[GemType], 1);
        DrawStrip(BonusIdleAnims[GemType], shared, offset);
    }
}

int TGem::DrawGem() {
    TGameGrid* grid = GameGrid.get();
    if (!grid) return 0;
    // An exploding gem has a GemType of -1, so an item loses this highlight as soon as it is
    // activated. Brightness runs against the glow ratio: 0.5 gives 0.65 and 1 gives 0.3.
    if (GemType > LAST_SHAPE)
        gem_draw_cpp::DrawHighlight(grid->BonusHighlightMidImage, x, y,
                                    0.3f + (1.0f - grid->glow2->ratio) * 0.7f);
    // Swings up to 3 px to either side, with a full swing every 36 units of HintCounter.
    if (HintWobble == 1) offx = 3.0f * SinDeg(grid->HintCounter * 10.0f);
    // Returning here leaves out the glow, the shape and the ice cube while the gem explodes.
    if (ExplosionCounter > 0.0f) {
        DrawExplosion();
        return 0;
    }
    if (grid->NoMore) {
        UseOffset = 1;
        // Comes after the hint wobble so that the shake replaces it.
        offx = grid->JiggleOffset;
    }
    if (Munchkin == 1) {
        // Once the spread has centred the handles the highlight sits on the gem's own point.
        const float m = grid->NoMoreCounter > 0.0f && grid->Exploded ? 0.0f : 7.0f;
        gem_draw_cpp::DrawHighlight(grid->MagicHighlightImage, x - m, y - m,
                                    0.1f + (1.0f - grid->glow2->ratio) * 0.3f);
    }
    DrawShape(offx);
    if (locked == 1 && Locked2Image && Locked2Image->image) {
        const bool turning = grid->NoMoreCounter > 0.0f;
        // The cube is a separate image drawn directly, so it must be given the gem's rotation to
        // turn along with it.
        if (turning) platform::SetRotation(Rotation);
        platform::DrawImage(Locked2Image->image, x + offx, y, 0);
        if (turning) platform::SetRotation(0.0f);
    }
    return 0;
}

int TGemList::Draw() {
    TGem* source = GameGrid ? GameGrid->SwapSource.get() : nullptr;
    TGem* dest = GameGrid ? GameGrid->SwapDest.get() : nullptr;
    // A swap that ended during the no-more-moves sequence leaves its gems marked as swapping with
    // no swap running: they are drawn here rather than vanish.
    for (const TGemRef& gem : *this)
        if (gem.get() != source && gem.get() != dest) gem_draw_cpp::DrawInsideBoard(*gem);
    // The swap pair skips the clipping and comes after the other gems, so neither passes behind a
    // neighbour. If there is no swap, both pointers are null and the loop has drawn every gem.
    if (dest) dest->DrawGem();
    if (source) source->DrawGem();
    return 0;
}
