// SDL keycodes to Windows virtual-key codes: letters and digits by the character they type (so
// other keyboard layouts give the key the player sees), everything else by its scancode.
#include "platform/window/keymap.h"

#include <SDL.h>

#include <utility>

namespace platform {

namespace {
namespace keymap_cpp {

// The keys that type no letter or digit, by scancode: the virtual-key code of each.
constexpr std::pair<int, int> SCANCODE_KEYS[] = {
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_CLEAR, 12},
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_RSHIFT, 161},
    {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_RCTRL, 163},
    {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
};

} // namespace keymap_cpp
} // namespace

// The typed character is tried before the position, so a key whose scancode is
// SDL_SCANCODE_SEMICOLON but which types 'm' gives 77, not the table's 186. The scancode steps
// below don't overlap, so their order among themselves changes nothing.
int VirtualKeyFromSDL(int keycode, int scancode) {
    // SDL's letter keycodes are lower case and the virtual-key codes upper case: 'a' (97) becomes
    // 65.
    if (keycode >= 'a' && keycode <= 'z') return keycode - 'a' + 'A';
    if (keycode >= '0' && keycode <= '9') return keycode;
    for (const auto& [code, key] : keymap_cpp::SCANCODE_KEYS)
        if (code == scancode) return key;
    // F1 gives 112 and F12 gives 123. SDL's scancodes for F13 and up don't follow on from F12, so
    // those keys fall through to 0.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return 112 + (scancode - SDL_SCANCODE_F1);
    // Keypad 1 to 9 give 97 to 105. SDL numbers keypad 0 after 9, so it has its own row in the
    // table.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return 97 + (scancode - SDL_SCANCODE_KP_1);
    // Reached when the layout's digit row types something else: a French '&' on SDL_SCANCODE_1
    // still gives '1'. Zero comes after 9 in SDL's order, hence its own line.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    // For layouts whose letters lie outside a to z, such as Cyrillic, the key's position picks the
    // Latin letter.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    return 0;
}

// SDL answers an unrecognised name with its unknown code, 0, which matches nothing above, so one
// good name is enough and two bad ones give 0.
int VirtualKeyFromSDLNames(const char* keyName, const char* scancodeName) {
    return VirtualKeyFromSDL(SDL_GetKeyFromName(keyName), SDL_GetScancodeFromName(scancodeName));
}

// These four virtual-key codes equal their ASCII control characters, so the code is returned
// unchanged; keypad Enter also arrives as 13.
int ControlCharForVirtualKey(int vk) {
    switch (vk) {
    case 8:
    case 9:
    case 13:
    case 27:
        return vk;
    default:
        return 0;
    }
}

} // namespace platform
