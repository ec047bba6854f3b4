// board_harness <folder holding data/levels/> <level>: plays one level of the board in a window
// through the core's main loop, as the game would without its intro, title and game screen, so
// scripted input (SLEETWHISTLE_INPUT) drives it and frames (SLEETWHISTLE_FRAMES) can be kept. On
// its way out it prints the board as text, then the score, the ice layers and the ice cubes left.
#include "TBoardTestScreen.h"
#include "game_kit.h"

#include "board/TGameGrid.h"
#include "board/TPlayer.h"
#include "board/board_grid.h"
#include "core/TGame.h"
#include "framework/cc_input.h"
#include "framework/core_services.h"
#include "game/particle_images.h"
#include "headless/board_headless.h"
#include "media/TMousePointer.h"
#include "platform/render/image.h"
#include "platform/system/random.h"
#include "platform/system/system.h"
#include "program/asset_loading.h"
#include "program/program.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace board_harness_cpp {

// The game's start-up up to its window, with the settings in the user's data folder: the test
// kit's game without its screens, then the window.
void StartCore() {
    testkit::TGameOptions game;
    game.screens = false;
    testkit::MakeGame(game);
    Game->GraphicsCreate(0);
    platform::SeedRnd(platform::MilliSecs());
}

// The loading screen, the shared images and sounds, the board's statics and the pointer's trail
// by the program's own loading steps, then the particle slots as the game screen fills them.
void LoadAssets() {
    platform::AutoMidHandle(true);
    LoadLoadingScreen();
    LoadSharedAssets();
    PrepareBoardAndPointer();
    FillParticleImages();
}

// One line per row: gem codes, "." empty, "#" hole, "*" after a gem in an ice cube, "+" after a
// glowing one; then the score and what is left of the ice.
void PrintBoard() {
    if (!GameGrid) return;
    std::printf("%s", BoardRowsText().c_str());
    std::printf("Score %d\nGold %d\nLocked %d\n", BoardHost().Player().Score, GameGrid->Gold,
                GameGrid->Locked);
}

} // namespace board_harness_cpp

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: board_harness <folder holding data/levels/> <level>\n");
        return 2;
    }
    try {
        board_harness_cpp::StartCore();
        board_harness_cpp::LoadAssets();
        Game->DataPrefix = std::string(argv[1]) + "/"; // the levels are read from here
        auto screen = std::make_shared<TBoardTestScreen>();
        screen->Level = std::atoi(argv[2]);
        ccFlushAll();
        Game->FixedRateLogic->Init();
        screen->Start();
        Game->Mouse->On();
        while (Game->MainLogicLoop() != -1)
            Game->ScreenDraw();
    } catch (...) {
        HandleGeneralError(std::current_exception());
        Shutdown(false);
        return 1;
    }
    board_harness_cpp::PrintBoard();
    std::fflush(stdout);
    Shutdown(true);
    return 0;
}
