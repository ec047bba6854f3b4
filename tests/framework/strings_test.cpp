// String helpers and the word wrap, measured by a fixed 10 pixels per character.
#include "framework/cc_strings.h"

#include <gtest/gtest.h>

namespace strings_test_cpp {

// Checks the string helpers by example: cutting at separators, padding, array handling, splitting
// into lines and word wrap. The wrap functions take their font as a TTextMeasure, so this one
// replaces real glyph widths with 10 pixels per character, blanks included, and expected line
// breaks can be worked out by counting: "aaa bbb" is 7 characters, 70 pixels.
class TenPixelFont : public TTextMeasure {
public:
    float StringWidth(const std::string& text) const override { return 10.0f * float(text.size()); }
};

TEST(Strings, Separators) {
    EXPECT_EQ(ccFirstString("a,b,c"), "a");
    // Without the separator the whole text counts as the first part and the last part is empty.
    EXPECT_EQ(ccFirstStringToSub("abc", "::"), "abc");
    EXPECT_EQ(ccLastStringToSub("abc", "::"), "");
    // The cut is at the first separator, so later ones stay in the remainder.
    EXPECT_EQ(ccLastStringToSub("a::b::c", "::"), "b::c");
    std::string text = "key::rest";
    EXPECT_EQ(ccFirstStringToSubChop(text, "::"), "key");
    EXPECT_EQ(text, ":rest"); // only the separator's first character goes
    // With no separator found, the whole text is returned and the variable is left empty.
    text = "whole";
    EXPECT_EQ(ccFirstStringToSubChop(text, ","), "whole");
    EXPECT_EQ(text, "");
    EXPECT_EQ(ccFirstStringToSubChop(text, ""), ""); // nothing left to chop
    EXPECT_EQ(text, "");
}

TEST(Strings, MidPadAndSign) {
    // Positions count from 1. A length past the end is cut short, and a negative length or a start
    // past the end gives an empty string.
    EXPECT_EQ(ccMid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(ccMid("abc", 2, 10), "bc");
    EXPECT_EQ(ccMid("abc", 1, -1), "");
    EXPECT_EQ(ccMid("abc", 7, 2), "");
    EXPECT_EQ(ccAddQuotes("x"), "\"x\"");
    EXPECT_EQ(ccPadWithZeros("7", 3), "007");
    EXPECT_EQ(ccPadWithZeros("1234", 3), "1234");
    // The filling goes in front and is added whole until the length is reached, so it can
    // overshoot: "7", "ab7" is still under 4, "abab7" has 5.
    EXPECT_EQ(ccPadRightWithChar("7", 4, "ab"), "abab7");
    EXPECT_EQ(ccPadWithChar("7", 3, "-"), "7--");
    EXPECT_EQ(ccIntToStringWithSign(5), "+5");
    EXPECT_EQ(ccIntToStringWithSign(0), "0");
    EXPECT_EQ(ccIntToStringWithSign(-5), "-5");
}

TEST(Strings, Arrays) {
    TStringArray five = {"0", "1", "2", "3", "4"};
    EXPECT_EQ(ccRemoveStringArraySlots(five, 1, 2), (TStringArray{"0", "3", "4"}));
    TStringArray target = {"old"};
    // Copied entries keep their index, so slots 0 and 1 come out blank and nothing of the old
    // content remains; the -1 takes everything up to the last entry.
    ccCopyStringArray({"a", "b", "c", "d"}, target, 2, -1);
    EXPECT_EQ(target, (TStringArray{"", "", "c", "d"}));
    ccCopyStringArray({"a", "b"}, target, 1, 0);
    EXPECT_TRUE(target.empty());
    EXPECT_EQ(ccListStringIndex({"x", "y"}, "y"), 1);
    EXPECT_EQ(ccListStringIndex({"x", "y"}, "z"), -1);
    std::vector<int> ints = {3, 1, 2};
    // With 0 as the second argument the order is descending.
    ccSortIntArray(ints, 0);
    EXPECT_EQ(ints, (std::vector<int>{3, 2, 1}));
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2);
    std::vector<std::shared_ptr<int>> objects = {nullptr, a, nullptr, b};
    EXPECT_EQ(ccListIndex(objects, b), 1); // nulls are not counted
}

TEST(Strings, SplitIntoLines) {
    EXPECT_TRUE(ccSplitStringIntoLines("").empty());
    // A line break at the very end opens no extra empty line, while one in the middle does. A
    // carriage return counts as part of a break only before a newline.
    EXPECT_EQ(ccSplitStringIntoLines("a\r\nb\r\n"), (TStringArray{"a", "b"}));
    EXPECT_EQ(ccSplitStringIntoLines("a\nb\n"), (TStringArray{"a", "b"}));
    EXPECT_EQ(ccSplitStringIntoLines("a\n\nb"), (TStringArray{"a", "", "b"}));
    EXPECT_EQ(ccSplitStringIntoLines("a\rb"), (TStringArray{"a\rb"}));
}

TEST(Strings, WordWrap) {
    TenPixelFont font;
    struct Case {
        TStringArray in;
        int width;
        TStringArray out;
    } cases[] = {
        {{"aaa bbb ccc"}, 70, {"aaa bbb", "ccc"}},    // exactly the width fits
        {{"aaa bbb ccc"}, 69, {"aaa", "bbb", "ccc"}}, // one pixel less does not
        {{"aaa  bbb"}, 200, {"aaa bbb"}},             // two blanks wrap like one
        {{"aaa   bbb ccc"}, 200, {"aaa bbb ccc"}},    // three blanks lose nothing
        {{"aaa     bbb"}, 200, {"aaa bbb"}},          // nor five
        {{"first", "", "third"}, 200, {"first", "", "third"}},
        {{"enormousword x"}, 50, {"enormousword", "x"}}, // never split, sticks out
        {{"aaa "}, 200, {"aaa"}},                        // trailing blanks vanish
    };
    for (const auto& c : cases)
        EXPECT_EQ(ccWordWrapArray(c.in, c.width, &font, 1.0f), c.out) << c.in[0];
    // At scale 2 the seven characters measure 140 pixels, over the 100 allowed, while "aaa" alone
    // takes 60.
    EXPECT_EQ(ccWordWrapArray({"aaa bbb"}, 100, &font, 2.0f), (TStringArray{"aaa", "bbb"})); // scaled measure
}

TEST(Strings, WordWrapSpecialNarrowsLaterLines) {
    TenPixelFont font;
    TStringArray in = {"aaa bbb ccc ddd"};
    // "ccc ddd" needs 70 pixels. With 2 as the fourth argument the second line is already narrowed
    // and has to split; with 1 it still has the full 70.
    EXPECT_EQ(ccWordWrapArraySpecial(in, 70, 30, 2, &font, 1.0f), (TStringArray{"aaa bbb", "ccc", "ddd"}));
    EXPECT_EQ(ccWordWrapArraySpecial(in, 70, 30, 1, &font, 1.0f), (TStringArray{"aaa bbb", "ccc ddd"}));
}

} // namespace strings_test_cpp
