// The lines of the scripts the e2e runs give the game (SLEETWHISTLE_INPUT): times in ms of the game
// clock, the pointer, the keys (Windows key codes) and typed characters.
#pragma once

#include "platform/window/input.h"

#include <string>

namespace e2escript {

// Clicks at the pointer's first place every 50 ms from the start until ms: they skip the maker's
// splash and the intro and take a finished loading screen on.
inline std::string ClicksUntil(int ms) {
    std::string script;
    for (int t = 0; t <= ms; t += 50)
        script += std::to_string(t) + " mouse_down 1\n" + std::to_string(t + 20) + " mouse_up 1\n";
    return script;
}

// The pointer moved to (x, y) at ms, pressed after down ms and released after up ms.
inline std::string ClickAt(int ms, int x, int y, int down = 100, int up = 150) {
    return std::to_string(ms) + " mouse_move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(ms + down) + " mouse_down 1\n" + std::to_string(ms + up) + " mouse_up 1\n";
}
// Pressed at once and released 40 ms later.
inline std::string QuickClick(int ms, int x, int y) {
    return ClickAt(ms, x, y, 0, 40);
}
// A button held at (x, y) from ms for 150 ms.
inline std::string HoldAt(int ms, int x, int y) {
    return ClickAt(ms, x, y, 50, 200);
}
// The loading screen's "click here" button, which leads to the title.
inline std::string LoadingButtonAt(int ms) {
    return ClickAt(ms, 400, 530);
}
// The title's "play".
inline std::string PlayAt(int ms) {
    return ClickAt(ms, 400, 538);
}
// Clicks until clicksUntil skip the maker's splash and the intro; the loading screen's button at
// buttonAt then leads to the title.
inline std::string SkipToTitle(int clicksUntil, int buttonAt) {
    return ClicksUntil(clicksUntil) + LoadingButtonAt(buttonAt);
}

// The player manager's places with the generated pictures: the title's "changeplayer", the
// manager's buttons and the middle of list row i.
constexpr int CHANGE_X = 76, CHANGE_Y = 550, BUTTONS_Y = 486;
constexpr int OK_X = 227, CREATE_X = 342, DELETE_X = 457, CANCEL_X = 572;
inline int RowY(int i) {
    return 155 + 46 * i + 23;
}

// A key down at ms (with its typed character, when ch is given) and up after up ms.
inline std::string KeyAt(int ms, int vk, int ch = 0, int up = 50) {
    std::string text = std::to_string(ms) + " key_down " + std::to_string(vk) + "\n";
    if (ch != 0) text += std::to_string(ms) + " char " + std::to_string(ch) + "\n";
    return text + std::to_string(ms + up) + " key_up " + std::to_string(vk) + "\n";
}
// Released 40 ms later.
inline std::string QuickKey(int ms, int vk) {
    return KeyAt(ms, vk, 0, 40);
}
// A modifier held from ms for 100 ms around a quick press of the key (with its typed character,
// when ch is given, as the keyboard sends it).
inline std::string HeldAround(int ms, int modifier, int vk, int ch = 0) {
    return std::to_string(ms) + " key_down " + std::to_string(modifier) + "\n" + KeyAt(ms + 20, vk, ch, 40) +
           std::to_string(ms + 100) + " key_up " + std::to_string(modifier) + "\n";
}
inline std::string CtrlKey(int ms, int vk) {
    return HeldAround(ms, platform::vk::LCONTROL, vk);
}
inline std::string AltKey(int ms, int vk) {
    return HeldAround(ms, platform::vk::LMENU, vk);
}
// Alt+Enter, the Return typing its Enter.
inline std::string AltEnterAt(int ms) {
    return HeldAround(ms, platform::vk::LMENU, platform::vk::RETURN, platform::vk::RETURN);
}

// The characters typed from ms, one every 50 ms.
inline std::string Type(int ms, const std::string& text) {
    std::string script;
    for (char c : text) {
        script += std::to_string(ms) + " char " + std::to_string(int(c)) + "\n";
        ms += 50;
    }
    return script;
}
// A name typed from ms and taken with Enter 100 ms after its last character's slot.
inline std::string NameAt(int ms, const std::string& name) {
    return Type(ms, name) +
           KeyAt(ms + 50 * int(name.size()) + 100, platform::vk::RETURN, platform::vk::RETURN);
}

} // namespace e2escript
