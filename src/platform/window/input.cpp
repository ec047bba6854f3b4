// The event queue, the polled input state, SDL event translation and scripted input.
#include "platform/window/input.h"

#include "platform/system/seams.h"
#include "platform/system/system.h"
#include "platform/system/text.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/keymap.h"
#include "platform/window/testing.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <vector>

namespace platform {
namespace {
namespace input_cpp {

std::deque<TEvent> queue;
TEvent currentEvent;

struct PolledState {
    bool enabled = false;
    std::array<int, 256> keyHits{};
    std::array<int, 256> keyDown{};
    // Per key, the modifiers held at its pending hits (TModifierBits), joined.
    std::array<int, 256> hitModifiers{};
    std::deque<int> chars;
    std::array<int, 4> mouseHits{};
    std::array<int, 4> mouseDown{};
    int x = 0, y = 0, z = 0;
};
PolledState polled;
// Per key code, whether it is down on the keyboard; only posted key events change it.
std::array<int, 256> held{};

std::vector<TScriptedEvent> script;
size_t scriptNext = 0;
// The clock's time when the script was loaded: its times count from there.
long long scriptStart = 0;
bool ignoreOs = false;
bool scriptChecked = false;

// The character the key pressed last types by itself, lower case; 0 when it types none.
int pressedKeyOwnChar = 0;

bool HeldEither(int left, int right) {
    return held[size_t(left)] != 0 || held[size_t(right)] != 0;
}

bool AltHeld() {
    return HeldEither(vk::LMENU, vk::RMENU);
}

int HeldModifiers() {
    return (HeldEither(vk::LSHIFT, vk::RSHIFT) ? MODIFIER_SHIFT : 0) |
           (HeldEither(vk::LCONTROL, vk::RCONTROL) ? MODIFIER_CONTROL : 0) | (AltHeld() ? MODIFIER_ALT : 0) |
           (HeldEither(vk::LWIN, vk::RWIN) ? MODIFIER_COMMAND : 0);
}

// Latin-1 lower case.
int FoldCase(int c) {
    bool upper = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    return upper ? c + 32 : c;
}

// What a key types by itself, as far as its virtual-key code tells (the system's keys say more).
int OwnCharOfVirtualKey(int key) {
    if (key >= 'A' && key <= 'Z') return key - 'A' + 'a';
    if ((key >= '0' && key <= '9') || key == vk::SPACE) return key;
    return 0;
}

void NoteHeldKey(const TEvent& e) {
    if (e.data < 0 || e.data >= 256) return;
    if (e.id == EVENT_KEY_DOWN) {
        held[size_t(e.data)] = 1;
        if (!IsModifierKey(e.data)) pressedKeyOwnChar = OwnCharOfVirtualKey(e.data);
    }
    if (e.id == EVENT_KEY_UP) held[size_t(e.data)] = 0;
}

// What is typed with Alt or Command held belongs to their chord, not to a text field: Return
// pressed with Alt is the full-screen chord, and Alt+x or Command+z type nothing. Right Alt is
// AltGr on many layouts, which SDL names Right Alt all the same: there the key types a character
// of its own (AltGr+q types '@' on a German layout), and that is typed; the key's own character,
// any case, is the Alt chord's. Backspace, Tab and Escape are typed as always.
bool IsChordChar(const TEvent& e) {
    if (e.id != EVENT_KEY_CHAR) return false;
    if (e.data == vk::RETURN) return AltHeld();
    if (e.data < 32 || !IsChordPress(HeldModifiers())) return false;
    if (held[vk::LMENU] != 0 || HeldEither(vk::LWIN, vk::RWIN)) return true;
    return FoldCase(e.data) == pressedKeyOwnChar; // Right Alt alone: AltGr types the layout's others
}

// A flush keeps the modifiers that are still held: the next key pressed with them is their chord.
void KeepHeldModifiers(std::array<int, 256>& down) {
    for (int key = 0; key < 256; ++key)
        if (IsModifierKey(key)) down[size_t(key)] = held[size_t(key)];
}

void UpdatePolled(const TEvent& e) {
    if (!polled.enabled) return;
    switch (e.id) {
    case EVENT_KEY_DOWN:
        if (e.data >= 0 && e.data < 256) {
            int& modifiers = polled.hitModifiers[e.data];
            modifiers = (polled.keyHits[e.data] != 0 ? modifiers : 0) | HeldModifiers();
            polled.keyHits[e.data]++;
            polled.keyDown[e.data] = 1;
        }
        break;
    case EVENT_KEY_UP:
        if (e.data >= 0 && e.data < 256) polled.keyDown[e.data] = 0;
        break;
    case EVENT_KEY_CHAR:
        if (polled.chars.size() < 256) polled.chars.push_back(e.data);
        break;
    case EVENT_MOUSE_DOWN:
        if (e.data >= 1 && e.data <= 3) {
            polled.mouseHits[e.data]++;
            polled.mouseDown[e.data] = 1;
        }
        break;
    case EVENT_MOUSE_UP:
        if (e.data >= 1 && e.data <= 3) polled.mouseDown[e.data] = 0;
        break;
    case EVENT_MOUSE_MOVE:
        polled.x = e.x;
        polled.y = e.y;
        break;
    case EVENT_MOUSE_WHEEL:
        polled.z += e.data;
        break;
    default:
        break;
    }
}

// Plays the events of a script whose times count from startMs on the clock.
void StartScript(std::vector<TScriptedEvent> events, long long startMs) {
    script = std::move(events);
    scriptNext = 0;
    scriptStart = startMs;
    scriptChecked = true;
    ignoreOs = true;
    ReleaseHeldKeys();
}

// The script from the environment was read and checked with the other seams at start; it counts
// from the start of the run.
void LoadScriptFromEnvironment() {
    if (scriptChecked) return;
    scriptChecked = true;
    if (const auto& events = Seams().inputScript) StartScript(*events, 0);
}

void ReleaseScriptedEvents() {
    long long now = MilliSecs();
    while (scriptNext < script.size() && scriptStart + script[scriptNext].ms <= now)
        PostScriptedEvent(script[scriptNext++].event);
}

} // namespace input_cpp
} // namespace

void PostScriptedEvent(TEvent e) {
    if (e.id == EVENT_MOUSE_MOVE) {
        LogicalToMode(float(e.x), float(e.y), e.x, e.y);
        NoteMousePosition(e.x, e.y);
    }
    PostEvent(e);
}

namespace {
namespace input_cpp {

void PostKeyChars(const std::string& utf8) {
    for (unsigned char c : Utf8ToLatin1(utf8))
        if (c >= 32) PostEvent(TEvent{EVENT_KEY_CHAR, c, 0, 0});
}

int OurButton(int sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return sdlButton;
    }
}

bool IsOsInput(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return true;
    case SDL_WINDOWEVENT:
        return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
               e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_ENTER ||
               e.window.event == SDL_WINDOWEVENT_LEAVE;
    default:
        return false;
    }
}

void Translate(const SDL_Event& e) {
    if (ignoreOs && IsOsInput(e)) return;
    switch (e.type) {
    case SDL_QUIT:
        PostEvent(TEvent{EVENT_APP_TERMINATE, 0, 0, 0});
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            PostEvent(TEvent{EVENT_WINDOW_CLOSE, 0, 0, 0});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            PostEvent(TEvent{EVENT_APP_SUSPEND, 0, 0, 0});
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            PostEvent(TEvent{EVENT_APP_RESUME, 0, 0, 0});
            break;
        case SDL_WINDOWEVENT_ENTER:
            PostEvent(TEvent{EVENT_MOUSE_ENTER, 0, 0, 0});
            break;
        case SDL_WINDOWEVENT_LEAVE:
            PostEvent(TEvent{EVENT_MOUSE_LEAVE, 0, 0, 0});
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            WindowPixelsLost();
            DesktopStateMayHaveChanged();
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            DesktopStateMayHaveChanged();
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN: {
        int vk = VirtualKeyFromSDL(e.key.keysym.sym, e.key.keysym.scancode);
        if (vk) PostEvent(TEvent{e.key.repeat ? EVENT_KEY_REPEAT : EVENT_KEY_DOWN, vk, 0, 0});
        // The layout's own character of the key, which its virtual-key code may not tell ('<', 'ß').
        if (!IsModifierKey(vk) && !e.key.repeat)
            pressedKeyOwnChar =
                e.key.keysym.sym >= 32 && e.key.keysym.sym < 256 ? FoldCase(e.key.keysym.sym) : 0;
        // Backspace repeats as a typed character, as text fields expect.
        int ch = ControlCharForVirtualKey(vk);
        if (ch && (!e.key.repeat || ch == 8)) PostEvent(TEvent{EVENT_KEY_CHAR, ch, 0, 0});
        break;
    }
    case SDL_KEYUP: {
        int vk = VirtualKeyFromSDL(e.key.keysym.sym, e.key.keysym.scancode);
        if (vk) PostEvent(TEvent{EVENT_KEY_UP, vk, 0, 0});
        break;
    }
    case SDL_TEXTINPUT:
        PostKeyChars(e.text.text);
        break;
    case SDL_MOUSEMOTION: {
        int mx, my;
        WindowToMode(e.motion.x, e.motion.y, mx, my);
        NoteMousePosition(mx, my);
        PostEvent(TEvent{EVENT_MOUSE_MOVE, 0, mx, my});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int mx, my;
        WindowToMode(e.button.x, e.button.y, mx, my);
        int id = e.type == SDL_MOUSEBUTTONDOWN ? EVENT_MOUSE_DOWN : EVENT_MOUSE_UP;
        PostEvent(TEvent{id, OurButton(e.button.button), mx, my});
        break;
    }
    case SDL_MOUSEWHEEL: {
        int dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (dy) PostEvent(TEvent{EVENT_MOUSE_WHEEL, dy, 0, 0});
        break;
    }
    default:
        break;
    }
}

} // namespace input_cpp
} // namespace

void TranslateSystemKey(const char* keyName, const char* scancodeName, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = SDL_GetKeyFromName(keyName);
    e.key.keysym.scancode = SDL_GetScancodeFromName(scancodeName);
    input_cpp::Translate(e);
}

void TranslateSystemText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    input_cpp::Translate(e);
}

void PostPointerMoved(int mx, int my) {
    if (input_cpp::ignoreOs) return;
    PostEvent(TEvent{EVENT_MOUSE_MOVE, 0, mx, my});
}

void PollSystem() {
    input_cpp::LoadScriptFromEnvironment();
    if (VideoStarted()) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            input_cpp::Translate(e);
        WatchDesktopFullScreen();
    }
    input_cpp::ReleaseScriptedEvents();
}

namespace {
namespace input_cpp {

// Quitting, closing the window and focus changes are never dropped: losing one would leave the
// game running when asked to stop, or paused or playing against the user's wish.
bool MustKeep(const TEvent& e) {
    return e.id == EVENT_APP_TERMINATE || e.id == EVENT_WINDOW_CLOSE || e.id == EVENT_APP_SUSPEND ||
           e.id == EVENT_APP_RESUME;
}

// Makes room when the queue is over its cap (nobody is reading it, as while polled input is
// on): the oldest event that may go is dropped.
void TrimQueue() {
    if (queue.size() <= kMaxQueuedEvents) return;
    auto oldest = std::find_if(queue.begin(), queue.end(), [](const TEvent& e) { return !MustKeep(e); });
    if (oldest != queue.end()) queue.erase(oldest);
}

} // namespace input_cpp
} // namespace

void PostEvent(const TEvent& event) {
    input_cpp::NoteHeldKey(event);
    if (input_cpp::IsChordChar(event)) return;
    // A move right after a move only updates where the pointer went.
    if (event.id == EVENT_MOUSE_MOVE && !input_cpp::queue.empty() &&
        input_cpp::queue.back().id == EVENT_MOUSE_MOVE)
        input_cpp::queue.back() = event;
    else
        input_cpp::queue.push_back(event);
    input_cpp::TrimQueue();
    input_cpp::UpdatePolled(event);
}

void FilterEvents(bool (*keep)(const TEvent&)) {
    input_cpp::queue.erase(std::remove_if(input_cpp::queue.begin(), input_cpp::queue.end(),
                                          [&](const TEvent& e) { return !keep(e); }),
                           input_cpp::queue.end());
}

int KeyHeld(int key) {
    return key >= 0 && key < 256 ? input_cpp::held[size_t(key)] : 0;
}

bool IsChordPress(int modifiers) {
    return (modifiers & (MODIFIER_ALT | MODIFIER_COMMAND)) != 0;
}

bool IsModifierKey(int key) {
    switch (key) {
    case vk::LSHIFT:
    case vk::RSHIFT:
    case vk::LCONTROL:
    case vk::RCONTROL:
    case vk::LMENU:
    case vk::RMENU:
    case vk::LWIN:
    case vk::RWIN:
        return true;
    default:
        return false;
    }
}

bool QuitRequested() {
    PollSystem();
    return std::any_of(input_cpp::queue.begin(), input_cpp::queue.end(), [](const TEvent& e) {
        return e.id == EVENT_APP_TERMINATE || e.id == EVENT_WINDOW_CLOSE;
    });
}

const TEvent* PeekEvent() {
    if (input_cpp::queue.empty()) PollSystem();
    return input_cpp::queue.empty() ? nullptr : &input_cpp::queue.front();
}

int PollEvent() {
    if (input_cpp::queue.empty()) PollSystem();
    if (input_cpp::queue.empty()) {
        input_cpp::currentEvent = TEvent{};
        return 0;
    }
    input_cpp::currentEvent = input_cpp::queue.front();
    input_cpp::queue.pop_front();
    return input_cpp::currentEvent.id;
}

int EventID() {
    return input_cpp::currentEvent.id;
}
int EventData() {
    return input_cpp::currentEvent.data;
}
int EventX() {
    return input_cpp::currentEvent.x;
}
int EventY() {
    return input_cpp::currentEvent.y;
}

void EnablePolledInput() {
    input_cpp::polled.enabled = true;
}

void DisablePolledInput() {
    input_cpp::polled.enabled = false;
    FlushKeys();
    FlushMouse();
}

bool PolledInputEnabled() {
    return input_cpp::polled.enabled;
}

int KeyHit(int key) {
    PollSystem();
    if (key < 0 || key >= 256) return 0;
    int n = input_cpp::polled.keyHits[key];
    input_cpp::polled.keyHits[key] = 0;
    input_cpp::polled.hitModifiers[key] = 0;
    return n;
}

int PolledModifiersAtHits(int key) {
    PollSystem();
    return key >= 0 && key < 256 && input_cpp::polled.keyHits[key] != 0 ? input_cpp::polled.hitModifiers[key]
                                                                        : 0;
}

int KeyDown(int key) {
    PollSystem();
    return (key >= 0 && key < 256) ? input_cpp::polled.keyDown[key] : 0;
}

int GetChar() {
    PollSystem();
    if (input_cpp::polled.chars.empty()) return 0;
    int c = input_cpp::polled.chars.front();
    input_cpp::polled.chars.pop_front();
    return c;
}

void FlushKeys() {
    PollSystem();
    input_cpp::polled.keyHits.fill(0);
    input_cpp::polled.hitModifiers.fill(0);
    input_cpp::polled.keyDown.fill(0);
    input_cpp::KeepHeldModifiers(input_cpp::polled.keyDown);
    input_cpp::polled.chars.clear();
}

void FlushMouse() {
    PollSystem();
    input_cpp::polled.mouseHits.fill(0);
    input_cpp::polled.mouseDown.fill(0);
}

int MouseHit(int button) {
    PollSystem();
    if (button < 1 || button > 3) return 0;
    int n = input_cpp::polled.mouseHits[button];
    input_cpp::polled.mouseHits[button] = 0;
    return n;
}

int MouseDown(int button) {
    PollSystem();
    return (button >= 1 && button <= 3) ? input_cpp::polled.mouseDown[button] : 0;
}

int MouseX() {
    PollSystem();
    return input_cpp::polled.x;
}
int MouseY() {
    PollSystem();
    return input_cpp::polled.y;
}
int MouseZ() {
    PollSystem();
    return input_cpp::polled.z;
}

void IgnoreOsInput(bool on) {
    input_cpp::ignoreOs = on;
}

bool OsInputIgnored() {
    return input_cpp::ignoreOs;
}

bool LoadInputScript(const std::string& path, std::string* error) {
    std::vector<TScriptedEvent> events;
    std::string why;
    if (!ReadInputScript(path, events, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    input_cpp::StartScript(std::move(events), MilliSecs());
    return true;
}

void UnloadInputScript() {
    input_cpp::script.clear();
    input_cpp::scriptNext = 0;
    input_cpp::ignoreOs = false;
    ReleaseHeldKeys();
}

void ReleaseHeldKeys() {
    input_cpp::held.fill(0);
}

} // namespace platform
