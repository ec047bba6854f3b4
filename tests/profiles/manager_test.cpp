// The player manager: its list of profiles, choosing, creating and deleting players, the boxes
// it shows, Escape, its sounds and its drawing, run through the widgets' pump with the title's
// own set-up and hooks.
#include "manager_fixture.h"

#include "profile_bytes.h"

#include "framework/cc_input.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "platform/system/system.h"

namespace profilestest {
namespace manager_test_cpp {

// Drives the title's player manager with clicks and keys and checks its list, the current player,
// the files, the settings and the draw calls. A test usually writes profiles with Players, calls
// Open, acts, and then lets Ticks run the manager. On a non-zero answer Ticks stores it in result,
// kills the manager and clears the pointer, so the manager's fields can be read only while it is
// open. The profiles folder, the settings file and Game->CurrentProfile are the state shared
// between the tests and the manager's hooks, and some tests change the folder behind an open
// manager to see when it is read again.
class ManagerTest : public ManagerUnitTest {
protected:
    TStringArray Rows() const { return manager->ListBox->Strings; }
    // Gives an empty string when no box is open, so a test can compare the text without checking
    // for the box first.
    std::string ErrorBoxText() const { return manager->DialogOK ? manager->DialogOK->Caption->Text : ""; }
};

TEST_F(ManagerTest, ListsOnlyRegularDatFilesOfValidNames) {
    // Two of these names pass. The others fail on an upper-case extension, on text after ".dat",
    // on an empty name or a lone full stop, on a blank at either end, on a line break, on thirteen
    // letters where twelve are allowed, or on a temporary's name.
    for (const char* name : {"Anna.dat", "Zed.dat", "Bob.DAT", "x.dat.bak", ".dat", "..dat", " Bob.dat",
                             "Bob .dat", "a\nb.dat", "thirteenchars.dat", ".Anna.dat.tmp123-0", "notes.txt"})
        dir.Write(std::string("user/profiles/") + name, "");
    // "Dir" would be a valid name, but Dir.dat is a folder and must not be listed.
    platform::CreateDir(ProfileFile("Dir"), false);
    Open();
    EXPECT_EQ(Rows(), (TStringArray{"Anna", "Zed"}));
    EXPECT_EQ(manager->ListBox->Index, -1) << "no current player";
}

TEST_F(ManagerTest, TheLayoutFitsSixRowsInsideTheBoxAboveTheButtons) {
    Players({"Anna", "Bob", "Christopher", "Dmitri", "Eve", "WWWWWWWWWWWW"});
    Open();
    const TListBox& list = *manager->ListBox;
    // TextHeight measures with the font that is set at the moment, so the list's font has to be
    // set first. The row height adds 5 pixels above and 5 below the text.
    platform::SetImageFont(UIFont);
    const int rowHeight = platform::TextHeight("Ag") + 2 * 5;
    EXPECT_EQ(list.LineHeight, rowHeight);
    EXPECT_EQ(manager->x, (800 - manager->w) / 2);
    EXPECT_EQ(manager->h, 552);
    EXPECT_EQ(list.Box->Y, 155.0f);
    EXPECT_EQ(list.Box->X, float(manager->x + 150));
    EXPECT_EQ(list.DisplayLines, 6);
    const float buttonsTop = manager->Menu->FindButton("OK")->y;
    // Six rows from the top of the list at 155 have to end at or above the buttons.
    EXPECT_LE(list.Box->Y + float(6 * rowHeight), buttonsTop);
    EXPECT_EQ(manager->ListBox->Value, "Anna");
}

TEST_F(ManagerTest, WithoutAPictureTheBoxGrowsToHoldTheListAndButtons) {
    Players({"Anna"});
    // Built by hand instead of through MakeTitlePlayerManager, so that there is no picture to fix
    // the height. The caption and list fonts must be set before Start, because the layout takes
    // its heights from them.
    manager = TPlayerManager::Create("Players", nullptr, 300, 0, 0, 3, "");
    manager->SetupCaption(UIFont, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr);
    manager->ListBox->SetupFont(UIFont, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr, nullptr);
    manager->Start();
    const int line = manager->ListBox->LineHeight;
    // The height is the sum of two pairs of 20-pixel margins, the caption, three list lines and
    // the buttons. With lines of 30 pixels, for example, the list would add 90.
    EXPECT_EQ(manager->h,
              2 * 20 + int(manager->Caption->H) + 2 * 20 + 3 * line + manager->Menu->CalcHeight());
    EXPECT_EQ(manager->ListBox->DisplayLines, 3);
}

TEST_F(ManagerTest, ChoosingAPlayerReadsItsFileIntoTheCurrentProfile) {
    Players({"Anna", "Bob"});
    // Seventeen bytes are far short of a whole profile, so reading this file must repair it and
    // leave one note in the log.
    dir.Write("user/profiles/Cut.dat", GoldenProfile().substr(0, 17));
    // These values exist in memory only, on Anna's profile. They would show up below if choosing
    // Bob merely renamed the current profile instead of reading his own data.
    Game->CurrentProfile->Score = 500;
    Game->CurrentProfile->ShowHint(19, 1);
    Open();
    EXPECT_EQ(Rows(), (TStringArray{"Anna", "Bob", "Cut"}));
    platform::DeleteFile(ProfileFile("Bob")); // gone behind the dialog's back
    ClickRow(1);
    Ticks(3);
    EXPECT_EQ(manager->ListBox->Value, "Bob");
    ClickButton(*manager->Menu, "OK");
    Ticks(5);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(CurrentName(), "Bob");
    EXPECT_EQ(Game->CurrentProfile->Score, 0);
    EXPECT_EQ(Game->CurrentProfile->HintsShown[19], 0);
    // Bob's file was deleted before he was chosen, so choosing him has to write a new one with the
    // defaults. A missing file is not a damaged one, which is why no note is logged.
    EXPECT_EQ(ReadFileBytes(ProfileFile("Bob")), GoldenProfile());
    EXPECT_NE(Settings().find("PROFILE NAME=Bob\r\n"), std::string::npos);
    EXPECT_EQ(Notes(), 0);

    // Gives Bob a score, so that the 0 found after choosing Cut must come from Cut's repaired
    // file.
    Game->CurrentProfile->Score = 700;
    Open();
    ClickRow(2);
    Ticks(3);
    KeyType(platform::vk::RETURN, 13);
    Ticks(5);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(CurrentName(), "Cut");
    EXPECT_EQ(Game->CurrentProfile->Score, 0);
    EXPECT_EQ(ReadFileBytes(ProfileFile("Cut")), GoldenProfile());
    EXPECT_EQ(Notes(), 1);
}

TEST_F(ManagerTest, CreateWithAutoAcceptMakesTheNewPlayerCurrent) {
    Players({"Anna"});
    const bool escapeBefore = Game->IgnoreEscapeKey;
    Open();
    // The manager takes Escape for itself while it is open. The value from before Open has to come
    // back when it ends, as checked at the end of the test.
    EXPECT_EQ(Game->IgnoreEscapeKey, 1);
    ClickButton(*manager->Menu, "Create");
    Ticks(5);
    ASSERT_TRUE(manager->EnterName);
    EXPECT_EQ(manager->EnterName->TextInput->UppercaseFirstCharAsTyped, 1);
    Type("zoe");
    Ticks(3);
    KeyType(platform::vk::RETURN, 13);
    Ticks(5);
    // A single Enter in the prompt ends both the prompt and the manager; OK is not clicked.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(CurrentName(), "Zoe");
    EXPECT_EQ(ReadFileBytes(ProfileFile("Zoe")), GoldenProfile());
    EXPECT_NE(Settings().find("PROFILE NAME=Zoe\r\n"), std::string::npos);
    EXPECT_EQ(Game->IgnoreEscapeKey, int(escapeBefore));
    // The prompt's hold on the keys must be gone as well, or the title would get no keys.
    EXPECT_EQ(Game->BlockKeys, 0);
}

TEST_F(ManagerTest, APromptWhoseNameIsNotListedAgainIsReleased) {
    Players({"Anna"});
    Open();
    // A hook that makes the player current but writes no file: the name is not listed again.
    manager->CreateProfileFunc = [](const std::string& name) {
        Game->CurrentProfile = TProfile::Create(name);
        return 0;
    };
    ClickButton(*manager->Menu, "Create");
    Ticks(5);
    Type("Kim");
    Ticks(2);
    KeyType(platform::vk::RETURN, 13);
    Ticks(5);
    // The refilled list has no "Kim" to accept, so the manager stays open with no result. The
    // prompt must still be released and the keys given back, while Escape remains with the
    // manager.
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(manager);
    EXPECT_FALSE(manager->EnterName);
    EXPECT_EQ(Game->IgnoreEscapeKey, 1);
    EXPECT_EQ(Game->BlockKeys, 0);
    ClickButton(*manager->Menu, "Cancel");
    Ticks(5);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(CurrentName(), "Anna") << "Cancel falls back to the first listed player";
}

TEST_F(ManagerTest, TooManyPlayersOrTooFewShowTheirBoxAndChangeNothing) {
    // Six players fill the list, so asking for a seventh brings up the box instead of the prompt.
    Players({"Anna", "Bob", "Cy", "Di", "Ed", "Flo"});
    Open();
    ClickButton(*manager->Menu, "Create");
    Ticks(5);
    EXPECT_EQ(ErrorBoxText(), "You cannot create any more players!");
    EXPECT_FALSE(manager->EnterName);
    EXPECT_EQ(Rows().size(), 6u);
    // Enter closes the box alone: the manager beneath must not take the same key as choosing a
    // player.
    KeyType(platform::vk::RETURN, 13);
    Ticks(5);
    EXPECT_FALSE(manager->DialogOK);
    EXPECT_EQ(Game->IgnoreEscapeKey, 1) << "Escape stays with the manager";
    manager->Kill();
    manager = nullptr;

    for (const char* name : {"Bob", "Cy", "Di", "Ed", "Flo"})
        platform::DeleteFile(ProfileFile(name));
    Open();
    KeyPress(platform::vk::DEL);
    Ticks(3);
    EXPECT_EQ(ErrorBoxText(), "The list must contain at least one player!");
    KeyType(platform::vk::RETURN, 13);
    Ticks(3);
    // Anna is still the only player, which brought up the box above; without a selected row not
    // even that box opens.
    manager->ListBox->ClearIndex();
    ClickButton(*manager->Menu, "Delete");
    Ticks(5);
    EXPECT_FALSE(manager->DialogOK) << "nothing selected: nothing happens";
    EXPECT_TRUE(platform::FileType(ProfileFile("Anna")) == platform::FILETYPE_FILE);
}

// Without an error hook the manager shows the framework's blocking box: 400 x 100 in the middle
// of the screen, drawn frame after frame with polled input until a key comes, then gone.
TEST_F(ManagerTest, WithoutTheErrorHookTheBlockingBoxWaitsForAKey) {
    Players({"Anna", "Bob", "Cy", "Di", "Ed", "Flo"});
    Open();
    manager->ErrorDialogFunc = nullptr;
    platform::UseFakeClock(16); // the box's frames move the clock on to the scripted key
    Script({{400, "key_down 32"}, {450, "key_up 32"}});
    ClickButton(*manager->Menu, "Create");
    // Cleared after the click, so that the calls counted below come from the single tick that
    // follows.
    recorder->calls.clear();
    const int before = platform::MilliSecs();
    // One tick is enough, because the box runs its own loop inside this one Manage call and
    // returns when the key comes.
    Ticks(1);
    platform::UseFakeClock(0);
    EXPECT_GE(platform::MilliSecs() - before, 400) << "the box waited for the key";
    EXPECT_EQ(ccPolledInputState, 0);
    int boxes = 0;
    bool message = false;
    for (const platform::DrawCall& call : recorder->calls) {
        if (call.kind == platform::DrawKind::Rect && call.x == 200 && call.y == 250 && call.w == 400 &&
            call.h == 100)
            ++boxes;
        if (call.kind == platform::DrawKind::Text && call.text.find("more players") != std::string::npos)
            message = true;
    }
    // At 16 ms a step the clock needs 25 steps to reach the key at 400 ms, so more than 10 drawn
    // boxes is well within reach, while a box drawn once would fail.
    EXPECT_GT(boxes, 10) << "drawn at every frame while it waits";
    EXPECT_TRUE(message);
    EXPECT_FALSE(manager->DialogOK);
    EXPECT_FALSE(manager->EnterName);
    EXPECT_EQ(Rows().size(), 6u);
    Ticks(3);
    EXPECT_TRUE(manager) << "the key that closed the box reaches nobody else";
}

TEST_F(ManagerTest, DeletingKeepsTheIndexOrSelectsTheNewLastRow) {
    Players({"Anna", "Bob", "Cy", "Di"});
    Open();
    // Row 3 is the last of four. After the deletion index 3 no longer exists, so the selection
    // moves to row 2, Cy. Deleting row 0 further down keeps index 0, which then holds Bob.
    manager->ListBox->SetIndex(3);
    KeyPress(platform::vk::DEL);
    Ticks(3);
    ASSERT_TRUE(manager->DialogYesNo);
    EXPECT_EQ(manager->DialogYesNo->Caption->Text, "Are you sure you want to delete this player?");
    KeyType('Y', 'y');
    Ticks(3);
    EXPECT_FALSE(manager->DialogYesNo);
    EXPECT_EQ(Rows(), (TStringArray{"Anna", "Bob", "Cy"}));
    EXPECT_EQ(manager->ListBox->Value, "Cy");
    manager->ListBox->SetIndex(0); // the current player
    KeyPress(platform::vk::DEL);
    Ticks(3);
    KeyType('Y', 'y');
    Ticks(3);
    EXPECT_EQ(Rows(), (TStringArray{"Bob", "Cy"}));
    EXPECT_EQ(manager->ListBox->Index, 0);
}

// The current player deleted: the player the list then selects is current at once, read from
// their file, and the settings name them, so the manager's end, however it comes, changes
// nothing of it. A player deleted who is not current leaves the current one alone.
TEST_F(ManagerTest, DeletingTheCurrentPlayerMakesTheSelectedOneCurrentAtOnce) {
    Players({"Anna", "Bob", "Cy"});
    // The score is Anna's and lives in memory only; it must not pass to Bob when he becomes
    // current.
    Game->CurrentProfile->Score = 900;
    dir.Write("user/profiles/Bob.dat", GoldenProfile().substr(0, 17)); // damaged: repaired on reading
    Open();
    EXPECT_EQ(manager->ListBox->Value, "Anna");
    // No row has to be picked first, because Open selects the current player, Anna.
    KeyPress(platform::vk::DEL);
    Ticks(3);
    KeyType('Y', 'y');
    Ticks(3);
    EXPECT_EQ(Rows(), (TStringArray{"Bob", "Cy"}));
    EXPECT_EQ(manager->ListBox->Value, "Bob");
    EXPECT_EQ(CurrentName(), "Bob");
    EXPECT_EQ(Game->ProfileName, "Bob");
    EXPECT_EQ(Game->CurrentProfile->Score, 0) << "Bob's own file, not Anna's progress";
    EXPECT_EQ(ReadFileBytes(ProfileFile("Bob")), GoldenProfile());
    EXPECT_NE(Settings().find("PROFILE NAME=Bob\r\n"), std::string::npos);
    EXPECT_TRUE(manager) << "the manager stays open";
    // Row 1 is now Cy, who is not current, so this deletion must leave Bob as he is.
    manager->ListBox->SetIndex(1);
    KeyPress(platform::vk::DEL);
    Ticks(3);
    KeyType('Y', 'y');
    Ticks(3);
    EXPECT_EQ(Rows(), (TStringArray{"Bob"}));
    EXPECT_EQ(CurrentName(), "Bob") << "Cy was not current";
    // Cancel keeps the current player, who is listed.
    ClickButton(*manager->Menu, "Cancel");
    Ticks(5);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(CurrentName(), "Bob");
    EXPECT_NE(Settings().find("PROFILE NAME=Bob\r\n"), std::string::npos);
    // Nothing done since the deletion may have saved Anna again, so her file must still be
    // missing.
    EXPECT_EQ(platform::FileType(ProfileFile("Anna")), platform::FILETYPE_NONE);
}

// The other players' files gone behind the dialog's back, the current player deleted leaves
// nobody listed: no player is current and the settings name nobody, so the next start asks for a
// name; Cancel then changes nothing, and OK has no row to choose.
TEST_F(ManagerTest, DeletingTheCurrentPlayerWhenNobodyElseIsListedLeavesNoPlayer) {
    Players({"Anna", "Bob"});
    Open();
    platform::DeleteFile(ProfileFile("Bob")); // still listed: the list is read when it changes
    KeyPress(platform::vk::DEL);
    Ticks(3);
    KeyType('Y', 'y');
    Ticks(3);
    // Deleting Anna fills the list again from the folder, and only then does Bob's row disappear
    // as well.
    EXPECT_EQ(Rows(), TStringArray{});
    EXPECT_EQ(manager->ListBox->Index, -1);
    EXPECT_EQ(CurrentName(), "(none)");
    EXPECT_EQ(Game->ProfileName, "");
    EXPECT_NE(Settings().find("PROFILE NAME=\r\n"), std::string::npos);
    ClickButton(*manager->Menu, "OK");
    Ticks(5);
    EXPECT_TRUE(manager) << "OK with no row";
    ClickButton(*manager->Menu, "Cancel");
    Ticks(5);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(CurrentName(), "(none)");
    EXPECT_EQ(platform::FileType(ProfileFile("Anna")), platform::FILETYPE_NONE);
    // ProfileFile("") is the path profiles/.dat, which is where a save under an empty player name
    // would land.
    EXPECT_EQ(platform::FileType(ProfileFile("")), platform::FILETYPE_NONE);
}

// A missing hook does not count as a yes: with nobody to ask, the key leaves the list unchanged.
TEST_F(ManagerTest, DeleteWithoutTheQuestionHookDeletesNothing) {
    Players({"Anna", "Bob"});
    Open();
    manager->DialogYesNoFunc = nullptr;
    KeyPress(platform::vk::DEL);
    Ticks(3);
    EXPECT_EQ(Rows(), (TStringArray{"Anna", "Bob"}));
}

TEST_F(ManagerTest, CancelAfterTheFolderWasEmptiedKeepsThePlayer) {
    Players({"Anna"});
    Open();
    platform::DeleteFile(ProfileFile("Anna"));
    // Filling the list by hand shows the manager the empty folder. Anna was not deleted through
    // the manager, so she stays current, and Cancel has no first row to fall back to.
    manager->FillList();
    ClickButton(*manager->Menu, "Cancel");
    Ticks(5);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(CurrentName(), "Anna");
    EXPECT_EQ(platform::FileType(ProfileFile("")), platform::FILETYPE_NONE);
}

TEST_F(ManagerTest, ClickSoundsOfDoubleClickEscapeAndCancel) {
    // The cases run in order on the same two players. The double click chooses Bob, and the two
    // cancelled runs after it must leave him current, which the last check of the test confirms.
    struct Case {
        const char* label;
        std::function<void(ManagerTest&)> act;
        int result;
        int clicks;
    } cases[] = {
        {"double click",
         [](ManagerTest& t) {
             t.ClickRow(1);
             t.Ticks(2);
             t.ClickRow(1);
             t.Ticks(3);
         },
         1, 2}, // the list's click on the first press, then the choice's own
        {"escape", [](ManagerTest&) { KeyType(platform::vk::ESCAPE, 27); }, -1, 1},
        {"cancel", [](ManagerTest& t) { ClickButton(*t.manager->Menu, "Cancel"); }, -1, 1},
    };
    Players({"Anna", "Bob"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Open();
        // Cleared after Open, so the count covers just the sounds of the action itself.
        audio->Clear();
        c.act(*this);
        Ticks(5);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(ClickSounds(), c.clicks);
        // Every way of closing the manager has to give Escape back.
        EXPECT_EQ(Game->IgnoreEscapeKey, 0);
    }
    EXPECT_EQ(CurrentName(), "Bob");
}

// Full-screen black rectangles at half alpha.
int Dims(const platform::TRecordingRenderer& recorder) {
    int n = 0;
    for (const auto& call : recorder.calls)
        if (call.kind == platform::DrawKind::Rect && call.w == 800 && call.h == 600 && call.state.r == 0 &&
            call.state.alpha == 0.5f)
            ++n;
    return n;
}

TEST_F(ManagerTest, DrawsDimsUnderItselfAndUnderAnOpenBox) {
    Players({"Anna", "Bob"});
    Open();
    // The recorder also keeps what earlier steps drew, so it is emptied before a Draw whose calls
    // are counted.
    recorder->calls.clear();
    manager->Draw();
    EXPECT_EQ(Dims(*recorder), 1);
    TButtonRef cancel = manager->Menu->FindButton("Cancel");
    // These hold positions in the order of drawing, where a later call lies on top. 0 stands for
    // not found, which is why listAt must be greater than 0.
    size_t listAt = 0, buttonAt = 0;
    for (size_t i = 0; i < recorder->calls.size(); ++i) {
        const auto& call = recorder->calls[i];
        if (call.kind == platform::DrawKind::Text && call.text == "Anna") listAt = i;
        // A button's picture has no text to search for, so it is recognised by being drawn exactly
        // at the button's corner.
        if (call.kind == platform::DrawKind::Image && call.x == cancel->x && call.y == cancel->y)
            buttonAt = i;
    }
    EXPECT_GT(listAt, 0u);
    EXPECT_GT(buttonAt, listAt) << "the buttons lie over the list";
    KeyPress(platform::vk::DEL);
    Ticks(3);
    recorder->calls.clear();
    manager->Draw();
    // One layer darkens the title under the manager, and the second darkens the manager under the
    // open question.
    EXPECT_EQ(Dims(*recorder), 2);
    // Once inactive and without a box, Draw has to return 0 and draw nothing at all, not even the
    // dimming.
    manager->Active = 0;
    manager->DialogYesNo = nullptr;
    recorder->calls.clear();
    EXPECT_EQ(manager->Draw(), 0);
    EXPECT_EQ(Dims(*recorder), 0);
    EXPECT_TRUE(recorder->calls.empty());
}

} // namespace manager_test_cpp
} // namespace profilestest
