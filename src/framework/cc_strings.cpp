/*
 * Cuts, pads, copies, sorts and wraps strings and arrays of them, counting in bytes and keeping no
 * state between calls. Results come back by value, except that the chop, the array copy and the
 * sort change an argument in place. The word wrap is the one part with stages: each input line has
 * its blank pairs halved, is taken apart word by word and is rebuilt into output lines up to the
 * measured width, while one width record travels through all the lines of the call.
 */
#include "framework/cc_strings.h"

#include "platform/render/font.h"

#include <algorithm>

std::string ccFirstString(const std::string& text) {
    return ccFirstStringToSub(text, ",");
}

std::string ccFirstStringToSub(const std::string& text, const std::string& separator) {
    size_t p = text.find(separator);
    return p == std::string::npos ? text : text.substr(0, p);
}

// Cuts at the first separator, not the last: "a,b,c" gives "b,c". Without a separator the answer
// is "", where ccFirstStringToSub gives the whole text.
std::string ccLastStringToSub(const std::string& text, const std::string& separator) {
    size_t p = text.find(separator);
    return p == std::string::npos ? "" : text.substr(p + separator.size());
}

// Called repeatedly, it hands out the pieces one by one; the last piece has no separator after it,
// comes back whole and leaves text empty.
std::string ccFirstStringToSubChop(std::string& text, const std::string& separator) {
    size_t p = text.find(separator);
    if (p == std::string::npos) {
        std::string whole = text;
        text = "";
        return whole;
    }
    std::string first = text.substr(0, p);
    text = text.substr(std::min(p + 1, text.size())); // an empty separator matches even in ""
    return first;
}

// A position below 1 counts as 1 without shortening count, and a count past the end is cut there:
// ("abcdef", 3, 2) gives "cd", ("abc", 0, 2) gives "ab".
std::string ccMid(const std::string& text, int position, int count) {
    if (count < 0) return "";
    int start = std::max(0, position - 1);
    if (start >= int(text.size())) return "";
    return text.substr(size_t(start), size_t(count));
}

std::string ccAddQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

std::string ccPadWithZeros(const std::string& text, int length) {
    return ccPadRightWithChar(text, length, "0");
}

// The padding goes in front, so the text ends up at the right: "7" to length 3 with "0" gives
// "007". A pad of several characters is added whole and may overshoot the length; an empty one
// would loop forever, hence the test.
std::string ccPadRightWithChar(const std::string& text, int length, const std::string& pad) {
    std::string s = text;
    while (!pad.empty() && int(s.size()) < length)
        s = pad + s;
    return s;
}

std::string ccPadWithChar(const std::string& text, int length, const std::string& pad) {
    std::string s = text;
    while (!pad.empty() && int(s.size()) < length)
        s += pad;
    return s;
}

std::string ccIntToStringWithSign(int value) {
    return (value > 0 ? "+" : "") + std::to_string(value);
}

int ccListStringIndex(const TStringArray& list, const std::string& text) {
    auto it = std::find(list.begin(), list.end(), text);
    return it == list.end() ? -1 : int(it - list.begin());
}

// Entries keep their index: first 2, last 3 gives four entries, the first two empty. The target is
// cleared before anything is read, so it must not be the source itself.
int ccCopyStringArray(const TStringArray& source, TStringArray& target, int first, int last) {
    if (last == -1) last = int(source.size()) - 1;
    target.clear();
    for (int i = std::max(0, first); i <= last && i < int(source.size()); ++i) {
        target.resize(size_t(i) + 1);
        target[size_t(i)] = source[size_t(i)];
    }
    return 0;
}

// Both ends are removed: slots 1 to 2 of {a, b, c, d} leave {a, d}. Indices outside the array do
// no harm, and first above last removes nothing.
TStringArray ccRemoveStringArraySlots(const TStringArray& array, int first, int last) {
    TStringArray out;
    for (int i = 0; i < int(array.size()); ++i)
        if (i < first || i > last) out.push_back(array[size_t(i)]);
    return out;
}

int ccSortIntArray(std::vector<int>& array, int ascending) {
    if (ascending) {
        std::sort(array.begin(), array.end());
    } else {
        std::sort(array.begin(), array.end(), std::greater<int>());
    }
    return 0;
}

// A line feed ends a line rather than separating two, so "a\n" is one line and "" is none, while
// "a\n\nb" keeps its empty middle line.
TStringArray ccSplitStringIntoLines(const std::string& text) {
    TStringArray lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        // The carriage return of a CR LF pair is left out. Testing lf > start first keeps lf - 1
        // from wrapping around when the text opens with a line feed.
        size_t end = (lf > start && text[lf - 1] == '\r') ? lf - 1 : lf;
        lines.push_back(text.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

namespace {
namespace cc_strings_cpp {

float MeasureText(const std::string& text, const TTextMeasure* font) {
    return font ? font->StringWidth(text) : float(platform::TextWidth(text));
}

// One pass turning each pair of blanks into one, left to right.
std::string HalveBlankPairs(const std::string& line) {
    // Three blanks become two, not one, since the third has no partner; WrapLine then meets an
    // empty word between them.
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        out += line[i];
        if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ') ++i;
    }
    return out;
}

// The text before the next blank, removed from rest together with that blank.
std::string TakeWord(std::string& rest) {
    size_t blank = rest.find(' ');
    std::string word = rest.substr(0, blank);
    rest = blank == std::string::npos ? "" : rest.substr(blank + 1);
    return word;
}

// The limit in force and the output line from which laterWidth replaces it.
struct TWrapWidth {
    float width;
    float laterWidth;
    int lineNumber;
};

void AppendLine(TStringArray& out, const std::string& line, TWrapWidth& w) {
    out.push_back(line);
    // Switches one line ahead: with lineNumber 3 the width changes once the second line is out, so
    // the third is measured against laterWidth. A lineNumber of 0 never matches.
    if (int(out.size()) == w.lineNumber - 1) w.width = w.laterWidth;
}

void WrapLine(const std::string& input, TStringArray& out, TWrapWidth& w, const TTextMeasure* font,
              float scale) {
    if (input.empty()) {
        AppendLine(out, "", w);
        return;
    }
    std::string rest = HalveBlankPairs(input);
    // The first word is taken unmeasured, so a word wider than the limit gets a line to itself and
    // is not broken.
    std::string current = TakeWord(rest);
    while (!rest.empty()) {
        std::string word = TakeWord(rest);
        // NOTE: a run of three or more blanks leaves an empty word; skip it rather than drop the
        // rest of the line.
        if (word.empty()) continue;
        std::string candidate = current + " " + word;
        // A line exactly as wide as the limit still fits. The limit is read afresh for each word
        // because AppendLine may have changed it.
        if (MeasureText(candidate, font) * scale > w.width) {
            AppendLine(out, current, w);
            current = word;
        } else {
            current = candidate;
        }
    }
    AppendLine(out, current, w);
}

} // namespace cc_strings_cpp
} // namespace

TStringArray ccWordWrapArray(const TStringArray& lines, int width, const TTextMeasure* font, float scale) {
    return ccWordWrapArraySpecial(lines, width, width, 0, font, scale);
}

TStringArray ccWordWrapArraySpecial(const TStringArray& lines, int width, int laterWidth, int lineNumber,
                                    const TTextMeasure* font, float scale) {
    // Shared by all input lines, so lineNumber counts output lines across the whole array.
    cc_strings_cpp::TWrapWidth w{float(width), float(laterWidth), lineNumber};
    TStringArray out;
    for (const std::string& line : lines)
        cc_strings_cpp::WrapLine(line, out, w, font, scale);
    return out;
}
