// Runs of the installed game on a disk that fills up or fails while it plays: a save that fails
// ends the run through its box, the log and standard error say why, and the next start keeps the
// settings the player chose, as after a clean exit. Only a run that ends unhandled after a change
// gets the packaged defaults back.
#include "player_run.h"

namespace e2e {
namespace save_failure_runs_test_cpp {

class SaveFailureRuns : public PlayerRun {
protected:
    // The options opened from the title, music put at 40, and their OK: saved, with the marker
    // of a changed setting.
    static std::string MusicAt40() {
        return ClicksUntil(2000) + ClickAt(2500, 594, 550) + "4800 mouse_move 600 300\n" +
               HoldAt(6000, 209, 230) + ClickAt(7500, 228, 565);
    }
    // The next start, played to the title and closed.
    TRun NextStart() { return RunGame(dir, "ALSOFT_DRIVERS=null"); }
};

TEST_F(SaveFailureRuns, AFailedSaveOrMarkerKeepsTheSettingsForTheNextStart) {
    const struct {
        const char* what;
        std::string fault; // SLEETWHISTLE_WRITE_FAULT
        std::string after; // the script once the disk fails
        int status;        // of the run that met the failure
        std::string said;  // on its standard error
    } cases[] = {
        {"the options saved again on a full disk", "ENOSPC@8500",
         ClickAt(9000, 594, 550) + ClickAt(11000, 228, 565) + "13000 close\n", 1,
         "Failed to save file " + UserFolder(dir) + "Sleetwhistle.ini: no space left on device"},
        {"the options saved again over the user's quota", "EDQUOT@8500",
         ClickAt(9000, 594, 550) + ClickAt(11000, 228, 565) + "13000 close\n", 1,
         "Failed to save file " + UserFolder(dir) + "Sleetwhistle.ini: disk quota exceeded"},
        {"a quit on a disk with no room for the clean-exit marker", "ENOSPC@8500", "9000 close\n", 0,
         "Failed to save file " + UserFolder(dir) + "GoodExit.dat: no space left on device"},
    };
    const std::string setUp = UserFileText("Sleetwhistle.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("home/Brindlecove/Sleetwhistle/Sleetwhistle.ini", setUp);
        ASSERT_EQ(Run(MusicAt40() + c.after, "", "SLEETWHISTLE_WRITE_FAULT=" + c.fault), c.status)
            << dir.Read("out.txt");
        const std::string out = dir.Read("out.txt");
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
        EXPECT_EQ(SettingOf(UserFileText("Sleetwhistle.ini"), "MUSIC VOLUME"), "40");
        const TRun next = NextStart();
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(next.err.find("Default ini file restored!"), std::string::npos) << next.err;
        EXPECT_EQ(SettingOf(UserFileText("Sleetwhistle.ini"), "MUSIC VOLUME"), "40");
        ExpectCleanUserFolder();
    }
}

} // namespace save_failure_runs_test_cpp
} // namespace e2e
