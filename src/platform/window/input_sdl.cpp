// SDL's events translated into the layer's: keys by their virtual-key codes, typed text, the
// pointer in the mode's pixels, the window's and the focus's changes.
#include "platform/window/input.h"

#include "platform/system/text.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/input_internal.h"
#include "platform/window/keymap.h"
#include "platform/window/testing.h"
#include "platform/window/wayland_connection.h"

#include <SDL.h>

#include <string>

namespace platform {
namespace {
namespace input_sdl_cpp {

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
    if (OsInputIgnored() && IsOsInput(e)) return;
    switch (e.type) {
    case SDL_QUIT:
        PostEvent(TEvent{EVENT_APP_TERMINATE, 0, 0, 0});
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            PostEvent(TEvent{EVENT_WINDOW_CLOSE, 0, 0, 0});
            break;
        // Whether the game is in front of the player is the desktop follower's one answer (a
        // focus regained under a screen locker is still out of play): a focus change only has the
        // state read again, at the end of this poll.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            DesktopStateMayHaveChanged();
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
        if (!IsModifierKey(vk) && !e.key.repeat) input_parts::NotePressedKeyCode(e.key.keysym.sym);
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
    case SDL_FINGERDOWN:
        WindowTouched();
        break;
    case SDL_MOUSEWHEEL: {
        int dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (dy) PostEvent(TEvent{EVENT_MOUSE_WHEEL, dy, 0, 0});
        break;
    }
    default:
        break;
    }
}

} // namespace input_sdl_cpp
} // namespace

void TranslateSystemKey(const char* keyName, const char* scancodeName, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = SDL_GetKeyFromName(keyName);
    e.key.keysym.scancode = SDL_GetScancodeFromName(scancodeName);
    input_sdl_cpp::Translate(e);
}

void TranslateSystemText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    input_sdl_cpp::Translate(e);
}

void PostPointerMoved(int mx, int my) {
    if (OsInputIgnored()) return;
    PostEvent(TEvent{EVENT_MOUSE_MOVE, 0, mx, my});
}

void PollSystem() {
    input_parts::LoadScriptFromEnvironment();
    if (VideoStarted()) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            input_sdl_cpp::Translate(e);
        // A lost compositor comes as SDL's quit, the player's own request's event: it ends the
        // game here, before the quit is heard, and whatever holds the game out of play.
        EndIfWaylandConnectionLost();
        FollowTheDesktop();
    }
    input_parts::ReleaseScriptedEvents();
}

} // namespace platform
