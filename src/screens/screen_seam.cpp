/*
 * Turns an environment variable into one forced screen change. Installing checks the name against
 * a table and, if it matches, stores it and hooks the tick; a later tick does nothing until the
 * title is ready, then looks the name up, starts a fade and sets the destination. The stored name
 * doubles as the on/off state, so emptying it is what makes the seam act once.
 */
#include "screens/screen_seam.h"

#include "core/TGame.h"
#include "framework/core_services.h"
#include "media/TGameFade.h"
#include "screens/THighScoresScreen.h"
#include "screens/TOutroScreen.h"
#include "screens/TTitleScreen.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {
namespace screen_seam_cpp {

struct TSeamRow {
    const char* name;
    std::function<TScreenRef()> screen;
};

// The screen the seam sent the run to; one made for it (the outro) is kept for the rest of the run.
TScreenRef MadeScreen;

// Each row holds a function, so the high scores global is read and the outro built at lookup, not
// during static initialisation.
const TSeamRow SEAM_ROWS[] = {
    {"highscores", [] { return TScreenRef(HighScoresScreen); }},
    {"outro", [] { return TScreenRef(std::make_shared<TOutroScreen>()); }},
};

std::string Wanted; // "" when the seam is off or has acted

bool TitleReady() {
    return TitleScreen && Game->CurrentTScreen == TitleScreen && Game->Fading() == 0 &&
           !TitleScreen->DialogOpen();
}

} // namespace screen_seam_cpp
} // namespace

TScreenRef ScreenSeamTarget(const std::string& name) {
    for (const screen_seam_cpp::TSeamRow& row : screen_seam_cpp::SEAM_ROWS)
        if (name == row.name) return row.screen();
    return nullptr;
}

void ScreenSeamInstall() {
    screen_seam_cpp::Wanted.clear();
    const char* env = std::getenv("SLEETWHISTLE_SCREEN");
    if (env == nullptr || *env == 0) return;
    bool known = false;
    for (const screen_seam_cpp::TSeamRow& row : screen_seam_cpp::SEAM_ROWS)
        known = known || std::string(env) == row.name;
    if (!known) {
        std::fprintf(stderr, "SLEETWHISTLE_SCREEN: unknown screen '%s'\n", env);
        return;
    }
    screen_seam_cpp::Wanted = env;
    Game->BeforeTickHook = [] { ScreenSeamTick(); };
}

int ScreenSeamTick() {
    if (screen_seam_cpp::Wanted.empty() || !screen_seam_cpp::TitleReady()) return 0;
    TScreenRef target = ScreenSeamTarget(screen_seam_cpp::Wanted);
    // Cleared before the target is checked, so a null screen also ends the seam instead of being
    // tried again every tick.
    screen_seam_cpp::Wanted.clear();
    if (!target) return 0;
    screen_seam_cpp::MadeScreen = target;
    Game->GameFade->Init(float(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
    Game->DestinationTScreen = target;
    return 1;
}
