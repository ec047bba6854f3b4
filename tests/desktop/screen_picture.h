// The game's picture as a screenshot of the X screen shows it: where the logical 800x600 picture
// lies letterboxed in an area, whether it fills it with black bands, and the lit blocks of a screen.
#pragma once

#include "platform/render/TPixmap.h"

#include <string>

namespace desktop {

// A rectangle of the screen, in pixels.
struct TRect {
    int x = 0, y = 0, w = 0, h = 0;
};
std::string Describe(const TRect& rect);
// Whether the one rectangle, not empty, lies wholly within the other.
bool Within(const TRect& inner, const TRect& outer);

// Where the logical 800x600 picture lies when scaled to fit and centred in a rectangle.
TRect Letterbox(const TRect& area);
// A logical point of the picture as a point of the screen.
struct TScreenPoint {
    int x = 0, y = 0;
};
TScreenPoint ScreenPoint(const TRect& area, int logicalX, int logicalY);

// The screen as a screenshot shows it around the game.
struct TCoverage {
    bool bandsBlack = false;    // everything of the area beside the picture is black
    bool pictureFilled = false; // the picture's four edge lines are lit: it reaches its full size
    std::string detail;
};
TCoverage CheckLetterbox(const platform::PixmapRef& shot, const TRect& area);
// The logical 800x600 picture as the screen shows it letterboxed in the area, sampled back to its
// own size (each pixel from the middle of its place on the screen).
platform::PixmapRef PictureIn(const platform::PixmapRef& shot, const TRect& area);
// The share of an image's opaque pixels that the picture shows, each within 12 of every channel,
// with the image's top left corner at (x, y): 1 where the image is drawn there whatever passes
// under its translucent edge; pixels outside the picture count as not shown.
// The share of the rectangle's pixels of its middle pixel's colour: a locker covers the screen
// with one colour (i3lock's grey, swaylock's white) until a key is typed.
double UniformShare(const platform::PixmapRef& shot, const TRect& rect);
double ImageShownAt(const platform::PixmapRef& picture, const platform::PixmapRef& image, int x, int y);
// The rectangle of lit pixels on a black screen: rows and columns with many lit pixels, so that a
// pointer or a window's title text does not count.
TRect LitBlock(const platform::PixmapRef& shot);
int LitPixels(const platform::PixmapRef& shot, const TRect& rect);
// The screenshot with every pixel that differs from the desktop's own screenshot by more than a
// shade lit, and the rest black: a window's picture on a desktop that is not black, without the
// shadow around it, ready for LitBlock.
platform::PixmapRef ChangedPixels(const platform::PixmapRef& shot, const platform::PixmapRef& desktop);

} // namespace desktop
