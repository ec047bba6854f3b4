// Start-up values of the core's globals and the default hooks (see core_services.h).
#include "framework/core_services.h"

#include "framework/cc_input.h"
#include "platform/window/input.h"

float Delta = 1.0f;
int ScreenWidth = 800;
int ScreenHeight = 600;
int FADE_SPEED = 500;

namespace {
namespace core_services_cpp {

constexpr float TICK_MS = 5.0f; // one logic tick

// Both objects start empty, and an empty function is a valid state: the readers below test each
// one before calling it and otherwise use a default.
std::function<float(float)> calcAnimLength;
TCoreInputHooks inputHooks;

} // namespace core_services_cpp
} // namespace

float CalcAnimLengthFromFloat(float ms) {
    if (core_services_cpp::calcAnimLength) return core_services_cpp::calcAnimLength(ms);
    // Without a hook, 1000 ms gives 200 ticks.
    return ms / core_services_cpp::TICK_MS / 1.0f;
}

float CalcAnimLength(int ms) {
    return CalcAnimLengthFromFloat(float(ms));
}

void SetCalcAnimLength(std::function<float(float ms)> hook) {
    core_services_cpp::calcAnimLength = std::move(hook);
}

void SetCoreInputHooks(TCoreInputHooks hooks) {
    // Replaces the whole set at once, so a hook left empty in the new one falls back to its fixed
    // answer.
    core_services_cpp::inputHooks = std::move(hooks);
}
const TCoreInputHooks& CoreInputHooks() {
    // Members may be empty, so a caller has to test one before calling it. The reference shows
    // whatever set is installed later.
    return core_services_cpp::inputHooks;
}

int KeyHit(int key) {
    // Codes outside the table's 0..255 are answered here, before they reach either source.
    if (key < 0 || key > 255) return 0;
    if (ccPolledInputState) return platform::KeyHit(key) ? 1 : 0;
    return core_services_cpp::inputHooks.keyHit ? core_services_cpp::inputHooks.keyHit(key) : 0;
}

int KeyDown(int key) {
    if (key < 0 || key > 255) return 0;
    if (ccPolledInputState) return platform::KeyDown(key);
    return core_services_cpp::inputHooks.keyDown ? core_services_cpp::inputHooks.keyDown(key) : 0;
}

int KeyPressed() {
    // The fallback is -1 because 0 is itself a code in range.
    return core_services_cpp::inputHooks.keyPressed ? core_services_cpp::inputHooks.keyPressed() : -1;
}

int GetChar() {
    if (ccPolledInputState) return platform::GetChar();
    return core_services_cpp::inputHooks.getChar ? core_services_cpp::inputHooks.getChar() : 0;
}

void FlushKeys() {
    // Only the source now selected is flushed; the other one is not called.
    if (ccPolledInputState) {
        platform::FlushKeys();
    } else if (core_services_cpp::inputHooks.flushKeys) {
        core_services_cpp::inputHooks.flushKeys();
    }
}

void FlushMouse() {
    if (ccPolledInputState) {
        platform::FlushMouse();
    } else if (core_services_cpp::inputHooks.flushMouse) {
        core_services_cpp::inputHooks.flushMouse();
    }
}
