// The board's own pictures: square frames and panes, the three kinds of ice, the selection cursor and
// highlights, particles, score numerals, ice shards, the map's level stars, the pointers, and the
// heads-up panel with its bonus-power gauge.
#include "art.h"
#include "jobs.h"

#include <array>
#include <cmath>

namespace assetgen {

// Draws the board's pictures with cairo and registers the jobs that write them. AddBoardJobs is
// the way in: it pairs each set of output paths with a function that makes a Canvas for each
// picture, paints it from back to front and passes it to Save. The three ice drawings take a
// position and a size, so they work on any cairo context; the other drawing helpers are private.
// All of them lean on cairo's sticky state: the path, colour, line width, caps and joins carry
// over from one call to the next, so the order of calls matters.
void DrawIcePane(cairo_t* cr, double x, double y, double s) {
    // Coordinates are written for a square of 50 units and scaled by k, so s = 50 gives k = 1 and
    // one unit per pixel, while s = 100 doubles every inset, radius and line width.
    double k = s / 50;
    RoundRect(cr, x + 1 * k, y + 1 * k, s - 2 * k, s - 2 * k, 5 * k);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + s, y + s);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.96, 1, 0.80);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.55, 0.82, 0.97, 0.62);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.35, 0.62, 0.90, 0.75);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern it paints with, so this drops only ours;
    // without it each gradient would leak.
    cairo_pattern_destroy(g);
    // Frost streaks and a light bevel.
    cairo_save(cr);
    // Clipping to the pane's rounded outline stops the thick streaks from spilling over its
    // corners. The clip lasts until the matching restore.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    SetColor(cr, pal::Snow, 0.45);
    cairo_set_line_width(cr, 3 * k);
    // Each streak keeps x + y constant (38, 58 and later 70 units), so they all run parallel, at
    // right angles to the gradient's direction.
    cairo_move_to(cr, x + 8 * k, y + 30 * k);
    cairo_line_to(cr, x + 30 * k, y + 8 * k);
    cairo_move_to(cr, x + 16 * k, y + 42 * k);
    cairo_line_to(cr, x + 42 * k, y + 16 * k);
    cairo_stroke(cr);
    SetColor(cr, pal::Snow, 0.25);
    cairo_set_line_width(cr, 1.2 * k);
    cairo_move_to(cr, x + 24 * k, y + 46 * k);
    cairo_line_to(cr, x + 46 * k, y + 24 * k);
    cairo_stroke(cr);
    cairo_restore(cr);
    SetColor(cr, pal::Snow, 0.85);
    cairo_set_line_width(cr, 1.6 * k);
    cairo_stroke_preserve(cr);
    cairo_new_path(cr);
    RoundRect(cr, x + 3.5 * k, y + 3.5 * k, s - 7 * k, s - 7 * k, 3.5 * k);
    SetColor(cr, pal::IceDeep, 0.45);
    cairo_set_line_width(cr, 1 * k);
    cairo_stroke(cr);
}

// Builds the slab in layers: body, bevel, inner plate with crystal, cracks, then the rim. There is
// no save or restore here, so the last colour, the line width and the round joins stay set in the
// caller's context.
void DrawThickIce(cairo_t* cr, double x, double y, double s) {
    double k = s / 50;
    // A deep blue slab, much darker and denser than a pane, with a heavy bevel and cracks: it
    // reads as two layers of ice at a glance.
    RoundRect(cr, x + 1 * k, y + 1 * k, s - 2 * k, s - 2 * k, 5 * k);
    // The gradient's axis moves across by only 0.4 of the side while it goes down the full side,
    // so the slab darkens mainly from top to bottom.
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + s * 0.4, y + s);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.70, 0.88, 1, 0.97);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.36, 0.62, 0.90, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.16, 0.38, 0.72, 0.97);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Bevel: light top-left edges, shaded bottom-right, twice as deep as a pane's.
    cairo_set_line_width(cr, 6 * k);
    SetColor(cr, pal::Snow, 0.95);
    cairo_move_to(cr, x + 5 * k, y + s - 7 * k);
    cairo_line_to(cr, x + 5 * k, y + 5 * k);
    cairo_line_to(cr, x + s - 7 * k, y + 5 * k);
    cairo_stroke(cr);
    SetColor(cr, {0.08, 0.24, 0.52}, 0.9);
    cairo_move_to(cr, x + s - 5 * k, y + 7 * k);
    cairo_line_to(cr, x + s - 5 * k, y + s - 5 * k);
    cairo_line_to(cr, x + 7 * k, y + s - 5 * k);
    cairo_stroke(cr);
    // The inner layer, a step down, with a snow crystal etched in.
    RoundRect(cr, x + 10 * k, y + 10 * k, s - 20 * k, s - 20 * k, 3 * k);
    SetColor(cr, {0.55, 0.78, 0.98}, 0.55);
    cairo_fill_preserve(cr);
    SetColor(cr, {0.08, 0.24, 0.52}, 0.8);
    cairo_set_line_width(cr, 1.4 * k);
    cairo_stroke(cr);
    SetColor(cr, pal::Snow, 0.8);
    // SnowflakeStroke takes no colour, so the snow white must be set before the call.
    SnowflakeStroke(cr, x + s / 2, y + s / 2, 10 * k, 1.6 * k);
    // Cracks running in from two corners.
    SetColor(cr, pal::Snow, 0.9);
    cairo_set_line_width(cr, 1.2 * k);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, x + 3 * k, y + 22 * k);
    cairo_line_to(cr, x + 11 * k, y + 25 * k);
    cairo_line_to(cr, x + 15 * k, y + 33 * k);
    cairo_line_to(cr, x + 22 * k, y + 36 * k);
    cairo_move_to(cr, x + 47 * k, y + 14 * k);
    cairo_line_to(cr, x + 39 * k, y + 18 * k);
    cairo_line_to(cr, x + 36 * k, y + 12 * k);
    cairo_stroke(cr);
    // The first fill used up the outline, so it is built again. Painted last, the rim lies over
    // the other layers; 2 units wide and centred 1 in, it covers units 0 to 2 and meets the bevel,
    // which begins at 2.
    RoundRect(cr, x + 1 * k, y + 1 * k, s - 2 * k, s - 2 * k, 5 * k);
    SetColor(cr, {0.06, 0.2, 0.45}, 0.95);
    cairo_set_line_width(cr, 2 * k);
    cairo_stroke(cr);
}

// Paints the see-through body first, then the edges, the glints and the padlock on top. Round
// caps, switched on for the glints, are not reset here, and the line settings are left changed in
// the caller's context.
void DrawIceCube(cairo_t* cr, double x, double y, double s) {
    double k = s / 50;
    // Clear in the middle so the shape shows through; thick glassy rim.
    RoundRect(cr, x + 1.5 * k, y + 1.5 * k, s - 3 * k, s - 3 * k, 7 * k);
    // With s = 50 the gradient runs from radius 9 to 36. Inside 9 the alpha stays at 0.12; at the
    // middle of a side, 23.5 out, it is about 0.33, and at a rounded corner, about 30 out, near
    // 0.59. That keeps the centre clear and thickens the corners.
    cairo_pattern_t* g =
        cairo_pattern_create_radial(x + s / 2, y + s / 2, s * 0.18, x + s / 2, y + s / 2, s * 0.72);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.7, 0.9, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.6, 0.85, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 0.95, 1, 0.85);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColor(cr, {0.25, 0.5, 0.8}, 0.95);
    cairo_set_line_width(cr, 2 * k);
    cairo_stroke(cr);
    // Inner edge of the cube seen in perspective.
    RoundRect(cr, x + 7 * k, y + 7 * k, s - 14 * k, s - 14 * k, 4 * k);
    SetColor(cr, pal::Snow, 0.7);
    cairo_set_line_width(cr, 1.3 * k);
    cairo_stroke(cr);
    // Four short lines tie the outer rim to the inner outline. They stop at 8 units because the
    // inner outline, inset 7 with a radius of 4, cuts its corner at about 8.2.
    for (auto [ax, ay, bx, by] :
         {std::array<double, 4>{3, 3, 8, 8}, {47, 3, 42, 8}, {3, 47, 8, 42}, {47, 47, 42, 42}}) {
        cairo_move_to(cr, x + ax * k, y + ay * k);
        cairo_line_to(cr, x + bx * k, y + by * k);
    }
    cairo_stroke(cr);
    // Glints across the face.
    SetColor(cr, pal::Snow, 0.8);
    cairo_set_line_width(cr, 2.5 * k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x + 10 * k, y + 20 * k);
    cairo_line_to(cr, x + 20 * k, y + 10 * k);
    cairo_move_to(cr, x + 11 * k, y + 27 * k);
    cairo_line_to(cr, x + 14 * k, y + 24 * k);
    cairo_stroke(cr);
    // A gold padlock in the lower right corner says "locked" at a glance and leaves the shape seen.
    const double bx = x + 36 * k, by = y + 35 * k;
    cairo_new_path(cr);
    // With y pointing down, going from pi to 2 pi sweeps from the left over the top to the right.
    // The right leg continues the arc and the left leg is a separate piece that ends where the arc
    // began.
    cairo_arc(cr, bx, by - 5 * k, 4.5 * k, M_PI, 2 * M_PI);
    cairo_line_to(cr, bx + 4.5 * k, by - 2 * k);
    cairo_move_to(cr, bx - 4.5 * k, by - 2 * k);
    cairo_line_to(cr, bx - 4.5 * k, by - 5 * k);
    SetColor(cr, pal::Ink);
    cairo_set_line_width(cr, 4 * k);
    // The path is kept so the same shackle can be stroked twice: 2.2 units of silver over 4 of ink
    // leaves a dark edge of 0.9 on both sides.
    cairo_stroke_preserve(cr);
    SetColor(cr, pal::Silver);
    cairo_set_line_width(cr, 2.2 * k);
    cairo_stroke(cr);
    // The body's top is at by - 3 and the legs end at by - 2, so it must be drawn after the
    // shackle to cover their ends.
    RoundRect(cr, bx - 8 * k, by - 3 * k, 16 * k, 13 * k, 2.5 * k);
    GlossyFill(cr, pal::Gold, bx - 8 * k, by - 3 * k, 16 * k, 13 * k, 1.6 * k);
    // An arc added to a path that has a current point is joined to it by a line, so any path still
    // there after the gloss is dropped before the keyhole is drawn.
    cairo_new_path(cr);
    SetColor(cr, pal::Ink);
    cairo_arc(cr, bx, by + 2 * k, 2 * k, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_rectangle(cr, bx - 0.9 * k, by + 2 * k, 1.8 * k, 4.5 * k);
    cairo_fill(cr);
}

namespace {
namespace board_art_cpp {

// Adds the folder, so callers give bare names. AddBoardJobs lists the same pictures with the
// folder included, and nothing ties the two together: a rename has to be made in both places.
void Save(Canvas& c, const char* name) {
    SavePicture(c, std::string("graphics/") + name);
}

void MakeCells() {
    // The frame lines sit on the top and left two pixels of each 52-px square; the next square's
    // lines close it, and the edge pieces close the last row and column.
    Rgb line = {0.75, 0.85, 1.0};
    {
        // Whole-number rectangles fill whole pixels, so the lines stay crisp. The light line takes
        // row 0 and column 0, and the dark one follows a pixel further in, starting at (1, 1).
        Canvas c(52, 52);
        SetColor(c.cr, line, 0.40);
        cairo_rectangle(c.cr, 0, 0, 52, 1);
        cairo_rectangle(c.cr, 0, 1, 1, 51);
        cairo_fill(c.cr);
        SetColor(c.cr, pal::NightDeep, 0.35);
        cairo_rectangle(c.cr, 1, 1, 51, 1);
        cairo_rectangle(c.cr, 1, 2, 1, 50);
        cairo_fill(c.cr);
        Save(c, "cell.png");
    }
    {
        // Column 0 is left undrawn; the light and dark lines take columns 1 and 2. The dark line
        // starts a row lower, matching the one-pixel step in the full square.
        Canvas c(3, 52);
        SetColor(c.cr, line, 0.40);
        cairo_rectangle(c.cr, 1, 0, 1, 52);
        cairo_fill(c.cr);
        SetColor(c.cr, pal::NightDeep, 0.35);
        cairo_rectangle(c.cr, 2, 1, 1, 51);
        cairo_fill(c.cr);
        Save(c, "cellrightside.png");
    }
    {
        Canvas c(52, 3);
        SetColor(c.cr, line, 0.40);
        cairo_rectangle(c.cr, 0, 1, 52, 1);
        cairo_fill(c.cr);
        SetColor(c.cr, pal::NightDeep, 0.35);
        cairo_rectangle(c.cr, 1, 2, 51, 1);
        cairo_fill(c.cr);
        Save(c, "cellbottom.png");
    }
    {
        // Just the light pixel at (1, 1), the column and row that the light lines use in the right
        // and bottom pieces.
        Canvas c(3, 3);
        SetColor(c.cr, line, 0.40);
        cairo_rectangle(c.cr, 1, 1, 1, 1);
        cairo_fill(c.cr);
        Save(c, "cellcorner.png");
    }
    {
        // A plain square: night-blue glass over the background, a little lighter at the top.
        Canvas c(52, 52);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 1, 0, 51);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.16, 0.24, 0.48, 0.62);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.09, 0.26, 0.70);
        cairo_set_source(c.cr, g);
        // The fill covers pixels 1 to 50 and leaves a one-pixel border clear on all four sides.
        cairo_rectangle(c.cr, 1, 1, 50, 50);
        cairo_fill(c.cr);
        cairo_pattern_destroy(g);
        Save(c, "cellpane.png");
    }
}

// At 50 pixels each drawing's scale is exactly 1, so the unit coordinates in the ice functions are
// pixels here.
void MakeIce() {
    {
        Canvas c(50, 50);
        DrawIcePane(c.cr, 0, 0, 50);
        Save(c, "brick.png");
    }
    {
        Canvas c(50, 50);
        DrawThickIce(c.cr, 0, 0, 50);
        Save(c, "armour.png");
    }
    {
        Canvas c(50, 50);
        DrawIceCube(c.cr, 0, 0, 50);
        Save(c, "lock.png");
    }
}

// A splinter: a sharp sliver of ice.
void Splinter(cairo_t* cr, double cx, double cy, double s, Rgb tint, double rot) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot);
    cairo_scale(cr, s / 16, s / 16);
    cairo_move_to(cr, -7, 3);
    cairo_line_to(cr, -2, -7);
    cairo_line_to(cr, 7, -4);
    cairo_line_to(cr, 4, 6);
    cairo_close_path(cr);
    // Restoring brings back the plain coordinates but leaves the path, which cairo does not save
    // with the rest of its state. The gloss then works on the turned shape with an unturned box
    // and an unscaled line width.
    cairo_restore(cr);
    GlossyFill(cr, tint, cx - s / 2, cy - s / 2, s, s, 1.1);
    cairo_new_path(cr);
}

void MakeParticles() {
    {
        Canvas c(16, 16);
        Splinter(c.cr, 8, 8, 15, {0.65, 0.88, 1}, 0.3);
        Save(c, "brickparticle.png");
    }
    {
        Canvas c(16, 16);
        Splinter(c.cr, 8, 8, 15, {0.9, 0.97, 1}, -0.5);
        Save(c, "armourparticle.png");
    }
    {
        Canvas c(64, 64);
        // The widest stroke reaches 27 + 3.5 = 30.5 pixels from the centre, which leaves 1.5
        // pixels for the blur to spread before the edge.
        cairo_arc(c.cr, 32, 32, 27, 0, 2 * M_PI);
        SetColor(c.cr, pal::Snow, 0.35);
        cairo_set_line_width(c.cr, 7);
        cairo_stroke(c.cr);
        cairo_arc(c.cr, 32, 32, 27, 0, 2 * M_PI);
        SetColor(c.cr, pal::Snow, 0.95);
        cairo_set_line_width(c.cr, 2.5);
        cairo_stroke(c.cr);
        // The blur softens the two strokes already on the surface. The thin ring that follows is
        // drawn afterwards so that it stays sharp.
        Blur(c.surface, 1);
        cairo_arc(c.cr, 32, 32, 27, 0, 2 * M_PI);
        SetColor(c.cr, pal::Snow, 0.9);
        cairo_set_line_width(c.cr, 1.2);
        cairo_stroke(c.cr);
        Save(c, "particlering.png");
    }
    auto flake = [](const char* name, int size) {
        Canvas c(size, size);
        double r = size / 2.0;
        Glow(c.cr, r, r, r, pal::Ice, 0.35);
        SetColor(c.cr, pal::Snow);
        // The line grows with the picture: about 1.14 pixels at size 16, 1.71 at 24 and 2.29 at
        // 32. The floor of 1.1 takes effect only below about 15.4 pixels and keeps thin arms
        // visible.
        SnowflakeStroke(c.cr, r, r, r * 0.82, std::max(1.1, size / 14.0));
        Save(c, name);
    };
    flake("snowflake.png", 24);
    flake("snowflakesmall.png", 16);
    flake("snowflakelarge.png", 32);
    {
        Canvas c(32, 32);
        DrawGlint(c.cr, 16, 16, 15, pal::Snow, 1);
        // A smaller glint turned by 45 degrees adds short rays between the long ones.
        DrawGlint(c.cr, 16, 16, 8, pal::Snow, 0.8, M_PI / 4);
        Save(c, "sparkle.png");
    }
    {
        Canvas c(24, 24);
        Glow(c.cr, 12, 12, 12, pal::Orange, 1);
        Glow(c.cr, 12, 12, 7, {1, 0.92, 0.5}, 1);
        Save(c, "particle7.png");
    }
    {
        Canvas c(16, 16);
        Glow(c.cr, 8, 8, 8, pal::Gold, 0.9);
        cairo_arc(c.cr, 8, 8, 2.5, 0, 2 * M_PI);
        SetColor(c.cr, {1, 0.95, 0.7});
        cairo_fill(c.cr);
        Save(c, "particle8.png");
    }
    {
        Canvas c(24, 24);
        DrawGlint(c.cr, 12, 12, 11, pal::Gold, 1);
        DrawGlint(c.cr, 12, 12, 6, pal::Gold, 0.9, M_PI / 4);
        Save(c, "sparklegold.png");
    }
}

void MakeHighlights() {
    {
        // Selection: gold corner brackets with a soft inner glow.
        Canvas c(50, 50);
        RoundRect(c.cr, 2, 2, 46, 46, 7);
        SetColor(c.cr, pal::Gold, 0.25);
        cairo_set_line_width(c.cr, 4);
        cairo_stroke(c.cr);
        cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
        // One corner bracket is described around the centre and repeated at quarter turns. Each
        // restore undoes the rotation but keeps the path, so all four brackets gather in one path
        // and are stroked together below.
        for (int i = 0; i < 4; ++i) {
            cairo_save(c.cr);
            cairo_translate(c.cr, 25, 25);
            cairo_rotate(c.cr, i * M_PI / 2);
            cairo_move_to(c.cr, -22, -10);
            cairo_line_to(c.cr, -22, -18);
            cairo_arc(c.cr, -18, -18, 4, M_PI, 1.5 * M_PI);
            cairo_line_to(c.cr, -10, -22);
            cairo_restore(c.cr);
        }
        SetColor(c.cr, pal::GoldDeep);
        cairo_set_line_width(c.cr, 5);
        cairo_stroke_preserve(c.cr);
        SetColor(c.cr, {1, 0.9, 0.5});
        cairo_set_line_width(c.cr, 2.6);
        cairo_stroke(c.cr);
        Save(c, "cursor.png");
    }
    {
        Canvas c(50, 50);
        Glow(c.cr, 25, 25, 25, pal::Gold, 0.75);
        Save(c, "bonushighlightmid.png");
    }
    {
        Canvas c(64, 64);
        Glow(c.cr, 32, 32, 32, {0.55, 0.85, 1}, 0.7);
        cairo_save(c.cr);
        cairo_translate(c.cr, 32, 32);
        for (int i = 0; i < 12; ++i) {
            // The turns add up: there is no save inside the loop, so twelve steps of 30 degrees
            // make a full circle of rays, alternately 30 and 24 long.
            cairo_rotate(c.cr, M_PI / 6);
            cairo_move_to(c.cr, 0, -1.2);
            cairo_line_to(c.cr, i % 2 ? 24 : 30, 0);
            cairo_line_to(c.cr, 0, 1.2);
        }
        SetColor(c.cr, pal::Snow, 0.35);
        // All the rays are filled as one path, so where they overlap at the centre the 0.35 alpha
        // is applied once and does not build up.
        cairo_fill(c.cr);
        cairo_restore(c.cr);
        Save(c, "magichighlight.png");
    }
    {
        Canvas c(50, 50);
        // Alpha rises from 0 at the top left to 0.8 and falls back to 0 at the bottom right,
        // giving a band that runs from the top right corner to the bottom left.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 50, 50);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(c.cr, g);
        cairo_paint(c.cr);
        cairo_pattern_destroy(g);
        Save(c, "diagonalmask.png");
    }
}

void MakeScores() {
    // AddBoardJobs repeats this list to name the outputs, so a value added or removed here must
    // change there too. There is no 90 in either.
    for (int s : {10, 20, 30, 40, 50, 60, 70, 80, 100}) {
        Canvas c(48, 24);
        TextStyle style;
        // Three digits need a slightly smaller size to fit the same 48-pixel width.
        style.size = s == 100 ? 21 : 23;
        style.top = {1, 0.97, 0.75};
        style.bottom = pal::Gold;
        style.outline = pal::RedDeep;
        style.outlineWidth = 1.8;
        DrawText(c, std::to_string(s), 24, 12, style);
        Save(c, ("score" + std::to_string(s) + ".png").c_str());
    }
}

// A shard tumbling end over end: one turn over the strip, seen from a slowly turning angle.
void MakeShardStrip(const char* name, int size, uint64_t seed) {
    Canvas c(size * 50, size);
    Rng rng(seed);
    double pts[5][2];
    for (int i = 0; i < 5; ++i) {
        // The points are 72 degrees (1.26 radians) apart and move by at most 0.3 either way, so
        // neighbours cannot swap places and the outline does not cross itself.
        double a = i * 2 * M_PI / 5 + rng.Uniform(-0.3, 0.3);
        // Even points are long and odd ones short: for size 32 about 13.4 and 6.0 pixels. Both
        // stay within the 16-pixel half frame, so a shard does not reach into its neighbour.
        double r = (i % 2 ? 0.45 : 1.0) * size * 0.42;
        pts[i][0] = r * std::cos(a);
        pts[i][1] = r * std::sin(a) * 0.55;
    }
    for (int f = 0; f < 50; ++f) {
        // Dividing by 50 and not 49 leaves out the repeated end pose: frame 50 would equal frame
        // 0, so the strip loops without a pause.
        double t = f / 50.0;
        double turn = 2 * M_PI * t, flip = std::cos(2 * M_PI * t * 2);
        cairo_t* cr = c.cr;
        cairo_save(cr);
        cairo_translate(cr, f * size + size / 2.0, size / 2.0);
        cairo_rotate(cr, turn);
        // Coming after the rotation, the scale squashes the shard along its own axis. The factor
        // runs between 0.35 and 1, so the shard narrows as it flips but never shrinks to a line.
        cairo_scale(cr, 1, 0.35 + 0.65 * std::fabs(flip));
        // With the path empty, the first line_to acts as a move_to and starts the outline at the
        // first point.
        cairo_new_path(cr);
        for (auto& p : pts)
            cairo_line_to(cr, p[0], p[1]);
        cairo_close_path(cr);
        cairo_restore(cr);
        // The shade uses the signed flip where the scale uses its size, so equally wide poses can
        // differ in tone: flip 1 gives the lightest colour and flip -1 the darkest.
        double shade = 0.5 + 0.5 * flip;
        GlossyFill(cr, Mix({0.5, 0.78, 0.98}, {0.9, 0.97, 1}, shade), f * size, 0, size, size, 1.2);
        cairo_new_path(cr);
    }
    Save(c, name);
}

void MakeMapStars() {
    struct S {
        const char* name;
        Rgb color;
        bool hover;
    };
    for (const S& s :
         {S{"starinactive.png", {0.55, 0.62, 0.78}, false}, S{"staractive.png", pal::Gold, false},
          S{"starinactiveMO.png", {0.72, 0.8, 0.95}, true}, S{"staractiveMO.png", {1, 0.9, 0.45}, true}}) {
        Canvas c(24, 24);
        // The glow goes down before the star so that it shows only around and behind it.
        if (s.hover) Glow(c.cr, 12, 12, 12, s.color, 0.6);
        cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
        StarPath(c.cr, 12, 12.8, 5, 10.5, 4.6);
        GlossyFill(c.cr, s.color, 1.5, 2, 21, 21, 1.6);
        Specular(c.cr, 10, 8.5, 4, 2.5, 0.8);
        cairo_new_path(c.cr);
        Save(c, s.name);
    }
}

// The pointer: a snow-white arrow with a gold rim and a dark outline, tip at (tipX, 0).
void Pointer(const char* name, int size, double tipX) {
    Canvas c(size, size);
    double k = size / 32.0;
    cairo_t* cr = c.cr;
    // Translating before scaling keeps tipX and the 0.6 drop in picture pixels; the other way
    // round they would shrink with the pointer.
    cairo_translate(cr, tipX, 0.6);
    cairo_scale(cr, k, k);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 24);
    cairo_line_to(cr, 6, 18.5);
    cairo_line_to(cr, 10.5, 28);
    cairo_line_to(cr, 14.5, 26);
    cairo_line_to(cr, 10, 17);
    cairo_line_to(cr, 18, 16.5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, pal::Ink);
    cairo_set_line_width(cr, 3.2);
    // The outlines go down first and the fill covers their inner halves. What remains outside the
    // arrow is 0.7 units of gold and then 0.9 of ink, since the strokes reach out 0.7 and 1.6.
    cairo_stroke_preserve(cr);
    SetColor(cr, pal::Gold);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 14, 26);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.72, 0.84, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Save(c, name);
}

// Heads-up panel: frosted night-blue glass with gold trim, the captions in the art.
void MakePanel() {
    Canvas c(120, 600);
    cairo_t* cr = c.cr;
    // The box runs from 20 pixels above the picture to 20 below it. Its rounded corners, radius
    // 16, fall outside, so the glass is cut straight at the top and bottom.
    RoundRect(cr, 2, -20, 114, 640, 16);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 120, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.10, 0.16, 0.40, 0.94);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.04, 0.07, 0.22, 0.94);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    StrokeGoldRim(cr, 4, 1.5);
    // Snow along the top edge, and a holly sprig crest.
    Rng rng(39);
    DrawSnowfall(cr, 116, 600, 40, rng, 1.4);
    cairo_move_to(cr, 2, 0);
    // The snow's lower edge waves between y = 14 and 25, with every other point pushed down by 3
    // to make it uneven: at x = 8 it lies at about 18 + 2.7 + 3 = 23.7. The last step is x = 112;
    // the line after the loop closes the right side.
    for (int x = 0; x <= 116; x += 8)
        cairo_line_to(cr, 2 + x, 18 + 4 * std::sin(x * 0.3) + (x % 16 ? 3 : 0));
    cairo_line_to(cr, 118, 0);
    cairo_close_path(cr);
    GlossyFill(cr, pal::Snow, 0, 0, 120, 26, 1.2);
    cairo_new_path(cr);
    DrawGem(cr, 2, 60, 52, 0.9);
    TextStyle cap;
    cap.size = 26;
    cap.top = {1, 0.95, 0.7};
    cap.bottom = pal::Gold;
    cap.outline = pal::Ink;
    cap.outlineWidth = 1.6;
    // Number wells: the score at y 138, the level at 225, the time at 311 (UIFont, 30 px).
    struct Well {
        const char* caption;
        double captionY, wellY;
    };
    // Each well starts 20 pixels below its caption's y and 4 above the number position given in
    // the note, so moving a number means moving both values in its row.
    for (const Well& w : {Well{"Score", 114, 134}, Well{"Level", 201, 221}, Well{"Time", 287, 307}}) {
        DrawText(c, w.caption, 59, w.captionY, cap);
        RoundRect(cr, 10, w.wellY, 100, 40, 8);
        SetColor(cr, pal::NightDeep, 0.85);
        cairo_fill_preserve(cr);
        SetColor(cr, {0.45, 0.6, 0.95}, 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The gauge socket, centred at (59, 422) for a 46x92 gauge.
    RoundRect(cr, 31, 372, 56, 100, 12);
    SetColor(cr, pal::NightDeep, 0.9);
    cairo_fill_preserve(cr);
    SetColor(cr, pal::Gold, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Save(c, "panel.png");
}

// The bonus-power gauge: a glass tube with gold caps. The rows between the 16-px caps hold the fill.
void Gauge(Canvas& c, int fill) {
    cairo_t* cr = c.cr;
    RoundRect(cr, 8, 10, 30, 72, 10);
    SetColor(cr, {0.08, 0.12, 0.3}, 0.85);
    cairo_fill(cr);
    if (fill > 0) {
        // The liquid runs from y = 14 to 78, and the caps cover 1 to 15 and 77 to 91, so each end
        // is tucked one pixel under a cap and no gap shows.
        RoundRect(cr, 11, 14, 24, 64, 8);
        cairo_pattern_t* g = cairo_pattern_create_linear(11, 0, 35, 0);
        Rgb a = fill == 2 ? Rgb{1, 0.95, 0.6} : pal::Gold, b = fill == 2 ? pal::Gold : pal::GoldDeep;
        // The darker colour at both sides and the lighter one at 0.4 of the width make the flat
        // fill look like a round tube.
        cairo_pattern_add_color_stop_rgb(g, 0, b.r, b.g, b.b);
        cairo_pattern_add_color_stop_rgb(g, 0.4, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        Rng rng(40 + fill);
        for (int i = 0; i < 8; ++i) { // bubbles of magic
            SetColor(cr, pal::Snow, 0.55);
            // Even the largest bubble stays inside the liquid without a clip: 15 - 2.2 = 12.8
            // against its left side at 11, and 74 + 2.2 = 76.2 against its bottom at 78.
            cairo_arc(cr, rng.Uniform(15, 31), rng.Uniform(20, 74), rng.Uniform(1, 2.2), 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    // Glass shine.
    RoundRect(cr, 13, 16, 5, 60, 2.5);
    SetColor(cr, pal::Snow, 0.35);
    cairo_fill(cr);
    RoundRect(cr, 8, 10, 30, 72, 10);
    SetColor(cr, {0.7, 0.85, 1}, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Caps top and bottom.
    for (double y : {0.0, 76.0}) {
        RoundRect(cr, 3, y + 1, 40, 14, 5);
        GlossyFill(cr, pal::Gold, 3, y + 1, 40, 14, 1.8);
        cairo_new_path(cr);
    }
    if (fill == 2) {
        DrawGlint(cr, 23, 8, 9, pal::Snow, 1);
        DrawGlint(cr, 14, 30, 5, pal::Snow, 0.8, 0.5);
        DrawGlint(cr, 32, 58, 6, pal::Snow, 0.8, 0.2);
    }
}

void MakeGauges() {
    // The index is both the name and the fill level passed to Gauge, so the order must stay empty,
    // full, max.
    const char* names[] = {"gaugeempty.png", "gaugefull.png", "gaugemax.png"};
    for (int fill = 0; fill < 3; ++fill) {
        Canvas c(46, 92);
        Gauge(c, fill);
        Save(c, names[fill]);
    }
}

} // namespace board_art_cpp
} // namespace

// A job is a list of output paths and the function that draws them. The paths must match what that
// function saves. Functions that need arguments are wrapped in lambdas, so one function can serve
// several pictures.
void AddBoardJobs(Jobs& jobs) {
    jobs.push_back({{"graphics/cell.png", "graphics/cellrightside.png", "graphics/cellbottom.png",
                     "graphics/cellcorner.png", "graphics/cellpane.png"},
                    board_art_cpp::MakeCells});
    jobs.push_back(
        {{"graphics/brick.png", "graphics/armour.png", "graphics/lock.png"}, board_art_cpp::MakeIce});
    jobs.push_back({{"graphics/brickparticle.png", "graphics/armourparticle.png", "graphics/particlering.png",
                     "graphics/snowflake.png", "graphics/snowflakesmall.png", "graphics/snowflakelarge.png",
                     "graphics/sparkle.png", "graphics/particle7.png", "graphics/particle8.png",
                     "graphics/sparklegold.png"},
                    board_art_cpp::MakeParticles});
    jobs.push_back({{"graphics/cursor.png", "graphics/bonushighlightmid.png", "graphics/magichighlight.png",
                     "graphics/diagonalmask.png"},
                    board_art_cpp::MakeHighlights});
    std::vector<std::string> scores;
    for (int s : {10, 20, 30, 40, 50, 60, 70, 80, 100})
        scores.push_back("graphics/score" + std::to_string(s) + ".png");
    jobs.push_back({scores, board_art_cpp::MakeScores});
    jobs.push_back(
        {{"graphics/iceshard.png"}, [] { board_art_cpp::MakeShardStrip("iceshard.png", 32, 60); }});
    // The second strip has its own seed, which gives a different outline, and 30-pixel frames, so
    // it is 1500 pixels wide.
    jobs.push_back(
        {{"graphics/iceshard2.png"}, [] { board_art_cpp::MakeShardStrip("iceshard2.png", 30, 61); }});
    jobs.push_back({{"graphics/starinactive.png", "graphics/staractive.png", "graphics/starinactiveMO.png",
                     "graphics/staractiveMO.png"},
                    board_art_cpp::MakeMapStars});
    jobs.push_back({{"graphics/pointer.png"}, [] { board_art_cpp::Pointer("pointer.png", 32, 4); }});
    // The tip moves in proportion to the size: 4 at 32 pixels becomes 3 at 24.
    jobs.push_back(
        {{"graphics/pointersmall.png"}, [] { board_art_cpp::Pointer("pointersmall.png", 24, 3); }});
    jobs.push_back({{"graphics/panel.png"}, board_art_cpp::MakePanel});
    jobs.push_back({{"graphics/gaugeempty.png", "graphics/gaugefull.png", "graphics/gaugemax.png"},
                    board_art_cpp::MakeGauges});
}

} // namespace assetgen
