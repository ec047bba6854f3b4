/*
 * Judges screenshots of a game drawn as a scaled 800x600 picture. Letterbox works out where that
 * picture lies in a window or screen area, and ScreenPoint, CheckLetterbox and PictureIn start
 * from its answer, so clicks, checks and sampling agree on one rectangle. Lit and Black turn
 * single pixels into yes or no for the counting functions. Where the desktop behind a window is
 * not black, ChangedPixels first reduces the shot to black and white, which LitBlock can then
 * measure. The functions share no state.
 */
#include "screen_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace desktop {
namespace screen_picture_cpp {

// One channel above 16 is enough. A pixel whose brightest channel is 5 to 16 is neither lit nor
// black, so faint noise fails the band check without counting as picture. Coordinates are not
// checked here; callers keep them inside the shot.
bool Lit(const platform::TPixmap& shot, int x, int y) {
    const uint8_t* p = shot.At(x, y);
    return p[0] > 16 || p[1] > 16 || p[2] > 16;
}

// "Black" leaves room for nothing but black: the bands are cleared, not drawn.
bool Black(const platform::TPixmap& shot, int x, int y) {
    const uint8_t* p = shot.At(x, y);
    return p[0] <= 4 && p[1] <= 4 && p[2] <= 4;
}

// The per-user folder below the run folder (XDG_DATA_HOME is its home/).

} // namespace screen_picture_cpp

using screen_picture_cpp::Black;
using screen_picture_cpp::Lit;

// Shared edges count as inside: a rectangle lies within itself.
bool Within(const TRect& inner, const TRect& outer) {
    return inner.w > 0 && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

std::string Describe(const TRect& rect) {
    return std::to_string(rect.w) + "x" + std::to_string(rect.h) + " at (" + std::to_string(rect.x) + "," +
           std::to_string(rect.y) + ")";
}

TRect Letterbox(const TRect& area) {
    // The larger scale that fits both ways, as whole pixels: 800 x 600 times the smaller ratio.
    if (area.w * 600 <= area.h * 800) {
        // The width is the limit: an area of 540x720 gives a height of 405, with 157 rows above
        // and 158 below, since the halved remainder rounds down. An area of exactly 4:3 also comes
        // here and gets no bands.
        const int h = area.w * 600 / 800;
        return {area.x, area.y + (area.h - h) / 2, area.w, h};
    }
    // The height is the limit: 960x540 gives a width of 720, starting 120 pixels in.
    const int w = area.h * 800 / 600;
    return {area.x + (area.w - w) / 2, area.y, w, area.h};
}

// Multiplies before dividing, so that whole numbers lose less than a pixel. In an area of 960x540
// at (0,0), the logical point (593, 551) becomes (120 + 533, 495) = (653, 495).
TScreenPoint ScreenPoint(const TRect& area, int logicalX, int logicalY) {
    const TRect picture = Letterbox(area);
    return {picture.x + logicalX * picture.w / 800, picture.y + logicalY * picture.h / 600};
}

TCoverage CheckLetterbox(const platform::PixmapRef& shot, const TRect& area) {
    TCoverage result;
    if (!shot) {
        result.detail = "no screenshot";
        return result;
    }
    // A window a window manager made larger than the screen (metacity rounding a size up to the
    // size hints' steps) is no picture on it, and its pixels lie outside the screenshot.
    if (area.x < 0 || area.y < 0 || area.x + area.w > shot->width || area.y + area.h > shot->height) {
        // Both flags are still false here, so a caller waiting for a good picture keeps waiting.
        result.detail = "the area " + Describe(area) + " does not lie on the screen";
        return result;
    }
    const TRect picture = Letterbox(area);
    std::ostringstream detail;
    // The bands: every pixel of the area outside the picture (one pixel of slack for rounding).
    int notBlack = 0, bandPixels = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const bool inPicture = x >= picture.x - 1 && x <= picture.x + picture.w && y >= picture.y - 1 &&
                                   y <= picture.y + picture.h;
            if (inPicture) continue;
            ++bandPixels;
            if (!Black(*shot, x, y)) ++notBlack;
        }
    // An area the picture fills completely has no band pixels and passes.
    result.bandsBlack = notBlack == 0;
    detail << notBlack << " of " << bandPixels << " pixels beside the picture are not black";
    // The picture's edges, one pixel inside: most of each line lit.
    auto litShare = [&](int x0, int y0, int dx, int dy, int n) {
        int lit = 0;
        for (int i = 0; i < n; ++i)
            lit += Lit(*shot, x0 + dx * i, y0 + dy * i) ? 1 : 0;
        // An empty area makes n zero and the share not a number, which fails every comparison with
        // 0.5, so the picture does not count as filled.
        return double(lit) / double(n);
    };
    // All four lines are needed: a picture left at a smaller size in one corner of the area can
    // light two of them but leaves the opposite ones dark.
    const double left = litShare(picture.x + 1, picture.y, 0, 1, picture.h);
    const double right = litShare(picture.x + picture.w - 2, picture.y, 0, 1, picture.h);
    const double top = litShare(picture.x, picture.y + 1, 1, 0, picture.w);
    const double bottom = litShare(picture.x, picture.y + picture.h - 2, 1, 0, picture.w);
    result.pictureFilled = left > 0.5 && right > 0.5 && top > 0.5 && bottom > 0.5;
    detail << "; the picture " << Describe(picture)
           << " has its edges lit (left, right, top, bottom): " << left << ", " << right << ", " << top
           << ", " << bottom;
    result.detail = detail.str();
    return result;
}

platform::PixmapRef PictureIn(const platform::PixmapRef& shot, const TRect& area) {
    const TRect picture = Letterbox(area);
    if (!shot || picture.w <= 0 || picture.h <= 0) return nullptr;
    platform::PixmapRef logical = platform::CreatePixmap(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            // The middle of logical pixel x, (x + 0.5) * w / 800, in whole numbers. For a width of
            // 720, x = 0 reads column 0 and x = 799 reads column 719. The clamp repeats the shot's
            // border pixels where the area reaches past it.
            const int sx = std::clamp(picture.x + (2 * x + 1) * picture.w / 1600, 0, shot->width - 1);
            const int sy = std::clamp(picture.y + (2 * y + 1) * picture.h / 1200, 0, shot->height - 1);
            std::memcpy(logical->At(x, y), shot->At(sx, sy), 4);
        }
    logical->Changed();
    return logical;
}

double ImageShownAt(const platform::PixmapRef& picture, const platform::PixmapRef& image, int x, int y) {
    if (!picture || !image) return 0;
    int opaque = 0, shown = 0;
    for (int iy = 0; iy < image->height; ++iy)
        for (int ix = 0; ix < image->width; ++ix) {
            const uint8_t* want = image->At(ix, iy);
            if (want[3] != 255) continue;
            // Counted before the bounds check, so an image half outside the picture scores at most
            // 0.5.
            ++opaque;
            const int px = x + ix, py = y + iy;
            if (px < 0 || py < 0 || px >= picture->width || py >= picture->height) continue;
            const uint8_t* got = picture->At(px, py);
            bool near = true;
            for (int c = 0; c < 3; ++c)
                near = near && std::abs(int(got[c]) - int(want[c])) <= 12;
            shown += near ? 1 : 0;
        }
    return opaque ? double(shown) / double(opaque) : 0;
}

TRect LitBlock(const platform::PixmapRef& shot) {
    if (!shot) return {};
    std::vector<int> rows(size_t(shot->height), 0), columns(size_t(shot->width), 0);
    for (int y = 0; y < shot->height; ++y)
        for (int x = 0; x < shot->width; ++x)
            if (Lit(*shot, x, y)) {
                ++rows[size_t(y)];
                ++columns[size_t(x)];
            }
    // A window's picture lights most of its lines; a pointer or a title's text a few pixels.
    int x0 = -1, x1 = -1, y0 = -1, y1 = -1;
    // The limits are half of 600 rows and half of 800 columns, and do not scale: a block under 400
    // wide or 300 high is not found. Only the first and last passing lines matter, so dark lines
    // between them stay inside the block.
    for (int x = 0; x < shot->width; ++x)
        if (columns[size_t(x)] >= 300) {
            if (x0 < 0) x0 = x;
            x1 = x;
        }
    for (int y = 0; y < shot->height; ++y)
        if (rows[size_t(y)] >= 400) {
            if (y0 < 0) y0 = y;
            y1 = y;
        }
    if (x0 < 0 || y0 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The rectangle is clipped to the shot, and a missing shot counts as 0.
int LitPixels(const platform::PixmapRef& shot, const TRect& rect) {
    int lit = 0;
    for (int y = std::max(rect.y, 0); shot && y < std::min(rect.y + rect.h, shot->height); ++y)
        for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.w, shot->width); ++x)
            lit += Lit(*shot, x, y) ? 1 : 0;
    return lit;
}

namespace screen_picture_cpp {

// The desktop's pixel darkened by the same factor in every channel, within rounding, as a shadow
// laid over it darkens it (the same pixel is a shade too).
bool Shade(const uint8_t* pixel, const uint8_t* desktop) {
    // The brightest channel gives the factor because rounding disturbs it least.
    int brightest = 0;
    for (int c = 1; c < 3; ++c)
        if (desktop[c] > desktop[brightest]) brightest = c;
    // On a nearly black desktop a ratio would be mostly rounding error, so a fixed margin is used.
    if (desktop[brightest] < 16)
        return pixel[0] <= desktop[0] + 3 && pixel[1] <= desktop[1] + 3 && pixel[2] <= desktop[2] + 3;
    // Desktop (200, 100, 50) under pixel (100, 50, 25) gives 0.5 and is a shade; pixel (100, 100,
    // 25) is not, its second channel being 50 off. A fully black pixel gives 0 and passes as a
    // shade over any desktop.
    const double factor = double(pixel[brightest]) / desktop[brightest];
    if (factor > 1.0) return false;
    for (int c = 0; c < 3; ++c)
        if (std::abs(pixel[c] - desktop[c] * factor) > 3.0) return false;
    return true;
}

} // namespace screen_picture_cpp

platform::PixmapRef ChangedPixels(const platform::PixmapRef& shot, const platform::PixmapRef& desktop) {
    // Pixels are compared place by place, so both shots need the same size. LitBlock turns the
    // null result into an empty rectangle.
    if (!shot || !desktop || shot->width != desktop->width || shot->height != desktop->height) return nullptr;
    platform::PixmapRef changed = platform::CreatePixmap(shot->width, shot->height);
    for (int y = 0; y < shot->height; ++y)
        for (int x = 0; x < shot->width; ++x) {
            const uint8_t value = screen_picture_cpp::Shade(shot->At(x, y), desktop->At(x, y)) ? 0 : 255;
            uint8_t* p = changed->At(x, y);
            p[0] = p[1] = p[2] = value;
            p[3] = 255;
        }
    changed->Changed();
    return changed;
}

double UniformShare(const platform::PixmapRef& shot, const TRect& rect) {
    if (!shot) return 0;
    // The rectangle is not clipped here, so it must lie inside the shot.
    const uint8_t* middle = shot->At(rect.x + rect.w / 2, rect.y + rect.h / 2);
    long same = 0, count = 0;
    // Every eighth pixel both ways is sampled, and a sample must match the middle colour exactly.
    for (int y = rect.y; y < rect.y + rect.h; y += 8)
        for (int x = rect.x; x < rect.x + rect.w; x += 8, ++count)
            same += std::memcmp(shot->At(x, y), middle, 3) == 0 ? 1 : 0;
    return count ? double(same) / double(count) : 0;
}

} // namespace desktop
