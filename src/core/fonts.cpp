#include "core/fonts.h"

#include "framework/cc_errors.h"
#include "platform/system/files.h"

platform::ImageFontRef MainFont;
platform::ImageFontRef UIFont;
platform::ImageFontRef LevelEndFont;
platform::ImageFontRef MapFont;
platform::ImageFontRef MainFontSmall;

namespace {
namespace fonts_cpp {

// A font the game cannot do without: a missing or damaged file is fatal like any other asset.
platform::ImageFontRef LoadGameFont(const std::string& file, int pixelSize) {
    constexpr int kStyle = 6; // smooth (filtered, mip-mapped) glyphs
    platform::ImageFontRef font = platform::LoadImageFont(file, pixelSize, kStyle);
    if (!font) ccRunTimeError("Error loading file " + platform::ShownPath(file), 1, END_DATA_DAMAGED);
    return font;
}

} // namespace fonts_cpp
} // namespace

void LoadGameFonts(const std::string& folder) {
    const std::string file = folder + "card.ttf";
    MainFont = fonts_cpp::LoadGameFont(file, 60);
    UIFont = fonts_cpp::LoadGameFont(file, 30);
    LevelEndFont = fonts_cpp::LoadGameFont(file, 31);
    MapFont = fonts_cpp::LoadGameFont(file, 48);
    MainFontSmall = fonts_cpp::LoadGameFont(file, 25);
}
