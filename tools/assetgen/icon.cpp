// The application icon: the red bauble on an ice pane, framed in the board's night blue and gold.
// Each size is drawn for itself: 128 and 256 carry the full art, 48 and 64 the same art with fewer,
// bolder details, and 16 and 32 are laid out on the pixel grid so they stay sharp in a menu.
#include "icon.h"

#include "art.h"

#include <cmath>
#include <filesystem>

namespace assetgen {
namespace {
namespace icon_cpp {

// The rounded night-blue tile with its gold rim that every size stands on.
void Tile(cairo_t* cr, double x, double y, double s, double radius, double rim) {
    RoundRect(cr, x, y, s, s, radius);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x, y + s);
    cairo_pattern_add_color_stop_rgb(g, 0, pal::Dusk.r, pal::Dusk.g, pal::Dusk.b);
    cairo_pattern_add_color_stop_rgb(g, 1, pal::NightDeep.r, pal::NightDeep.g, pal::NightDeep.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (rim >= 2) {
        StrokeGoldRim(cr, rim, rim * 0.4);
    } else {
        SetColor(cr, pal::Gold);
        cairo_set_line_width(cr, rim);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

// 128 and 256: the board's own ice pane and bauble, a soft shadow under the shape and a glint.
void DrawFull(Canvas& c) {
    const double s = c.w, k = s / 256;
    cairo_t* cr = c.cr;
    Tile(cr, 6 * k, 6 * k, s - 12 * k, 44 * k, 9 * k);
    DrawIcePane(cr, 22 * k, 22 * k, s - 44 * k);
    WithShadow(c, 4 * k, 7 * k, std::max(1, int(6 * k)), 0.55,
               [&](cairo_t* shapeCr) { DrawGem(shapeCr, 1, s / 2, s / 2 + 4 * k, 4.1 * k); });
    DrawGlint(cr, 182 * k, 70 * k, 26 * k, pal::Snow, 0.95, 0.2);
}

// 48 and 64: the same picture with a plain pane (its frost streaks would only blur) and a thicker
// frame, so it keeps its edges at a glance.
void DrawMedium(Canvas& c) {
    const double s = c.w, k = s / 64;
    cairo_t* cr = c.cr;
    Tile(cr, 1.5 * k, 1.5 * k, s - 3 * k, 12 * k, 3 * k);
    RoundRect(cr, 6 * k, 6 * k, s - 12 * k, s - 12 * k, 5 * k);
    SetColor(cr, Mix(pal::Ice, pal::Snow, 0.35));
    cairo_fill_preserve(cr);
    SetColor(cr, pal::IceDeep);
    cairo_set_line_width(cr, 1.5 * k);
    cairo_stroke(cr);
    DrawGem(cr, 1, s / 2, s / 2 + 1 * k, 1.02 * k);
}

// 16 and 32: whole-pixel shapes in flat colours with a one-pixel outline; only the bauble's round
// body is smoothed.
void DrawSmall(Canvas& c) {
    const double s = c.w, k = s / 16;
    cairo_t* cr = c.cr;
    Tile(cr, k / 2, k / 2, s - k, 3 * k, k);
    cairo_rectangle(cr, 2 * k, 2 * k, s - 4 * k, s - 4 * k);
    SetColor(cr, Mix(pal::Ice, pal::Snow, 0.3));
    cairo_fill(cr);
    // The bauble's cap, then its body with a dark outline and one bright spot.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, 7 * k, 2 * k, 2 * k, 2 * k);
    SetColor(cr, pal::GoldDeep);
    cairo_fill(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    const double cx = 8 * k, cy = 9 * k, r = 5 * k - 0.5;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetColor(cr, pal::Red);
    cairo_fill_preserve(cr);
    SetColor(cr, pal::RedDeep);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, std::floor(cx - 2 * k), std::floor(cy - 2 * k), k, k);
    SetColor(cr, pal::Snow);
    cairo_fill(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

} // namespace icon_cpp
} // namespace

void WriteIcons(const std::string& themeDir, const std::string& name) {
    for (int size : kIconSizes) {
        Canvas canvas(size, size);
        if (size <= 32)
            icon_cpp::DrawSmall(canvas);
        else if (size <= 64)
            icon_cpp::DrawMedium(canvas);
        else
            icon_cpp::DrawFull(canvas);
        std::string px = std::to_string(size);
        std::filesystem::path dir = std::filesystem::path(themeDir) / "hicolor" / (px + "x" + px) / "apps";
        std::filesystem::create_directories(dir);
        WritePng(canvas.surface, (dir / (name + ".png")).string());
    }
}

} // namespace assetgen
