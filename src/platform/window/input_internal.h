// What the four parts of input share: the event queue (input_queue.cpp), the polled state
// (input_polled.cpp), the translation of SDL's events (input_sdl.cpp) and scripted input
// (input_script.cpp). Internal to the window module.
#pragma once

#include "platform/system/events.h"

#include <array>

namespace platform::input_parts {

// The queue's: the modifiers held now (TModifierBits), and a flush's keeping of those still held.
int HeldModifiers();
void KeepHeldModifiers(std::array<int, 256>& down);
// The queue's: the character the key just pressed types by itself on the layout, its SDL keycode.
void NotePressedKeyCode(int keycode);

// The polled state's: every event posted, kept while polled input is on.
void UpdatePolled(const TEvent& e);

// The script's: the environment's script, loaded once, and the events whose time has come.
void LoadScriptFromEnvironment();
void ReleaseScriptedEvents();

} // namespace platform::input_parts
