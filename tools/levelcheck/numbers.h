// The one reader of every number the checker takes from a level file, a file name or its command
// line: a plain integer inside the bounds its value must keep. A number past the int range is then
// one more value out of its range, never a throw or a wrapped value.
#pragma once

#include <string_view>

namespace levelcheck {

// An optional minus sign and at least one digit, and nothing else.
bool PlainInteger(std::string_view text);
// The plain integer of text when it lies from low to high; false for any other text.
bool ReadNumber(std::string_view text, int low, int high, int& value);

} // namespace levelcheck
