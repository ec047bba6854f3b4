/*
 * Runs the gems of the board as one list: their timers each tick, their order by height, and the
 * mass effects that burst or scatter them. Manage drives each gem from idle through activation and
 * explosion to removal, clearing its cell on the way out. InsertGem relies on the list already
 * being in SortAll's order. ExplodeAll and SpreadAll push gems away from the board's centre and
 * need GameGrid to exist, since the centre comes from it.
 */
#include "board/TGemList.h"

#include "board/TBoardHost.h"
#include "board/TCell.h"
#include "board/TGameGrid.h"
#include "board/board_grid.h"
#include "board/board_random.h"
#include "board/gem_codes.h"
#include "core/TGame.h"
#include "framework/core_services.h"

namespace {
namespace gem_list_cpp {

// The frame a shape's mouse-over animation rests on once it is no longer hovered.
int RestFrame(int code) {
    // For a gem that is gone or an item this gives 0, a point the crossing test in ManageMouseOver
    // never matches, so a running animation plays to its end.
    if (code == 4) return 27;
    if (IsShape(code)) return 28;
    return 0;
}

// The centre is measured between the top-left corners of the first and last cells, to compare
// directly with a gem's x and y. Eight columns give sx + 175; nine give sx + 200.
void BoardCentre(float& cx, float& cy) {
    cx = float(GameGrid->sx) + float(GameGrid->levelwidth - 1) * 50.0f / 2.0f;
    cy = float(GameGrid->sy) + float(GameGrid->levelheight - 1) * 50.0f / 2.0f;
}

} // namespace gem_list_cpp
} // namespace

void TGemList::ManageMouseOver(TGem& gem) {
    const TGameGrid& grid = *GameGrid;
    // Hovering counts only for a gem at rest: not swapping, not falling, not in a cube, and with
    // neither the no-more-moves sequence nor the outro running. The selected gem animates
    // regardless of these.
    int hovered = gem.gx == grid.mx && gem.gy == grid.my && gem.Swapping == 0 && gem.dy == 0.0f &&
                  grid.NoMore == 0 && !BoardHost().OutroActive() && gem.locked == 0;
    int selected = gem.gx == grid.cx && gem.gy == grid.cy;
    gem.MOAnim = hovered || selected ? 1 : 0;
    if (gem.MOAnimCounter <= 0.0f && gem.MOAnim != 1) return;
    float previous = gem.MOAnimCounter;
    gem.MOAnimCounter += Delta;
    if (gem.MOAnimCounter >= float(TGem::MOAnimLength)) gem.MOAnimCounter = 0.0f;
    // Turns the rest frame into a counter value. With a length of 2000, frame 28 of 50 gives 1120
    // and frame 27 gives 1080.
    float stop = float(gem_list_cpp::RestFrame(gem.GemType) * TGem::MOAnimLength / 50);
    // Stops only on the tick that crosses the rest point. If the pointer leaves later than that,
    // the animation runs on to its full length and ends at the wrap above.
    if (gem.MOAnim == 0 && previous < stop && gem.MOAnimCounter >= stop) gem.MOAnimCounter = 0.0f;
}

int TGemList::Manage() {
    for (int code = FIRST_ITEM; code <= LAST_ITEM; ++code) {
        // One counter per code, advanced once per tick for the whole board, so equal items animate
        // in step.
        TGem::BonusIdleCounter[code] += Delta;
        if (TGem::BonusIdleCounter[code] >= TGem::BonusIdleLengthsConverted[code])
            TGem::BonusIdleCounter[code] -= TGem::BonusIdleLengthsConverted[code];
    }
    int exploding = 0;
    Walk walk(*this); // a gem removed during the pass only leaves its link marked
    for (Link* l = FirstLink(); l; l = l->NextLink()) {
        // The copied reference keeps the gem alive after its cell and its link have let go of it
        // below.
        TGemRef gem = l->Value();
        if (gem->Munchkin == 1) gem->Manage();
        if (gem->ExplosionCounter <= 0.0f) {
            if (GameGrid) ManageMouseOver(*gem);
            continue;
        }
        exploding = 1;
        gem->ExplosionCounter -= Delta;
        if (gem->ExplosionCounter > 0.0f) {
            gem->Rotation += gem->RotationSpeed * Delta;
            if (gem->OrigGemType > LAST_SHAPE) gem->glow -= 0.02f * Delta;
            continue;
        }
        // Must be exactly 0 before Explode(1), which returns at once while the counter is not 0
        // and would leave an activated item without its burst.
        gem->ExplosionCounter = 0.0f;
        if (gem->AnimActive == 1) {
            gem->AnimActive = 0;
            gem->Explode(1);
            continue;
        }
        TCell* cell = gem->gy >= 0 ? CellAt(gem->gx, gem->gy) : nullptr;
        // By now the cell may hold another gem, so it is emptied only if it still holds this one.
        // A gem above the board, with a negative gy, has no cell to clear.
        if (cell && cell->Gem == gem) cell->Gem = nullptr;
        RemoveLink(l);
    }
    return exploding;
}

int TGemList::SortAll() {
    Sort(true, [](const TGemRef& a, const TGemRef& b) { return TGem::CompareY(a, b); });
    return 0;
}

int TGemList::InsertGem(const TGemRef& gem) {
    for (Link* l = FirstLink(); l; l = l->NextLink())
        if (l->Value()->y < gem->y) {
            // Stopping at the first strictly smaller y puts the new gem after those at its own
            // height: 250 goes into 300, 250, 200 between 250 and 200.
            InsertBeforeLink(gem, l);
            return 0;
        }
    AddLast(gem);
    return 0;
}

int TGemList::ExplodeAll(int mode) {
    float cx = 0.0f, cy = 0.0f;
    gem_list_cpp::BoardCentre(cx, cy);
    for (const TGemRef& gem : *this) {
        // Hides the ring that DrawExplosion would otherwise draw for each gem.
        gem->ExplosionShow = 0;
        if (mode == 1) {
            gem->Explode(0);
            continue;
        }
        // Sets the timer without Explode, so there are no particles and no dust is freed. The gems
        // fly outwards, faster the further out they are: 100 px right of the centre gives 1 to 2
        // px a tick.
        gem->ExplosionCounter = gem->ExplosionLength;
        gem->GemType = -1;
        gem->dx = float(BoardRnd(0.01, 0.02)) * (gem->x - cx);
        gem->dy = float(BoardRnd(0.01, 0.02)) * (gem->y - cy);
    }
    return 0;
}

int TGemList::SpreadAll() {
    float cx = 0.0f, cy = 0.0f;
    gem_list_cpp::BoardCentre(cx, cy);
    Walk walk(*this);
    for (Link* l = FirstLink(); l; l = l->NextLink()) {
        TGemRef gem = l->Value();
        float ox = gem->x - cx, oy = gem->y - cy;
        // A gem exactly on the centre would get no speed and stay put, so it leaves the list. This
        // happens when both dimensions are odd.
        if (ox == 0.0f && oy == 0.0f) {
            RemoveLink(l);
            continue;
        }
        gem->dx = float(BoardRnd(0.01, 0.016)) * ox;
        gem->dy = float(BoardRnd(0.01, 0.016)) * oy;
        gem->SetupRotation(float(BoardRnd(0.5, 1.0)), 3000, 0, 0);
        // Centring the handles below would shift shape images up and left; moving the gems by 25
        // px makes up for it. Items keep their position because MidHandle does not touch their
        // strips. A second call would shift the shapes again.
        if (gem->GemType <= LAST_SHAPE) {
            gem->x += 25.0f;
            gem->y += 25.0f;
        }
    }
    TGem::MidHandle(1);
    return 0;
}

int TGemList::ExplodeMunchkins() {
    // Cleared before the loop because MakeMunchkinParticle sets it back to 1 for each glowing gem
    // that bursts. It stays 0 when none does.
    if (GameGrid) GameGrid->MunchkinPlaying = 0;
    for (const TGemRef& gem : *this)
        if (gem->Munchkin == 1) gem->Explode(0);
    return 0;
}

int TGemList::SetShadow() {
    int on = Game && Game->Particles >= 50 ? 1 : 0;
    // Uses the same threshold and values as TGem::Make, so old and new gems match; change both
    // together. Unlike Make, it also switches shadows off.
    for (const TGemRef& gem : *this)
        gem->TSprite::SetShadow(on, 1.5f, 1.5f, 0.4f);
    return 0;
}

int TGemList::MoveAll() {
    for (const TGemRef& gem : *this) {
        gem->Move();
        gem->ManageRotation();
    }
    return 0;
}
