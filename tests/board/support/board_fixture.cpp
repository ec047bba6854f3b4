/*
 * Builds boards from text, steps their rules without a window and records what the board asks of
 * its host. BuildBoard replaces the global GameGrid and GemList, and the functions after it work
 * on those globals, so it has to run before them. RunUntilRest repeats RunRuleTick until input is
 * free and no swap runs, while BoardText and CellGems give a view to compare before and after. The
 * host overrides note a call first and then pass it on or refuse it.
 */
#include "board_fixture.h"
#include "from_program.h"

#include "game/particle_images.h"

#include <algorithm>

namespace boardtest {

// The cues are counted before the profile answers, so a test can tell whether a sound came ahead
// of the hint. The profile returns 1 for the first offer of an index and 0 for repeats, but both
// are noted.
int TRecordingHost::OfferHint(int index) {
    Offered.push_back(index);
    size_t cues = 0;
    if (Audio)
        for (const auto& e : Audio->Events())
            cues += e.what == "cue";
    CuesBeforeOffer.push_back(cues);
    return Profile.ShowHint(index, 1);
}

// The call is logged before the accept flag is read; a refusal returns 0 and never reaches the
// standalone host.
int TRecordingHost::NextLevel() {
    Calls.push_back("NextLevel");
    return AcceptNextLevel ? TStandaloneBoardHost::NextLevel() : 0;
}

int TRecordingHost::Quit() {
    Calls.push_back("Quit");
    return AcceptQuit ? TStandaloneBoardHost::Quit() : 0;
}

int TRecordingHost::RestartLevel() {
    Calls.push_back("RestartLevel");
    return TStandaloneBoardHost::RestartLevel();
}

void TRecordingHost::RestartIntro() {
    Calls.push_back("RestartIntro");
    TStandaloneBoardHost::RestartIntro();
}

void TRecordingHost::StartGameOver() {
    Calls.push_back("StartGameOver");
    TStandaloneBoardHost::StartGameOver();
}

int TRecordingHost::CountCalls(const std::string& name) const {
    return int(std::count(Calls.begin(), Calls.end(), name));
}

void BoardTest::LoadBoardImages() {
    LoadBoardBankImages();
}

void LoadBoardBankImages() {
    images->SetPath(testsupport::FromProgram(SLEETWHISTLE_TEST_DATA_DIR) + "/graphics/");
    images->Load("pointer", "", -1, 0);
    images->Load("pointersmall", "", -1, 0);
    images->LoadAnim("gems", 50, 50, 0, 7, -1, 0);
    images->Load("lock", "", -1, 0);
    images->Load("brickparticle", "brickmid", -1, 1);
    images->Load("armourparticle", "armourmid", -1, 1);
    for (const char* name : {"cursor", "bonushighlightmid", "magichighlight"})
        images->Load(name, "", -1, 0);
    for (const char* name :
         {"particlering", "snowflake", "snowflakesmall", "snowflakelarge", "sparkle", "sparklegold",
          "score10", "score20", "score30", "score40", "score50", "score60", "score70", "score80", "score100"})
        images->Load(name, "", -1, 1);
    images->Load("particle7", "fireball", -1, 1);
    images->Load("particle8", "golddust", -1, 1);
    images->LoadAnim("iceshard", 32, 32, 0, 50, -1, 1);
    images->LoadAnim("iceshard2", 30, 30, 0, 50, -1, 1);
    images->LoadAnim("bonus9activate", 50, 50, 0, 1, -1, 1);
    FillParticleImages();
    PointerParticle = images->Find("snowflake");
}

std::vector<std::string> BoardTest::Cues() const {
    return testkit::CuedSounds(*audio);
}

// Takes the first rate event after a cue and ignores further ones until the next cue. A cue
// without a rate adds nothing: the events cue, cue, rate 1.5 give the single entry 1.5, so indexes
// match those of Cues() only when each cue has its rate.
std::vector<float> BoardTest::CueRates() const {
    std::vector<float> rates;
    bool afterCue = false;
    for (const auto& e : audio->Events()) {
        if (e.what == "cue") afterCue = true;
        if (afterCue && e.what == "rate") {
            rates.push_back(e.value);
            afterCue = false;
        }
    }
    return rates;
}

TGameGrid& BuildBoard(const std::vector<std::string>& rows) {
    GameGrid = TGameGrid::Create();
    TGameGrid& grid = *GameGrid;
    std::vector<std::vector<std::string>> cells;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<std::string> tokens;
        for (std::string t; in >> t;)
            tokens.push_back(t);
        cells.push_back(tokens);
    }
    grid.Clear();
    grid.levelheight = int(cells.size());
    // The first row sets the width: extra tokens in a longer row are ignored, and cells missing
    // from a shorter row are not filled in.
    grid.levelwidth = cells.empty() ? 0 : int(cells[0].size());
    grid.Centre();
    grid.CreateCells();
    GemList = std::make_shared<TGemList>();
    for (int y = 0; y < grid.levelheight; ++y)
        for (int x = 0; x < grid.levelwidth && x < int(cells[y].size()); ++x) {
            const std::string& t = cells[y][x];
            TCell& cell = *Grid[x][y];
            if (t[0] == '#') continue;
            cell.active = 1;
            size_t digits = 0;
            while (digits < t.size() && std::isdigit(static_cast<unsigned char>(t[digits])))
                ++digits;
            // The leading digits are the gem code and the rest are markers: "12c" gives code 12
            // and "c", while ".i" gives no digits and ".i".
            std::string markers = t.substr(digits);
            if (markers.find('i') != std::string::npos) cell.gold = 1, grid.Gold += 1;
            // Thick ice counts as two layers of Gold, so a cell takes either "i" or "t"; both
            // together would add 3.
            if (markers.find('t') != std::string::npos) cell.gold = cell.armour = 1, grid.Gold += 2;
            // The ice markers are handled above this exit so that an empty cell can have ice,
            // whereas "c" and "g" need a gem and have no effect without one.
            if (digits == 0) continue;
            TGemRef gem = TGem::Make(x, y, std::stoi(t.substr(0, digits)), 0);
            if (markers.find('c') != std::string::npos) gem->locked = 1, grid.Locked += 1;
            if (markers.find('g') != std::string::npos) gem->Munchkin = 1;
            cell.Gem = gem;
            GemList->AddLast(gem);
        }
    grid.TopRowYCalc();
    grid.FindEdges();
    GemList->SortAll();
    return grid;
}

// Markers are not written, so ice and cubes are lost on a round trip through BuildBoard. A burst
// gem still held by its cell prints as -1.
std::string BoardText() {
    std::string text;
    for (int y = 0; y < GameGrid->levelheight; ++y) {
        for (int x = 0; x < GameGrid->levelwidth; ++x) {
            TCell* cell = CellAt(x, y);
            if (x) text += ' ';
            if (!cell || !cell->active)
                text += '#';
            else if (!cell->Gem)
                text += '.';
            else
                text += std::to_string(cell->Gem->GemType);
        }
        text += '\n';
    }
    return text;
}

// Walks the whole Grid, not just the level's part; a missing cell and an empty one both give null.
// The raw pointers keep no gem alive, so they serve only to compare identity.
std::vector<TGem*> CellGems() {
    std::vector<TGem*> gems;
    for (auto& column : Grid)
        for (auto& cell : column)
            gems.push_back(cell ? cell->Gem.get() : nullptr);
    return gems;
}

void RunRuleTick() {
    TGameGrid& grid = *GameGrid;
    grid.SwapManage();
    // While the outro runs the gem list is not managed and BlockInput keeps its earlier value.
    if (!BoardHost().OutroActive()) grid.BlockInput = GemList->Manage();
    grid.DropGems();
    // Has to follow the gem list's step, whose result would otherwise overwrite the block of a
    // running swap.
    if (grid.SwapCounter > 0.0f) grid.BlockInput = 1;
    for (TParticleListRef list : {BackgroundParticles, Particles, AnimatedParticles, ScoreParticles})
        if (list) list->Manage();
}

// Runs at least one tick, even for a maxTicks of 0, because the tick itself works out the block. A
// result equal to maxTicks does not tell whether the board came to rest.
int RunUntilRest(int maxTicks) {
    int ticks = 0;
    do {
        RunRuleTick();
        ++ticks;
    } while ((GameGrid->BlockInput || GameGrid->SwapCounter > 0.0f) && ticks < maxTicks);
    return ticks;
}

} // namespace boardtest
