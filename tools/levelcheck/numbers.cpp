#include "numbers.h"

#include <algorithm>
#include <charconv>

namespace levelcheck {

bool PlainInteger(std::string_view text) {
    std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ReadNumber(std::string_view text, int low, int high, int& value) {
    int number = 0;
    if (!PlainInteger(text)) return false;
    // from_chars refuses a number past the int range instead of wrapping it.
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc()) return false;
    if (number < low || number > high) return false;
    value = number;
    return true;
}

} // namespace levelcheck
