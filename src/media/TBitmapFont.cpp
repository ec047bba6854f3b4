// Loading the bitmap font's descriptor and measuring text with it (drawing: TBitmapFontDraw.cpp).
#include "media/TBitmapFont.h"

#include "framework/cc_files.h"
#include "framework/cc_images.h"
#include "framework/cc_timing.h"
#include "framework/core_services.h"
#include "platform/system/text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

// When 1, Create derives DrawOffsetY from the loaded glyphs.
int TBitmapFont::AutoCalcDrawOffsetY = 0;
// When 1, StringHeight returns the lowest glyph edge instead of an average, and
// UseBuggedStringHeight has no effect.
int TBitmapFont::UseStringHeightAccurate = 0;
int TBitmapFont::UseBuggedStringHeight = 1;

namespace {
namespace bitmap_font_cpp {

// The number written in text: blanks skipped, an optional sign, digits and a fraction; reading
// stops at the first other character; nothing readable gives 0.
double ReadNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    while (i < text.size() && std::isdigit((unsigned char)text[i]))
        ++i;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && std::isdigit((unsigned char)text[i]))
        ++i;
    // Cutting the number out first keeps strtod from reading exponents or words: "1e5" gives 1. A
    // lone sign or dot converts to 0.
    std::string number = text.substr(start, i - start);
    return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

// The value of the first occurrence of key in line, read from the count characters after it;
// 0 when the key is absent.
double KeyValue(const std::string& line, const std::string& key, size_t count) {
    size_t at = line.find(key);
    if (at == std::string::npos) return 0.0;
    // The count is a hard limit on the characters read, sign and point included: "1024" read with
    // a count of 3 gives 102.
    return ReadNumber(line.substr(at + key.size(), count));
}

bool Begins(const std::string& line, const std::string& start) {
    return line.compare(0, start.size(), start) == 0;
}

// Lines end at LF; one CR before it is dropped. Text after the last LF is a line of its own.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A final LF adds no empty line, because start then equals the size: "a\r\nb\n" gives "a" and
    // "b".
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace bitmap_font_cpp
} // namespace

std::u32string TBitmapFont::Codes(const std::string& text) {
    std::u32string codes;
    codes.reserve(text.size());
    // Each byte becomes one code, with no UTF-8 decoding. The unsigned type keeps bytes above 127
    // in 128 to 255; a negative char would turn into a huge code.
    for (unsigned char c : text)
        codes.push_back(c);
    return codes;
}

TBitmapFont::TBitmapFont()
    : ID(406), width(406), height(406), xAdvance(406), xOffset(406), yOffset(406), xPos(406), yPos(406) {
    ScaleFactor = 0.0;
}

TBitmapFontPtr TBitmapFont::Create(const std::string& basePath, int flags, int yAdjust) {
    auto font = std::make_shared<TBitmapFont>();
    // The page needs its handle at the top-left; the platform's own setting is put back after.
    bool autoMid = platform::AutoMidHandleOn();
    platform::AutoMidHandle(false);
    font->Image = ccLoadBitmap(basePath + ".png", flags);
    platform::AutoMidHandle(autoMid);
    font->NumChars = 0;
    font->NumExtraChars = 0;
    platform::StreamRef stream = ccLoadFile(basePath + ".fnt");
    std::string bytes = stream->ReadAll();
    stream->Close();
    font->ReadDescriptor(bytes, yAdjust);
    // Has to follow ReadDescriptor, which fills the offset it is computed from.
    if (AutoCalcDrawOffsetY == 1) font->CalcDrawOffsetY();
    return font;
}

void TBitmapFont::ReadDescriptor(const std::string& bytes, int yAdjust) {
    std::vector<std::string> lines = bitmap_font_cpp::SplitLines(bytes);
    size_t next = 0;
    auto more = [&] { return next < lines.size(); };
    // Past the last line this gives an empty string, so a short descriptor leaves zeros instead of
    // reading outside the vector.
    auto take = [&] { return more() ? lines[next++] : std::string(); };

    std::string first = take();
    // The test ignores case but the key does not: "SCALEF=2" is taken as a scale line, yet matches
    // neither spelling and gives scale 0.
    if (platform::Upper(first.substr(0, 6)) == "SCALEF") {
        if (first.find("scaleF=") != std::string::npos) {
            // Four characters hold a value such as 0.75; 0.125 would be read as 0.12.
            ScaleFactor = bitmap_font_cpp::KeyValue(first, "scaleF=", 4);
        } else {
            ScaleFactor = bitmap_font_cpp::KeyValue(first, "ScaleF=", 4); // 0 without the key
        }
    } else {
        ScaleFactor = 1.0; // the first line is not read
    }
    std::string line = take();
    // The first line is always used up. If it was a scale line, "info" may come here and is passed
    // over; if it was "info" itself, this line already carries the texture size.
    if (bitmap_font_cpp::Begins(line, "info")) line = take();
    TextureW = bitmap_font_cpp::KeyValue(line, "scaleW=", 4);
    TextureH = bitmap_font_cpp::KeyValue(line, "scaleH=", 4);
    if (!more()) return;
    line = take();
    if (bitmap_font_cpp::Begins(line, "page")) {
        if (!more()) return;
        line = take();
    }
    if (bitmap_font_cpp::Begins(line, "chars")) {
        if (!more()) return;
        line = take();
    }
    // Everything up to the first "kerning" line goes to ReadGlyph, which ignores lines without a
    // positive id, blank ones included.
    while (!bitmap_font_cpp::Begins(line, "kerning")) {
        ReadGlyph(line, yAdjust);
        if (!more()) break;
        line = take();
    }
}

void TBitmapFont::ReadGlyph(const std::string& line, int yAdjust) {
    double code = bitmap_font_cpp::KeyValue(line, "id=", 5);
    if (code <= 0) return;
    int slot = int(code);
    // Codes up to 255 are their own slot. Higher ones get slots from 256 on in the order they are
    // read, so the first is 256 and the second 257, and ID keeps the code for FindChar.
    if (code > 255) {
        ++NumExtraChars;
        slot = 255 + NumExtraChars;
        // Slots grow by one at a time and the arrays by 100, so a single expansion is enough.
        if (slot >= ArraySize) ExpandArrays();
    }
    ++NumChars;
    ID[slot] = int(code);
    xPos[slot] = bitmap_font_cpp::KeyValue(line, "x=", 4);
    yPos[slot] = bitmap_font_cpp::KeyValue(line, "y=", 4);
    width[slot] = bitmap_font_cpp::KeyValue(line, "width=", 3);
    height[slot] = bitmap_font_cpp::KeyValue(line, "height=", 3);
    xOffset[slot] = bitmap_font_cpp::KeyValue(line, "xoffset=", 3);
    // yAdjust is added to each glyph, which shifts the whole font vertically and also enters
    // DrawOffsetY and StringHeightAccurate.
    yOffset[slot] = bitmap_font_cpp::KeyValue(line, "yoffset=", 3) + yAdjust;
    xAdvance[slot] = bitmap_font_cpp::KeyValue(line, "xadvance=", 3);
}

int TBitmapFont::ExpandArrays() {
    ArraySize += 100;
    ID.resize(size_t(ArraySize));
    // The metric arrays share one slot index, so they must all grow together with ID; existing
    // entries are kept.
    for (auto* array : {&width, &height, &xAdvance, &xOffset, &yOffset, &xPos, &yPos})
        array->resize(size_t(ArraySize));
    return 0;
}

int TBitmapFont::FindChar(char32_t code) const {
    for (int slot = 256; slot <= 255 + NumExtraChars; ++slot)
        if (ID[size_t(slot)] == int(code)) return slot;
    // Slot 0 stands for an unknown code. ReadGlyph never fills it, since it drops code 0, so an
    // unknown character adds no advance of its own, only CharGap.
    return 0;
}

int TBitmapFont::Slot(char32_t code) const {
    return code <= 255 ? int(code) : FindChar(code);
}

int TBitmapFont::CalcDrawOffsetY() {
    // Slot 65 is the letter A. With its yOffset at 12 the result is -12, which cancels A's own
    // offset in StringHeightAccurate.
    DrawOffsetY = -int(yOffset[65]);
    return 0;
}

float TBitmapFont::CalcReducedScale(const std::string& text, int maxWidth) const {
    double w = StringWidth(Codes(text));
    // Only ever shrinks: text 200 wide with maxWidth 100 gives 0.5, while text that fits gives 1.
    return w <= maxWidth ? 1.0f : float(maxWidth / w);
}

int TBitmapFont::CalcVRAM() const {
    return ccPow2Size(platform::ImageWidth(Image)) * ccPow2Size(platform::ImageHeight(Image)) * 4;
}

int TBitmapFont::ClearCurvature() {
    CurvatureWidth = 0;
    CurvatureHeight = 0;
    return 0;
}

int TBitmapFont::SetCurvature(float curveWidth, float curveHeight) {
    CurvatureWidth = curveWidth;
    CurvatureHeight = curveHeight;
    return 0;
}

int TBitmapFont::Kill() {
    // Only the image is released; the glyph metrics stay, so text can still be measured.
    Image = nullptr;
    return 0;
}

int TBitmapFont::Precache() {
    if (Image) ccCreateFrames(Image);
    return 0;
}

int TBitmapFont::ResetHandle() {
    ChangeHandle = 0;
    HandleX = HandleY = 0;
    if (Image) platform::SetImageHandle(Image, 0, 0);
    return 0;
}

double TBitmapFont::StringWidth(const std::u32string& text) const {
    double sum = 0;
    for (char32_t c : text)
        sum += xAdvance[size_t(Slot(c))] + CharGap;
    // Takes off the gap after the last character: advances 10 and 12 with a gap of 2 give 24
    // before scaling. Empty text stays at 0.
    if (sum > 0) sum -= CharGap;
    return sum * ScaleFactor;
}

float TBitmapFont::StringWidth(const std::string& text) const {
    return float(StringWidth(Codes(text)));
}

double TBitmapFont::StringHeight(const std::u32string& text) const {
    if (UseStringHeightAccurate == 1) return StringHeightAccurate(text);
    double sum = 0;
    int count = 0;
    for (char32_t c : text) {
        double h = height[size_t(Slot(c))];
        // Glyphs without height stay out of both the sum and the count, so they do not pull the
        // average down.
        if (h > 0) {
            sum += h;
            ++count;
        }
    }
    // The average is divided by one less than the glyphs counted (an old habit the fonts' line
    // heights are tuned to); with fewer than two glyphs that would divide by zero.
    int divisor = (UseBuggedStringHeight == 1 && count >= 2) ? count - 1 : count;
    // With UseBuggedStringHeight at 1, heights 20, 22 and 24 give 66 / 2 = 33 before scaling;
    // otherwise 66 / 3 = 22.
    return divisor == 0 ? 0.0 : sum / divisor * ScaleFactor;
}

float TBitmapFont::StringHeight(const std::string& text) const {
    return float(StringHeight(Codes(text)));
}

double TBitmapFont::StringHeightAccurate(const std::u32string& text) const {
    double most = 0;
    for (char32_t c : text) {
        size_t s = size_t(Slot(c));
        // Measures from the line's top to the glyph's lower edge: offset -12, height 20 and
        // yOffset 15 give 23. Starting from 0, the result is never negative before scaling.
        most = std::max(most, DrawOffsetY + height[s] + yOffset[s]);
    }
    return most * ScaleFactor;
}

double TBitmapFont::StringHeightVertical(const std::u32string& text) const {
    double sum = 0;
    for (char32_t c : text) {
        size_t s = size_t(Slot(c));
        // A space counts as three quarters of its advance rather than its glyph height. No CharGap
        // is added between stacked characters.
        sum += c == 32 ? 0.75 * xAdvance[s] : height[s];
    }
    return sum * ScaleFactor;
}

std::string TBitmapFont::TruncateString(const std::string& text, int maxWidth) const {
    size_t n = 0;
    // StringWidth is already scaled and the limit is scaled too, so maxWidth is in unscaled font
    // units here, unlike in CalcReducedScale: at scale 0.5 a maxWidth of 100 allows 50. The prefix
    // grows byte by byte and stops at the first one that is too wide.
    while (n < text.size() && StringWidth(Codes(text.substr(0, n + 1))) <= maxWidth * ScaleFactor)
        ++n;
    return text.substr(0, n);
}
