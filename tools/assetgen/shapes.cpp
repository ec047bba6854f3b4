// The seven ordinary shapes, their hover animations, and the eight bonus items with their idle loops.
// Each shape differs from the others in colour and in outline, so the board reads without colour.
#include "art.h"
#include "jobs.h"

#include <cmath>

namespace assetgen {
namespace {
namespace shapes_cpp {

// Draws the board pieces as vector art in 50 by 50 cells and saves them as single pictures or
// 50-frame strips. Codes 1 to 7 go through DrawGem and codes 8 to 15 through DrawBonus; both move
// the cell to its target, then pick the routine that draws in cell coordinates. The animations are
// functions of a frame or phase alone, with no state kept between frames, and any random detail
// uses a fixed seed so that it doesn't flicker. AddShapeJobs pairs each output path with the
// function that makes it.
constexpr double Outline = 2.2;

// Works in layers: loop, cap, ball, then the decoration clipped to the ball. As elsewhere here,
// GlossyFill leaves its path in place, so cairo_new_path follows when the shape is finished with;
// otherwise the next arc would be joined to it.
void Bauble(cairo_t* cr) {
    // Loop and cap.
    cairo_set_line_width(cr, 2);
    SetColor(cr, Darker(pal::Gold, 0.5));
    cairo_arc(cr, 25, 6, 3, 0, 2 * M_PI);
    cairo_stroke(cr);
    RoundRect(cr, 20, 8, 10, 6, 1.5);
    GlossyFill(cr, pal::Gold, 20, 8, 10, 6, 1.6);
    cairo_new_path(cr);
    cairo_arc(cr, 25, 29, 17, 0, 2 * M_PI);
    GlossyFill(cr, pal::Red, 8, 12, 34, 34, Outline);
    // A gold band with dots, then the shine.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    SetColor(cr, pal::Gold, 0.9);
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, 7, 31);
    cairo_curve_to(cr, 16, 36, 34, 36, 43, 31);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // The two inner dots sit 1.2 lower than the outer ones, so the row follows the curve of
        // the band.
        cairo_arc(cr, 13 + i * 8, 27.5 + (i == 0 || i == 3 ? 0 : 1.2), 1.4, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    // The outline was dropped inside the clip block, so it is built again here as the current path
    // for the highlight.
    cairo_arc(cr, 25, 29, 17, 0, 2 * M_PI);
    Specular(cr, 19, 20, 9, 5.5);
    cairo_new_path(cr);
}

// The star is filled, faceted and then outlined again, because the facets are clipped to the full
// star shape and paint over the inner half of the first outline.
void GoldStar(cairo_t* cr) {
    const double cx = 25, cy = 27, ro = 22, ri = 9.5;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StarPath(cr, cx, cy, 5, ro, ri);
    GlossyFill(cr, pal::Gold, 3, 5, 44, 42, Outline);
    // Facets: each point is split along its ridge, one half lit, one in shade.
    cairo_save(cr);
    cairo_clip(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten triangles fan out from the centre, 36 degrees each. Even ones run from a point to a
        // notch and odd ones from a notch to a point, which is why the two radii swap.
        double a0 = -M_PI / 2 + i * M_PI / 5, a1 = -M_PI / 2 + (i + 1) * M_PI / 5;
        double r0 = (i % 2 == 0) ? ro : ri, r1 = (i % 2 == 0) ? ri : ro;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r0 * std::cos(a0), cy + r0 * std::sin(a0));
        cairo_line_to(cr, cx + r1 * std::cos(a1), cy + r1 * std::sin(a1));
        cairo_close_path(cr);
        // Tests the direction of the facet's middle; y grows downwards, so a small or negative
        // sine means level or upwards. Facets 0 to 2 and 7 to 9 are lit and 3 to 6 are shaded. The
        // alternating opacity on the next line is what makes the two halves of a point differ.
        bool lit = std::sin(a0 + M_PI / 10) < 0.2;
        cairo_set_source_rgba(cr, lit ? 1 : 0.35, lit ? 1 : 0.15, lit ? 0.85 : 0, i % 2 ? 0.22 : 0.12);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    StarPath(cr, cx, cy, 5, ro, ri);
    SetColor(cr, Darker(pal::Gold, 0.75));
    cairo_set_line_width(cr, Outline);
    cairo_stroke_preserve(cr);
    Specular(cr, 20, 18, 8, 5, 0.7);
    cairo_new_path(cr);
}

// Eleven corners, mirrored about x = 25. On an empty path the first cairo_line_to acts as a move,
// so the loop needs no special case for the first corner.
void TreePath(cairo_t* cr) {
    const double pts[][2] = {{25, 3}, {34, 15}, {30.5, 15}, {39, 27},   {35, 27}, {44, 40},
                             {6, 40}, {15, 27}, {11, 27},   {19.5, 15}, {16, 15}};
    cairo_new_path(cr);
    for (auto& p : pts)
        cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
}

// The trunk goes first so that the lowest tier covers its top. TreePath is called twice because
// cairo_clip uses up the path, and the final outline has to lie over the snow and the lights.
void Tree(cairo_t* cr) {
    RoundRect(cr, 21, 38, 8, 9, 1.5);
    GlossyFill(cr, pal::Brown, 21, 38, 8, 9, 1.8);
    cairo_new_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    TreePath(cr);
    GlossyFill(cr, Mix(pal::Green, {0.2, 0.8, 0.3}, 0.2), 6, 3, 38, 37, Outline);
    // Snow on the tier edges, then lights.
    cairo_save(cr);
    cairo_clip(cr);
    SetColor(cr, pal::Snow, 0.85);
    // Each pair is the height of a tier's lower edge and half the width of its snow. They echo the
    // corners in TreePath, such as y = 15 with 25 - 9 = 16 and 25 + 9 = 34, so a change to that
    // outline needs a change here.
    for (auto [y, hw] : {std::pair{15.0, 9.0}, {27.0, 13.0}, {40.0, 19.0}}) {
        cairo_move_to(cr, 25 - hw, y + 0.5);
        cairo_curve_to(cr, 25 - hw / 2, y - 3.5, 25 + hw / 2, y - 3.5, 25 + hw, y + 0.5);
        cairo_line_to(cr, 25 + hw, y - 1.2);
        cairo_curve_to(cr, 25 + hw / 2, y - 5.5, 25 - hw / 2, y - 5.5, 25 - hw, y - 1.2);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    const double lights[][2] = {{25, 10}, {21, 20}, {30, 22}, {16, 33}, {26, 33}, {35, 35}};
    for (int i = 0; i < 6; ++i) {
        Rgb c = (i % 3 == 0) ? pal::Gold : (i % 3 == 1) ? pal::Red : Rgb{0.4, 0.8, 1};
        cairo_arc(cr, lights[i][0], lights[i][1], 2.1, 0, 2 * M_PI);
        GlossyFill(cr, c, lights[i][0] - 2, lights[i][1] - 2, 4, 4, 0.8);
        cairo_new_path(cr);
    }
    TreePath(cr);
    SetColor(cr, Darker(pal::Green, 0.8));
    cairo_set_line_width(cr, Outline);
    cairo_stroke_preserve(cr);
    Specular(cr, 20, 15, 6, 9, 0.35);
    cairo_new_path(cr);
}

void Snowflake(cairo_t* cr) {
    SetColor(cr, Darker(pal::Blue, 0.8));
    SnowflakeStroke(cr, 25, 25, 21, 8.4);
    cairo_arc(cr, 25, 25, 7.5, 0, 2 * M_PI);
    cairo_fill(cr);
    // The first function draws the mask in white and the second paints the colour that shows
    // through it, so one gradient runs over the whole flake instead of restarting on each arm.
    PaintMasked(
        cr,
        [](cairo_t* c) {
            cairo_set_source_rgb(c, 1, 1, 1);
            SnowflakeStroke(c, 25, 25, 21, 4.6);
            cairo_arc(c, 25, 25, 5.6, 0, 2 * M_PI);
            cairo_fill(c);
        },
        [](cairo_t* c) {
            cairo_pattern_t* g = cairo_pattern_create_radial(20, 19, 1, 25, 25, 24);
            cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.95, 1);
            cairo_pattern_add_color_stop_rgb(g, 0.45, pal::Blue.r, pal::Blue.g, pal::Blue.b);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.08, 0.25, 0.7);
            cairo_set_source(c, g);
            cairo_paint(c);
            cairo_pattern_destroy(g);
        });
    // A crisp white core line along each arm.
    SetColor(cr, pal::Snow, 0.7);
    SnowflakeStroke(cr, 25, 25, 17, 1.2);
    Glow(cr, 20, 18, 6, pal::Snow, 0.6);
}

void Gift(cairo_t* cr) {
    // Bow loops behind the lid.
    for (int side : {-1, 1}) {
        // The squashed circle is built inside save and restore so that the fill and its outline
        // are not stretched or turned along with it.
        cairo_save(cr);
        cairo_translate(cr, 25 + side * 7, 9);
        cairo_rotate(cr, side * 0.35);
        cairo_scale(cr, 7.5, 5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        GlossyFill(cr, pal::Gold, 25 + side * 7 - 7, 4, 14, 10, 1.8);
        cairo_new_path(cr);
    }
    RoundRect(cr, 10, 19, 30, 26, 2.5);
    GlossyFill(cr, pal::Purple, 10, 19, 30, 26, Outline);
    cairo_new_path(cr);
    RoundRect(cr, 7, 13, 36, 9, 2.5);
    GlossyFill(cr, Lighter(pal::Purple, 0.1), 7, 13, 36, 9, Outline);
    cairo_new_path(cr);
    // Ribbon: a vertical band over box and lid.
    for (auto [y, hgt] : {std::pair{13.0, 9.0}, {19.0, 26.0}}) {
        // The band starts 1 below and ends 1 above the panel it crosses, so that the panel's dark
        // outline stays visible. It is filled without an outline, and its edges are drawn
        // separately below.
        cairo_rectangle(cr, 21.5, y + 1, 7, hgt - 2);
        GlossyFill(cr, pal::Gold, 21.5, y, 7, hgt, 0);
        cairo_new_path(cr);
    }
    SetColor(cr, Darker(pal::Gold, 0.6));
    cairo_set_line_width(cr, 1);
    for (double x : {21.5, 28.5}) {
        cairo_move_to(cr, x, 14);
        cairo_line_to(cr, x, 44);
    }
    cairo_stroke(cr);
    cairo_arc(cr, 25, 12.5, 3.2, 0, 2 * M_PI);
    GlossyFill(cr, pal::Gold, 22, 9.5, 6, 6, 1.6);
    cairo_new_path(cr);
    RoundRect(cr, 10, 19, 30, 26, 2.5);
    Specular(cr, 16, 22, 5, 3, 0.45);
    cairo_new_path(cr);
}

// Traces the closed outline clockwise from the crown, mirrored about x = 25. Bell calls it once to
// fill and once more after clipping has used up the path.
void BellPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 25, 7);
    cairo_curve_to(cr, 33, 7, 35.5, 14, 35.5, 22);
    cairo_curve_to(cr, 35.5, 30, 37, 35, 43, 38.5);
    cairo_curve_to(cr, 44.5, 39.5, 44, 42, 42, 42);
    cairo_line_to(cr, 8, 42);
    cairo_curve_to(cr, 6, 42, 5.5, 39.5, 7, 38.5);
    cairo_curve_to(cr, 13, 35, 14.5, 30, 14.5, 22);
    cairo_curve_to(cr, 14.5, 14, 17, 7, 25, 7);
    cairo_close_path(cr);
}

void Bell(cairo_t* cr) {
    cairo_set_line_width(cr, 2.4);
    SetColor(cr, Darker(pal::Silver, 0.6));
    cairo_arc(cr, 25, 5.5, 3, 0, 2 * M_PI);
    cairo_stroke(cr);
    // The clapper is drawn before the body. It reaches from 38.8 to 47.2 and the body ends at 42,
    // so only its lower part shows.
    cairo_arc(cr, 25, 43, 4.2, 0, 2 * M_PI);
    GlossyFill(cr, pal::Gold, 21, 39, 8, 8, 1.6);
    cairo_new_path(cr);
    BellPath(cr);
    GlossyFill(cr, pal::Silver, 6, 7, 38, 35, Outline);
    cairo_save(cr);
    cairo_clip(cr);
    // The lip of the bell and a red ribbon band.
    SetColor(cr, Darker(pal::Silver, 0.3));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 7, 38.5);
    cairo_curve_to(cr, 18, 36, 32, 36, 43, 38.5);
    cairo_stroke(cr);
    SetColor(cr, pal::Red);
    cairo_set_line_width(cr, 3);
    // The ribbon is drawn wider than the bell is at this height; the clip trims it to the sides.
    cairo_move_to(cr, 12, 25);
    cairo_curve_to(cr, 20, 28, 30, 28, 38, 25);
    cairo_stroke(cr);
    cairo_restore(cr);
    BellPath(cr);
    SetColor(cr, Darker(pal::Silver, 0.75));
    cairo_set_line_width(cr, Outline);
    cairo_stroke_preserve(cr);
    Specular(cr, 20, 15, 4, 8, 0.85);
    cairo_new_path(cr);
}

// An open path along the middle of the stick, meant to be stroked and not filled. The arc runs
// from pi to 2 pi, which in cairo goes over the top, from x = 19 to x = 36.
void CanePath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 19, 45);
    cairo_line_to(cr, 19, 17);
    cairo_arc(cr, 27.5, 17, 8.5, M_PI, 2 * M_PI);
    cairo_line_to(cr, 36, 24);
}

// Strokes the same path twice, 13 wide in dark and 9 wide as a mask, leaving a 2 unit outline on
// each side. The stripes are painted across the whole cell and show only through the mask.
void Cane(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    CanePath(cr);
    SetColor(cr, Darker(pal::Orange, 0.8));
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
    PaintMasked(
        cr,
        [](cairo_t* c) {
            CanePath(c);
            cairo_set_source_rgb(c, 1, 1, 1);
            cairo_set_line_width(c, 9);
            // The mask is drawn on a context of its own, so the round cap is set here too;
            // otherwise the ends would not match the dark stroke below.
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(c);
        },
        [](cairo_t* c) {
            cairo_set_source_rgb(c, 1, 0.97, 0.93);
            cairo_paint(c);
            SetColor(c, pal::Orange);
            // Slanted stripes 4.5 wide repeat every 8 units and move 40 sideways over the height
            // of the cell. Starting at -48 makes up for the slant, so the top left is covered as
            // well.
            for (int i = -6; i < 8; ++i) {
                double x = i * 8;
                cairo_move_to(c, x, 50);
                cairo_line_to(c, x + 4.5, 50);
                cairo_line_to(c, x + 4.5 + 40, 0);
                cairo_line_to(c, x + 40, 0);
                cairo_close_path(c);
            }
            cairo_fill(c);
            // Shade across the round of the stick.
            cairo_pattern_t* g = cairo_pattern_create_linear(14, 0, 40, 0);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 0.1, 0, 0.3);
            cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 0, 0, 0);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.1, 0, 0.25);
            cairo_set_source(c, g);
            cairo_paint(c);
            cairo_pattern_destroy(g);
        });
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, pal::Snow, 0.75);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 17.2, 40);
    cairo_line_to(cr, 17.2, 18);
    // The radius is chosen so that the arc meets the straight highlight: 27.5 - 10.3 = 17.2.
    cairo_arc(cr, 27.5, 17, 10.3, M_PI, 1.35 * M_PI);
    cairo_stroke(cr);
}

// Where each shape turns when it wobbles: the hanging ones swing from their loop.
void GemPivot(int code, double& px, double& py) {
    px = 25;
    py = (code == 1 || code == 6) ? 6 : 25;
}

} // namespace shapes_cpp
} // namespace

// Puts the centre of the 50 by 50 cell at (cx, cy), and turns the shape about its pivot instead of
// its centre. A code outside 1 to 6 draws the cane, not just 7.
void DrawGem(cairo_t* cr, int code, double cx, double cy, double scale, double rot) {
    cairo_save(cr);
    double px, py;
    shapes_cpp::GemPivot(code, px, py);
    // Cairo applies these steps to the drawing in reverse: the pivot moves to the origin, the
    // shape turns and scales there, then goes to its place. For code 1 at scale 1 the pivot lands
    // 19 above cy and stays there whatever the angle.
    cairo_translate(cr, cx + (px - 25) * scale, cy + (py - 25) * scale);
    cairo_scale(cr, scale, scale);
    cairo_rotate(cr, rot);
    cairo_translate(cr, -px, -py);
    switch (code) {
    case 1:
        shapes_cpp::Bauble(cr);
        break;
    case 2:
        shapes_cpp::GoldStar(cr);
        break;
    case 3:
        shapes_cpp::Tree(cr);
        break;
    case 4:
        shapes_cpp::Snowflake(cr);
        break;
    case 5:
        shapes_cpp::Gift(cr);
        break;
    case 6:
        shapes_cpp::Bell(cr);
        break;
    default:
        shapes_cpp::Cane(cr);
        break;
    }
    cairo_restore(cr);
}

namespace {
namespace shapes_cpp {

// Hover animation: a lively move that returns exactly to the still picture at frame 0 and at the
// rest frame (28, or 27 for the snowflake), where a shape that lost the pointer stops.
void DrawGemFrame(cairo_t* cr, int code, int frame, double ox) {
    int rest = code == 4 ? 27 : 28;
    // One arch from 0 up to 1 and back by the rest frame, then a second one that would reach 0 at
    // frame 50, where the strip starts again. For rest 28, frame 14 gives 1 and so a scale of
    // 1.08.
    double e =
        frame <= rest ? std::sin(M_PI * frame / rest) : std::sin(M_PI * (frame - rest) / (50.0 - rest));
    double t = frame <= rest ? (double)frame / rest : 0;
    double rot = 0, scale = 1 + (frame <= rest ? 0.08 : 0.03) * e, dy = 0;
    switch (code) {
    case 2:
    case 4:
        // One whole turn: only a whole turn brings the shading and the pivot offset back to the
        // still picture; a fifth or a sixth matches the outline only.
        rot = 2 * M_PI * (0.5 - 0.5 * std::cos(M_PI * t));
        break;
    case 5:
        dy = -5 * e;
        break; // the gift hops
    default:
        // The swing has a period of 14 frames, two full swings by frame 28, and the arch fades it
        // in and out. The widest it can get is 0.22 radians, about 13 degrees.
        rot = 0.22 * e * std::sin(2 * M_PI * frame / 14.0);
        break; // swing or wobble
    }
    // In the second part the others rise by up to 2 units. The gift is left out because its own 5
    // unit hop already runs through both parts.
    if (frame > rest && code != 5) dy = -2 * e;
    DrawGem(cr, code, ox + 25, 25 + dy, scale, rot);
    // A glint travels over the shape on its way out.
    if (frame > 2 && frame < rest - 2) {
        // The size and opacity of the glint follow the same arch, so it grows from almost nothing
        // and is gone before the shape stops.
        double s = std::sin(M_PI * frame / rest);
        DrawGlint(cr, ox + 14 + 22 * t, 12 + 6 * t, 7 * s, pal::Snow, 0.9 * s, t * 1.5);
    }
}

// ---- Bonus items ----

void HollySprig(cairo_t* cr, double x, double y, double s) {
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, x + side * 4 * s, y);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, 6 * s, 2.8 * s);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        GlossyFill(cr, pal::Green, x - 8 * s, y - 3 * s, 16 * s, 6 * s, 1.2);
        cairo_new_path(cr);
    }
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, x - 2 * s + i * 2 * s, y - (i == 1 ? 2 : 0) * s, 2 * s, 0, 2 * M_PI);
        GlossyFill(cr, pal::Red, x - 4 * s, y - 4 * s, 6 * s, 6 * s, 1);
        cairo_new_path(cr);
    }
}

// Rocks twice per loop about (25, 44), near the bottom, so the base stays put while the top moves.
// A whole number of rocks is needed for the last frame to lead back into the first.
void Pudding(cairo_t* cr, double ph) {
    double wob = 0.05 * std::sin(2 * M_PI * ph * 2);
    cairo_save(cr);
    cairo_translate(cr, 25, 44);
    cairo_rotate(cr, wob);
    cairo_translate(cr, -25, -44);
    cairo_move_to(cr, 6, 40);
    cairo_curve_to(cr, 4, 18, 14, 10, 25, 10);
    cairo_curve_to(cr, 36, 10, 46, 18, 44, 40);
    cairo_curve_to(cr, 40, 45, 10, 45, 6, 40);
    cairo_close_path(cr);
    GlossyFill(cr, {0.42, 0.2, 0.09}, 5, 10, 40, 35, 2.2);
    cairo_save(cr);
    cairo_clip(cr);
    // A new generator with the same seed on each call puts the currants in the same places in each
    // frame; they rock with the pudding because the rotation is still active.
    Rng rng(8);
    for (int i = 0; i < 14; ++i) { // currants
        SetColor(cr, {0.18, 0.06, 0.05}, 0.8);
        cairo_arc(cr, rng.Uniform(8, 42), rng.Uniform(24, 42), 1.3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Icing with drips.
    cairo_move_to(cr, 8.5, 22);
    cairo_curve_to(cr, 11, 12, 18, 9.5, 25, 9.5);
    cairo_curve_to(cr, 32, 9.5, 39, 12, 41.5, 22);
    const double drips[][2] = {{38, 26}, {34, 22}, {30, 28}, {25, 22}, {20, 27}, {15, 22}, {11, 25}};
    double px = 41.5;
    // The drips are listed from right to left, carrying on from the right end of the icing. Each
    // curve ends halfway between the previous x and this one: the first runs from 41.5 towards 38
    // and ends at (39.75, 26).
    for (auto& d : drips) {
        double mx = (px + d[0]) / 2;
        cairo_curve_to(cr, px, 23, mx + 2, d[1] + 1, mx, d[1]);
        px = d[0];
    }
    cairo_curve_to(cr, 10, 24, 8.5, 23, 8.5, 22);
    cairo_close_path(cr);
    GlossyFill(cr, pal::Snow, 8, 9, 34, 18, 1.6);
    Specular(cr, 20, 13, 8, 3, 0.8);
    cairo_new_path(cr);
    HollySprig(cr, 25, 10, 1);
    cairo_restore(cr);
    // Steam curls rise through the loop.
    for (int i = 0; i < 2; ++i) {
        // The two curls are half a cycle apart and rise twice per loop. Their opacity is zero at
        // both ends of the rise, which hides the jump back down. They are drawn after the restore,
        // so they do not rock with the pudding.
        double p = std::fmod(ph * 2 + i * 0.5, 1.0);
        SetColor(cr, pal::Snow, 0.5 * std::sin(M_PI * p));
        cairo_set_line_width(cr, 1.5);
        double x = 17 + i * 15, y = 8 - p * 8;
        cairo_move_to(cr, x, y + 4);
        cairo_curve_to(cr, x - 3, y + 2, x + 3, y, x, y - 2);
        cairo_stroke(cr);
    }
}

// The flared ends are drawn first and the tube covers where they join. The spread argument moves
// the ends outwards and widens the tube slightly; at 0 the ends start at 14 and 36, the edges of
// the tube.
void CrackerBody(cairo_t* cr, double spread) {
    // Lying along x: a tube with two pinched, flared ends.
    Rgb body = pal::Red, trim = pal::Gold;
    for (int side : {-1, 1}) {
        double x0 = 25 + side * (11 + spread), x1 = 25 + side * (23 + spread);
        cairo_move_to(cr, x0, 21);
        cairo_line_to(cr, x0 + side * 4, 23);
        cairo_line_to(cr, x1, 16);
        cairo_line_to(cr, x1, 34);
        cairo_line_to(cr, x0 + side * 4, 27);
        cairo_line_to(cr, x0, 29);
        cairo_close_path(cr);
        // On the left side x1 is smaller than x0, so the minimum gives the left edge of the
        // shading box for both ends.
        GlossyFill(cr, body, std::min(x0, x1), 16, 12, 18, 2);
        cairo_new_path(cr);
        // Zigzag gold edge of the flare.
        SetColor(cr, trim);
        cairo_set_line_width(cr, 1.4);
        for (int k = 0; k < 6; ++k) {
            cairo_line_to(cr, x1 - side * (k % 2 ? 2 : 0), 17 + k * 3.2);
        }
        cairo_stroke(cr);
    }
    RoundRect(cr, 14 - spread * 0.2, 17, 22 + spread * 0.4, 16, 3);
    GlossyFill(cr, body, 14, 17, 22, 16, 2.2);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    SetColor(cr, trim);
    cairo_rectangle(cr, 16, 17, 3, 16);
    cairo_rectangle(cr, 31, 17, 3, 16);
    cairo_fill(cr);
    SetColor(cr, pal::Snow, 0.9);
    StarPath(cr, 25, 25, 5, 4.5, 2);
    cairo_fill(cr);
    cairo_restore(cr);
    RoundRect(cr, 14, 17, 22, 16, 3);
    Specular(cr, 24, 19.5, 10, 2.5, 0.8);
    cairo_new_path(cr);
}

// One drawing serves both directions: the upright one is turned a quarter. It shakes three times
// per loop, a whole number, so the strip joins up.
void Cracker(cairo_t* cr, double ph, bool vertical) {
    double shake = 0.06 * std::sin(2 * M_PI * ph * 3);
    cairo_save(cr);
    cairo_translate(cr, 25, 25);
    if (vertical) cairo_rotate(cr, M_PI / 2);
    cairo_rotate(cr, shake);
    // Arrows of pale light along the line it clears.
    for (int side : {-1, 1}) {
        double p = std::fmod(ph * 2, 1.0);
        SetColor(cr, pal::Warm, 0.45 * std::sin(M_PI * p));
        double x = side * (24 + 0 * p);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x - side * 5, -4);
        cairo_line_to(cr, x - side * 5, 4);
        cairo_fill(cr);
    }
    // This scale comes after the arrows so that they keep their shape. It acts across the
    // cracker's length, because the quarter turn was applied earlier.
    cairo_scale(cr, 1, 1.45); // a plump cracker reads better at 50 px
    cairo_translate(cr, -25, -25);
    CrackerBody(cr, 0);
    cairo_restore(cr);
    double s = std::sin(2 * M_PI * ph);
    DrawGlint(cr, vertical ? 31 : 9, vertical ? 9 : 19, 4 + 2 * s, pal::Snow, 0.6 + 0.3 * s, ph * 3);
}

void MagicStar(cairo_t* cr, double ph) {
    double pulse = 0.5 + 0.5 * std::sin(2 * M_PI * ph);
    Glow(cr, 25, 25, 24, {0.6, 0.85, 1}, 0.5 + 0.3 * pulse);
    // Rotating rays.
    cairo_save(cr);
    cairo_translate(cr, 25, 25);
    // A quarter turn per loop is enough. Long and short rays alternate every 45 degrees, so the
    // pattern repeats after 90 and frame 0 follows on without a jump.
    cairo_rotate(cr, 2 * M_PI * ph / 4);
    for (int i = 0; i < 8; ++i) {
        // The rotation adds up from ray to ray; nothing resets it until the restore after the
        // fill.
        cairo_rotate(cr, M_PI / 4);
        cairo_move_to(cr, 0, -1.5);
        cairo_line_to(cr, i % 2 ? 16 : 23, 0);
        cairo_line_to(cr, 0, 1.5);
        cairo_close_path(cr);
    }
    SetColor(cr, pal::Snow, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    StarPath(cr, 25, 25, 4, 19, 6, M_PI / 4 * 0);
    GlossyFill(cr, {0.75, 0.9, 1.0}, 6, 6, 38, 38, 2.2);
    StarPath(cr, 25, 25, 4, 10, 3.5, M_PI / 4);
    SetColor(cr, pal::Snow, 0.9);
    cairo_fill(cr);
    DrawGlint(cr, 25, 25, 7 + 3 * pulse, pal::Snow, 1);
}

// Sways once per loop about its foot at (25, 47). The parts go from body to head, scarf, face and
// hat, each covering the edge of what lies under it. SnowmanFigure in the scenes relies on this
// foot position.
void Snowman(cairo_t* cr, double ph) {
    double sway = 0.09 * std::sin(2 * M_PI * ph);
    cairo_save(cr);
    cairo_translate(cr, 25, 47);
    cairo_rotate(cr, sway);
    cairo_translate(cr, -25, -47);
    cairo_arc(cr, 25, 34, 12.5, 0, 2 * M_PI);
    GlossyFill(cr, pal::Snow, 12, 21, 25, 25, 2.2);
    cairo_new_path(cr);
    // Coal buttons.
    for (int i = 0; i < 2; ++i) {
        cairo_arc(cr, 25, 31 + i * 6, 1.4, 0, 2 * M_PI);
        SetColor(cr, {0.12, 0.12, 0.18});
        cairo_fill(cr);
    }
    cairo_arc(cr, 25, 17, 9, 0, 2 * M_PI);
    GlossyFill(cr, pal::Snow, 16, 8, 18, 18, 2.2);
    cairo_new_path(cr);
    // Scarf.
    RoundRect(cr, 15, 23, 20, 4.5, 2);
    GlossyFill(cr, pal::Red, 15, 23, 20, 4.5, 1.4);
    cairo_new_path(cr);
    RoundRect(cr, 28, 24, 4.5, 10, 1.5);
    GlossyFill(cr, pal::Red, 28, 24, 4.5, 10, 1.4);
    cairo_new_path(cr);
    // Face: eyes blink once per loop, a carrot nose.
    bool blink = ph > 0.46 && ph < 0.52;
    SetColor(cr, {0.12, 0.12, 0.18});
    for (int side : {-1, 1}) {
        // Both limits are exclusive, so with phases of frame / 50 the eyes are shut in frames 24
        // and 25 alone.
        if (blink) {
            cairo_set_line_width(cr, 1.2);
            cairo_move_to(cr, 25 + side * 3.5 - 1.3, 15);
            cairo_line_to(cr, 25 + side * 3.5 + 1.3, 15);
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, 25 + side * 3.5, 15, 1.3, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    cairo_move_to(cr, 25, 17);
    cairo_line_to(cr, 32, 19);
    cairo_line_to(cr, 25, 19.5);
    cairo_close_path(cr);
    GlossyFill(cr, pal::Orange, 25, 17, 7, 3, 0.8);
    cairo_new_path(cr);
    // Top hat.
    RoundRect(cr, 15.5, 8, 19, 3, 1);
    GlossyFill(cr, {0.18, 0.17, 0.28}, 15.5, 8, 19, 3, 1.5);
    cairo_new_path(cr);
    RoundRect(cr, 19, 0.5, 12, 8.5, 1.5);
    GlossyFill(cr, {0.18, 0.17, 0.28}, 19, 0.5, 12, 8.5, 1.5);
    cairo_new_path(cr);
    SetColor(cr, pal::Red);
    cairo_rectangle(cr, 19.5, 5.5, 11, 2);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The outline and the specks turn, while the shading does not. The path is made under the rotation
// and filled after the restore, so the light keeps coming from the same side as the ball rolls.
void Snowball(cairo_t* cr, double ph) {
    // A lumpy ball of packed snow that rolls round once per loop.
    cairo_save(cr);
    cairo_translate(cr, 25, 26);
    cairo_rotate(cr, 2 * M_PI * ph);
    cairo_new_path(cr);
    for (int i = 0; i <= 16; ++i) {
        double a = i * 2 * M_PI / 16;
        // The radius steps through 15.8, 17 and 18.2 in turn, which gives the lumps without random
        // numbers.
        double r = 17 + ((i * 7) % 3 - 1) * 1.2;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_restore(cr);
    GlossyFill(cr, {0.86, 0.92, 1.0}, 8, 9, 34, 34, 2.2);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_translate(cr, 25, 26);
    cairo_rotate(cr, 2 * M_PI * ph);
    // The fixed seed keeps the specks at the same spots on the ball, so the rotation carries them
    // round.
    Rng rng(13);
    for (int i = 0; i < 16; ++i) {
        double a = rng.Uniform(0, 2 * M_PI), r = rng.Uniform(2, 15);
        SetColor(cr, {0.55, 0.7, 0.9}, 0.45);
        cairo_arc(cr, r * std::cos(a), r * std::sin(a), rng.Uniform(0.8, 2.2), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    Specular(cr, 19, 17, 8, 5, 0.9);
    cairo_new_path(cr);
    // Flakes spin off it.
    for (int i = 0; i < 3; ++i) {
        // The three flakes are a third of a loop apart. Each moves from 18 to 26 units out, and
        // its opacity is zero at both ends, so its return to the start is not seen.
        double p = std::fmod(ph + i / 3.0, 1.0);
        double a = i * 2.1 + p * 1.5;
        double r = 18 + p * 8;
        SetColor(cr, pal::Snow, std::sin(M_PI * p));
        cairo_arc(cr, 25 + r * std::cos(a), 26 + r * std::sin(a), 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Draws an orange flame with a paler one, 0.55 of its size, inside. The flicker and lean run 5, 7
// and 3 whole cycles per loop, which looks uneven but still joins up. Both tips take the same
// lean, so the inner flame follows the outer one.
void Flame(cairo_t* cr, double x, double y, double s, double ph) {
    double f = 1 + 0.15 * std::sin(2 * M_PI * ph * 5) + 0.08 * std::sin(2 * M_PI * ph * 7);
    double lean = 1.5 * std::sin(2 * M_PI * ph * 3);
    Glow(cr, x, y - 4 * s, 12 * s * f, pal::Orange, 0.55);
    for (int layer = 0; layer < 2; ++layer) {
        double k = layer ? 0.55 : 1;
        cairo_move_to(cr, x, y + 2 * s * k);
        cairo_curve_to(cr, x - 6 * s * k, y, x - 4 * s * k, y - 7 * s * k * f, x + lean, y - 13 * s * k * f);
        cairo_curve_to(cr, x + 5 * s * k, y - 7 * s * k * f, x + 6 * s * k, y, x, y + 2 * s * k);
        cairo_close_path(cr);
        if (layer == 0) {
            GlossyFill(cr, pal::Orange, x - 6 * s, y - 13 * s, 12 * s, 15 * s, 1.2);
        } else {
            SetColor(cr, {1, 0.95, 0.6});
            cairo_fill_preserve(cr);
        }
        cairo_new_path(cr);
    }
}

void Matchstick(cairo_t* cr, double ph) {
    cairo_save(cr);
    // The stick is drawn upright around the origin and then tilted 45 degrees to the left, which
    // takes the tip of its head to about (13.7, 15.7).
    cairo_translate(cr, 25, 27);
    cairo_rotate(cr, -M_PI / 4);
    RoundRect(cr, -3, -8, 6, 30, 2);
    GlossyFill(cr, {0.93, 0.78, 0.5}, -3, -8, 6, 30, 1.8);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_scale(cr, 5, 6.5);
    cairo_arc(cr, 0, -1.45, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    GlossyFill(cr, pal::Red, -5, -16, 10, 13, 2);
    cairo_new_path(cr);
    cairo_restore(cr);
    // Drawn after the restore so that the flame stands upright while the stick is tilted. Its
    // position is given in cell coordinates, so moving the stick means moving this too.
    Flame(cr, 14.5, 11, 1.1, ph);
}

// Hops twice per loop. At phase 0 it is on the ground and 1.06 times as wide; at 0.25 it is 3
// units up and 0.94 times as wide. Scaling the height by the inverse keeps the area the same.
void Sack(cairo_t* cr, double ph) {
    double bounce = std::fabs(std::sin(M_PI * ph * 2)) * 3;
    double squash = 1 + 0.06 * std::cos(2 * M_PI * ph * 2);
    cairo_save(cr);
    cairo_translate(cr, 25, 47);
    cairo_scale(cr, squash, 1 / squash);
    cairo_translate(cr, -25, -47 - bounce);
    // A present peeks out of the neck.
    RoundRect(cr, 20, 5, 11, 10, 1.5);
    GlossyFill(cr, pal::Green, 20, 5, 11, 10, 1.6);
    cairo_new_path(cr);
    SetColor(cr, pal::Gold);
    cairo_rectangle(cr, 24.5, 5.5, 2, 9);
    cairo_fill(cr);
    cairo_move_to(cr, 15, 16);
    cairo_curve_to(cr, 20, 13, 30, 13, 35, 16);
    cairo_curve_to(cr, 33, 19, 31, 20, 31, 21);
    cairo_curve_to(cr, 44, 26, 47, 36, 42, 43);
    cairo_curve_to(cr, 35, 48, 15, 48, 8, 43);
    cairo_curve_to(cr, 3, 36, 6, 26, 19, 21);
    cairo_curve_to(cr, 19, 20, 17, 19, 15, 16);
    cairo_close_path(cr);
    GlossyFill(cr, {0.78, 0.1, 0.12}, 5, 13, 40, 35, 2.2);
    cairo_save(cr);
    cairo_clip(cr);
    SetColor(cr, pal::RedDeep, 0.5); // folds
    cairo_set_line_width(cr, 1.2);
    for (double x : {17.0, 25.0, 33.0}) {
        cairo_move_to(cr, x, 24);
        cairo_curve_to(cr, x - 2, 32, x + 2, 38, x, 46);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Gold rope tie.
    RoundRect(cr, 17, 19, 16, 3.5, 1.5);
    GlossyFill(cr, pal::Gold, 17, 19, 16, 3.5, 1.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 17, 27);
    cairo_curve_to(cr, 20, 22, 30, 22, 34, 27);
    Specular(cr, 18, 30, 6, 6, 0);
    cairo_new_path(cr);
    cairo_restore(cr);
    // A white fur band at the neck, then a sparkle.
    double s = std::sin(2 * M_PI * ph);
    DrawGlint(cr, 37, 29, 3 + 2 * s, pal::Snow, 0.5 + 0.4 * s, ph * 2);
}

} // namespace shapes_cpp
} // namespace

// Puts the centre of the cell at (cx, cy); phase is the position in the loop, from 0 up to 1. A
// code outside 8 to 14 draws the sack, not just 15.
void DrawBonus(cairo_t* cr, int code, double cx, double cy, double scale, double phase) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -25, -25);
    switch (code) {
    case 8:
        shapes_cpp::Pudding(cr, phase);
        break;
    case 9:
        shapes_cpp::Cracker(cr, phase, false);
        break;
    case 10:
        shapes_cpp::Cracker(cr, phase, true);
        break;
    case 11:
        shapes_cpp::MagicStar(cr, phase);
        break;
    case 12:
        shapes_cpp::Snowman(cr, phase);
        break;
    case 13:
        shapes_cpp::Snowball(cr, phase);
        break;
    case 14:
        shapes_cpp::Matchstick(cr, phase);
        break;
    default:
        shapes_cpp::Sack(cr, phase);
        break;
    }
    cairo_restore(cr);
}

void DrawGlint(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha, double rot) {
    // Callers let the size or opacity fall to zero as a glint fades, and this return makes that
    // draw nothing.
    if (r <= 0 || alpha <= 0) return;
    Glow(cr, cx, cy, r * 1.1, c, alpha * 0.6);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot);
    StarPath(cr, 0, 0, 4, r, r * 0.18);
    SetColor(cr, Lighter(c, 0.6), alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {
namespace shapes_cpp {

// Code 1 is in the first cell, so code 3 is centred on x = 125. The canvas width of 350 must match
// the seven codes.
void MakeGems() {
    Canvas c(350, 50);
    for (int code = 1; code <= 7; ++code)
        DrawGem(c.cr, code, (code - 1) * 50 + 25, 25);
    SavePicture(c, "graphics/gems.png");
}

void MakeGemAnim(int code) {
    Canvas c(2500, 50);
    for (int f = 0; f < 50; ++f) {
        // The clip holds each frame to its own 50 unit cell; otherwise a scaled or swinging shape
        // and its glow could spill into the next frame. Save and restore are needed because a
        // cairo clip can only shrink.
        cairo_save(c.cr);
        cairo_rectangle(c.cr, f * 50, 0, 50, 50);
        cairo_clip(c.cr);
        DrawGemFrame(c.cr, code, f, f * 50);
        cairo_restore(c.cr);
    }
    SavePicture(c, "graphics/gem" + std::to_string(code) + "anim.png");
}

void MakeBonusIdle(int code) {
    Canvas c(2500, 50);
    for (int f = 0; f < 50; ++f) {
        cairo_save(c.cr);
        cairo_rectangle(c.cr, f * 50, 0, 50, 50);
        cairo_clip(c.cr);
        // The phase stops at 0.98 and does not reach 1, since that would repeat frame 0.
        DrawBonus(c.cr, code, f * 50 + 25, 25, 1, f / 50.0);
        cairo_restore(c.cr);
    }
    SavePicture(c, "graphics/bonus" + std::to_string(code) + "idle.png");
}

// Half of a pulled cracker, torn edge on the right; the game mirrors it for the other half.
void MakeCrackerHalf() {
    Canvas c(50, 50);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 4, 16);
    cairo_line_to(cr, 16, 22);
    cairo_line_to(cr, 20, 20);
    cairo_line_to(cr, 38, 18);
    // The torn edge zigzags between x = 36 and x = 41 while going down from 18 to 31.8.
    for (int k = 0; k < 7; ++k)
        cairo_line_to(cr, k % 2 ? 41 : 36, 18 + k * 2.3);
    cairo_line_to(cr, 38, 33);
    cairo_line_to(cr, 20, 31);
    cairo_line_to(cr, 16, 29);
    cairo_line_to(cr, 4, 35);
    cairo_close_path(cr);
    GlossyFill(cr, pal::Red, 4, 16, 37, 19, 2.2);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    SetColor(cr, pal::Gold);
    cairo_rectangle(cr, 22, 16, 3, 20);
    cairo_fill(cr);
    cairo_restore(cr);
    Specular(cr, 27, 20, 10, 2.5, 0.8);
    cairo_new_path(cr);
    // Confetti bursting from the torn end.
    Rng rng(9);
    for (int i = 0; i < 7; ++i) {
        Rgb col = i % 3 == 0 ? pal::Gold : i % 3 == 1 ? pal::Snow : pal::Green;
        SetColor(cr, col);
        cairo_arc(cr, rng.Uniform(42, 48), rng.Uniform(14, 38), rng.Uniform(0.8, 1.8), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    SavePicture(c, "graphics/bonus9activate.png");
}

} // namespace shapes_cpp
} // namespace

// The path in each job is written out again in the function that saves the picture, so the two
// must be changed together. The lambdas copy code, because they run after the loop variable is
// gone.
void AddShapeJobs(Jobs& jobs) {
    jobs.push_back({{"graphics/gems.png"}, shapes_cpp::MakeGems});
    for (int code = 1; code <= 7; ++code)
        jobs.push_back({{"graphics/gem" + std::to_string(code) + "anim.png"},
                        [code] { shapes_cpp::MakeGemAnim(code); },
                        3});
    for (int code = 8; code <= 15; ++code)
        jobs.push_back({{"graphics/bonus" + std::to_string(code) + "idle.png"},
                        [code] { shapes_cpp::MakeBonusIdle(code); },
                        3});
    jobs.push_back({{"graphics/bonus9activate.png"}, shapes_cpp::MakeCrackerHalf});
}

} // namespace assetgen
