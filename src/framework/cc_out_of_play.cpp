#include "framework/cc_out_of_play.h"

#include "framework/cc_draw.h"
#include "framework/cc_errors.h"
#include "framework/cc_input.h"
#include "framework/core_services.h"
#include "platform/audio/audio.h"
#include "platform/system/system.h"
#include "platform/window/graphics.h"
#include "platform/window/input.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
namespace cc_out_of_play_cpp {

double heldInAll = 0.0; // ms

// The places ("media/TLoadingScreen.cpp:95") whose single frames ccFlipInTheMainLoop showed since
// the main loop's last check of the desktop, or the last hold.
std::vector<std::string> flippedSinceTheCheck;

// The place as the source tree names it, below src/.
std::string PlaceOf(const std::source_location& from) {
    std::string file = from.file_name();
    const size_t src = file.rfind("src/");
    if (src != std::string::npos) file = file.substr(src + 4);
    return file + ":" + std::to_string(from.line());
}

bool NoQuit(const platform::TEvent& e) {
    return e.id != platform::EVENT_APP_TERMINATE && e.id != platform::EVENT_WINDOW_CLOSE;
}

// A quit heard while held ends the game where it stands (the sounds stay held until the end),
// unless the game vetoes it as it may in the main loop: the request is then dropped, as the main
// loop's event pump drops it, and the hold goes on.
void EndOnAQuit() {
    if (!platform::QuitRequested()) return;
    const auto& vetoed = CoreInputHooks().quitVetoed;
    if (vetoed && vetoed() != 0) {
        platform::FilterEvents(NoQuit);
        return;
    }
    throw TQuitWhileHeld{};
}

// Held where the desktop keeps the window's last frame on show (Wayland, the window unfocused or
// never focused yet), the frame says why nothing moves; the next pass draws its own whole again.
void ShowHeld() {
    const auto& draw = CoreInputHooks().drawHeld;
    if (!draw || !platform::HeldOnShow()) return;
    draw();
    ccFlipInTheMainLoop();
    platform::HeldFrameShown();
}

} // namespace cc_out_of_play_cpp
} // namespace

float ccHoldWhileOutOfPlay() {
    if (!platform::OutOfPlay()) return 0.0f;
    cc_out_of_play_cpp::EndOnAQuit(); // heard first, as the main loop's own check hears it
    const int from = platform::MilliSecs();
    cc_out_of_play_cpp::flippedSinceTheCheck.clear(); // the held frame is the first of its place
    platform::HoldSound(true);
    platform::TraceMilestone("game suspended");
    cc_out_of_play_cpp::ShowHeld();
    while (platform::OutOfPlay()) {
        cc_out_of_play_cpp::EndOnAQuit();
        platform::WaitWhileAway();
    }
    platform::HoldSound(false);
    platform::TraceMilestone("game resumed");
    ccFlushAll();
    const int held = platform::MilliSecs() - from;
    cc_out_of_play_cpp::heldInAll += held;
    return float(held);
}

float ccPlayMilliSecs() {
    return float(double(platform::MilliSecs()) - cc_out_of_play_cpp::heldInAll);
}

void ccMainLoopLooked() {
    cc_out_of_play_cpp::flippedSinceTheCheck.clear();
}

bool ccFlipOfALoopOutOfPlay(const std::source_location& from) {
    std::vector<std::string>& flipped = cc_out_of_play_cpp::flippedSinceTheCheck;
    const std::string place = cc_out_of_play_cpp::PlaceOf(from);
    if (std::find(flipped.begin(), flipped.end(), place) == flipped.end()) {
        flipped.push_back(place);
        return false;
    }
    if (!platform::OutOfPlay()) return false;
    ccErrorNote("A loop flipped out of play with the main loop's flip, at " + place + " (" +
                from.function_name() +
                "): it held there as ccFlip holds. A loop outside the main loop flips "
                "with ccFlip.");
    return true;
}
