/*
 * Loads the pictures shared by all cells and draws a cell's square and its part of the board
 * outline. Load also works out which surfaces stay inside their cell, and DrawLayer uses those
 * flags to pick the pass that draws a surface. Until Load has run the flags are false, so surfaces
 * wait for the last pass. DrawBorder works apart from the layers, from the outline flags alone.
 */
#include "board/TCell.h"

#include "board/TGameGrid.h"
#include "board/board_assets.h"
#include "board/board_grid.h"
#include "core/TGame.h"
#include "framework/cc_draw.h"
#include "platform/render/draw.h"

TGameImageRef TCell::BrickImage, TCell::ArmourImage, TCell::CellImage, TCell::CellRightSideImage,
    TCell::CellBottomImage, TCell::CellCornerImage, TCell::CellPaneImage;
platform::PixmapRef TCell::DiagonalMask;

bool TCell::SurfaceInside[3];

namespace {
namespace cell_draw_cpp {

// A surface's picture and its offset from the cell's corner.
struct TSurface {
    // Refers to the shared static image instead of holding a reference count, so it shows whatever
    // Load assigned last.
    const TGameImageRef& image;
    float offset;
    bool flashes; // ice lights up in the cell's flash; the pane does not
};

TSurface SurfaceOf(TCell::TSurfaceKind kind) {
    switch (kind) {
    case TCell::SURFACE_ARMOUR:
        return {TCell::ArmourImage, 0.0f, true};
    case TCell::SURFACE_ICE:
        return {TCell::BrickImage, 0.0f, true};
    default:
        return {TCell::CellPaneImage, -1.0f, false};
    }
}

void DrawAt(const TGameImageRef& image, float x, float y) {
    if (image) platform::DrawImage(image->image, x, y, 0);
}

void Rect(float x, float y, float w, float h) {
    platform::DrawRect(x, y, w, h);
}

// Whether the picture, drawn at offset from a cell's corner, sets no pixel outside the cell's
// inner square: a neighbour's frame reaches one pixel into the cell, and only a hole's
// neighbour draws further. Such a surface can be drawn before every other cell's layers to the
// same pixels.
bool StaysInside(const TGameImageRef& image, float offset) {
    const platform::PixmapRef frame = image ? platform::FramePixmap(image->image, 0) : nullptr;
    if (!frame) return false;
    const float left = offset - platform::ImageHandleX(image->image);
    // The pane's offset of -1 with a handle of 0 puts picture column 0 at -1 and column 2 at 1, so
    // its first two columns and rows must be fully transparent to pass.
    const float top = offset - platform::ImageHandleY(image->image);
    for (int y = 0; y < frame->height; ++y)
        for (int x = 0; x < frame->width; ++x) {
            // Byte 3 is the alpha; a fully transparent pixel changes nothing on screen and may lie
            // anywhere.
            if (frame->At(x, y)[3] == 0) continue;
            const float px = left + float(x), py = top + float(y);
            if (px < 1.0f || py < 1.0f || px > float(CELL_SIZE - 2) || py > float(CELL_SIZE - 2))
                return false;
        }
    return true;
}

} // namespace cell_draw_cpp
} // namespace

int TCell::Load() {
    BrickImage = BoardImage("Brick");
    ArmourImage = BoardImage("armour");
    CellImage = BoardImage("Cell");
    CellRightSideImage = BoardImage("CellRightSide");
    CellBottomImage = BoardImage("CellBottom");
    CellCornerImage = BoardImage("CellCorner");
    CellPaneImage = BoardImage("CellPane");
    if (Game) DiagonalMask = platform::LoadPixmap(Game->ImagePath + "diagonalmask.png");
    // Has to follow the image assignments above, since it reads their pixels. A missing image
    // counts as not inside.
    for (TSurfaceKind kind : {SURFACE_PANE, SURFACE_ICE, SURFACE_ARMOUR}) {
        const cell_draw_cpp::TSurface s = cell_draw_cpp::SurfaceOf(kind);
        SurfaceInside[kind] = cell_draw_cpp::StaysInside(s.image, s.offset);
    }
    return 0;
}

TCell::TSurfaceKind TCell::SurfaceKind() const {
    // Thick ice hides the pane beneath it, so armour is tested before gold and a cell with both
    // draws only the armour picture.
    return armour ? SURFACE_ARMOUR : gold ? SURFACE_ICE : SURFACE_PANE;
}

void TCell::DrawSurface() const {
    const cell_draw_cpp::TSurface s = cell_draw_cpp::SurfaceOf(SurfaceKind());
    cell_draw_cpp::DrawAt(s.image, sx + s.offset, sy + s.offset);
}

void TCell::DrawFlash() const {
    const cell_draw_cpp::TSurface s = cell_draw_cpp::SurfaceOf(SurfaceKind());
    if (s.flashes && s.image && glow > 0.0f)
        ccDrawImageLight(s.image->image, sx + s.offset, sy + s.offset, glow, 1.0f, 1.0f, 1.0f, 0);
}

int TCell::Draw() {
    for (TLayer layer : {INSIDE_SURFACE, INSIDE_FLASH, REST})
        DrawLayer(layer);
    return 0;
}

void TCell::DrawLayer(TLayer layer) {
    if (!active) return;
    // The flag sends a surface and its flash either to the first two passes or to REST, never
    // both, so nothing is blended twice.
    const bool inside = SurfaceInside[SurfaceKind()];
    if (layer == INSIDE_SURFACE && inside) DrawSurface();
    if (layer == INSIDE_FLASH && inside) DrawFlash();
    if (layer != REST) return;
    if (!inside) {
        DrawSurface();
        DrawFlash();
    }
    cell_draw_cpp::DrawAt(CellImage, sx - 1.0f, sy - 1.0f);
    // The side pieces overlap the cell picture by two pixels: with a picture 52 wide, the right
    // piece starts at sx - 1 + 52 - 2 = sx + 49.
    const float w = CellImage ? float(CellImage->w) : 0.0f;
    const float h = CellImage ? float(CellImage->h) : 0.0f;
    if (DrawRight) cell_draw_cpp::DrawAt(CellRightSideImage, sx - 1.0f + w - 2.0f, sy - 1.0f);
    if (DrawBottom) cell_draw_cpp::DrawAt(CellBottomImage, sx - 1.0f, sy - 1.0f + h - 2.0f);
    if (DrawCorner) cell_draw_cpp::DrawAt(CellCornerImage, sx - 1.0f + w - 2.0f, sy - 1.0f + h - 2.0f);
}

int TCell::DrawBorder() {
    const float boardAlpha = GameGrid ? GameGrid->alpha : 1.0f;
    // The shadows go first so that the outline covers them where they meet, as at the lower right
    // corner. Both scale with the board's alpha and fade together with it.
    platform::SetColor(50, 50, 50);
    platform::SetAlpha(0.5f * boardAlpha);
    if (DrawBottom) {
        // Under an outline turning down at the lower left, the shadow starts past its corner.
        const TCell* lowerLeft = CellAt(x - 1, y + 1);
        const bool lastRow = GameGrid && y >= GameGrid->levelheight - 1;
        // The shorter bar runs from sx + 8 for 42 pixels, so it still ends at sx + 50 like the
        // full one.
        if (!lastRow && x > 0 && lowerLeft && lowerLeft->DrawRight)
            cell_draw_cpp::Rect(sx + 8, sy + 54, 42, 4);
        else
            cell_draw_cpp::Rect(sx, sy + 54, 50, 4);
    }
    if (DrawRight) cell_draw_cpp::Rect(sx + 54, sy, 4, 50);
    if (DrawBR) cell_draw_cpp::Rect(sx + 50, sy + 50, 8, 8);

    platform::SetColor(255, 214, 112);
    platform::SetAlpha(boardAlpha);
    if (DrawLeft) cell_draw_cpp::Rect(sx - 4, sy, 4, 50);
    if (DrawBottom) cell_draw_cpp::Rect(sx, sy + 49, 50, 5);
    if (DrawTop) cell_draw_cpp::Rect(sx, sy - 4, 50, 4);
    // Right and bottom bars begin on the cell's own last pixel, 49, and cover 49 to 53; their
    // shadow takes over at 54. Left and top bars lie wholly outside the cell, hence 4 pixels and
    // not 5.
    if (DrawRight) cell_draw_cpp::Rect(sx + 49, sy, 5, 50);
    if (DrawTL) cell_draw_cpp::Rect(sx - 4, sy - 4, 4, 4);
    if (DrawTR) cell_draw_cpp::Rect(sx + 49, sy - 4, 5, 4);
    if (DrawBR) cell_draw_cpp::Rect(sx + 49, sy + 49, 5, 5);
    if (DrawBL) cell_draw_cpp::Rect(sx - 4, sy + 49, 4, 5);
    // The outline's colour and alpha are still set on return, so later drawing has to set its own.
    return 0;
}
