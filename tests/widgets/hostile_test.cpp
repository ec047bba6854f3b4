// Hostile input against buttons, menus and dialogs, one row per kind of abuse: floods of presses,
// drags, held and doubled keys, presses during a fade, wheels, odd captions and unknown names.
#include "WidgetHarness.h"

#include "core/TGame.h"
#include "core/fonts.h"
#include "media/TGameFade.h"
#include "platform/render/font.h"
#include "platform/window/input.h"
#include "widgets/dialog_builders.h"

namespace hostile_test_cpp {

using namespace widgettest;

// Runs a table of input sequences against a menu with one OK button, and in some rows against a
// dialog laid over it. Input is queued before a tick, the tick polls the menu or dialog, and
// clicks, sounds or answers are compared with fixed numbers. Run counts at most one click a tick,
// because Clicked uses up the name it answers for. Rows share no state: the loop at the end tears
// the fixture down and sets it up again before each check.
class HostileTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        menu = TMenu::Create("buttonMO", "buttonclick", 0, 300, 0);
        button = menu->AddQuick("OK", "");
        // Enter and Space click only a button marked this way, so the keyboard rows depend on it.
        button->OKButton = 1;
        // Hovering sets the glow to 0.5 and each later tick takes 0.005 off; the screen fade row
        // counts those steps.
        button->SetFixedGlowOnMO(0.5f, 0.005f, 0);
    }
    // Menu ticks; the clicks of "OK" seen.
    int Run(int ticks, const std::function<void(int)>& before = {}) {
        int clicks = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            // An empty std::function tests false and throws when called, so the default argument
            // has to be skipped here. The callback runs outside Tick, so input it queues is ready
            // for the poll of the same tick.
            if (before) before(tick);
            Tick([&] {
                menu->Manage(0, 0);
                clicks += menu->Clicked("OK");
            });
        }
        return clicks;
    }
    TMenuRef menu;
    TButtonRef button; // 345..455 x 300..340
};

TEST_F(HostileTest, EveryRowEndsAsExpected) {
    struct Row {
        std::string input;
        // The lambdas capture this and not the refs, so menu and button are read at the call and
        // are the ones the latest SetUp made.
        std::function<void()> check;
    } rows[] = {
        {"5 presses in one tick over a button",
         [&] {
             MouseTo(400, 300);
             for (int i = 0; i < 5; ++i) {
                 Press(1);
                 Release(1);
             }
             EXPECT_EQ(Run(1), 1);
             EXPECT_EQ(ClickSounds(), 1);
         }},
        {"a click on a message box's OK, then presses in the next 10 ticks",
         [&] {
             auto dialog = MakeOKDialog("Saved.");
             auto ok = dialog->Menu->FindButton("OK");
             ASSERT_EQ(ok->y, 320.0f) << "over the owner's button";
             // The point must lie in both buttons. The box is 160 high, so it starts at (600 -
             // 160) / 2 = 220 and its OK button covers 320 to 360; y = 325 is also inside the
             // owner's 300 to 340.
             Click(int(ok->x) + 5, int(ok->y) + 5);
             std::vector<int> results;
             int closingTickClicks = 0, laterClicks = 0;
             for (int tick = 0; tick < 11; ++tick) {
                 // Tick 0 has only the click that closes the box. The ten ticks after it get one
                 // press each, which is where the 10 owner clicks come from.
                 if (tick > 0) Press(1);
                 Tick([&] {
                     int r = dialog->Manage();
                     results.push_back(r);
                     if (r != 0) {
                         // The owner is polled in the closing tick too, right after the dialog has
                         // answered. A press the dialog left behind would show up here as a click.
                         menu->ManageNoSound(0, 0);
                         closingTickClicks += menu->Clicked("OK");
                     } else if (dialog->Active == 0) {
                         menu->Manage(0, 0);
                         laterClicks += menu->Clicked("OK");
                     }
                 });
                 // Letting go after the tick makes the next Press a new one rather than a button
                 // still held.
                 Release(1);
             }
             EXPECT_EQ(results[0], 1);
             EXPECT_EQ(std::count(results.begin(), results.end(), 1), 1) << "later Manage calls answer 0";
             EXPECT_EQ(closingTickClicks, 0) << "nothing reached the owner in the closing tick";
             EXPECT_EQ(laterClicks, 10) << "later presses are the owner's";
         }},
        {"press on a button, drag off it, release outside",
         [&] {
             int clicks = Run(4, [&](int tick) {
                 if (tick == 0) {
                     MouseTo(400, 300);
                     Press(1);
                 }
                 if (tick == 1) MouseTo(600, 500);
                 if (tick == 2) Release(1);
             });
             // The click counts at the press in tick 0; moving away and letting go outside neither
             // cancel it nor add another.
             EXPECT_EQ(clicks, 1);
             EXPECT_EQ(ClickSounds(), 1);
         }},
        {"press outside, drag onto a button, release on it",
         [&] {
             int clicks = Run(4, [&](int tick) {
                 if (tick == 0) {
                     MouseTo(600, 500);
                     Press(1);
                 }
                 if (tick == 1) MouseTo(400, 300);
                 if (tick == 2) Release(1);
             });
             EXPECT_EQ(clicks, 0);
             EXPECT_EQ(HoverSounds(), 1);
         }},
        {"Enter held for 1 s",
         [&] {
             KeyHold(platform::vk::RETURN);
             int clicks = Run(200, [](int tick) {
                 // Posts 29 repeats, at ticks 3, 10, 17 and so on up to 199. Only the first key
                 // down may click.
                 if (tick % 7 == 3)
                     platform::PostEvent({platform::EVENT_KEY_REPEAT, platform::vk::RETURN, 0, 0});
             });
             EXPECT_EQ(clicks, 1);
         }},
        {"Enter and Space in one tick",
         [&] {
             KeyPress(platform::vk::RETURN);
             KeyPress(platform::vk::SPACE);
             // The second tick would show a Space hit left over from the first as another click.
             EXPECT_EQ(Run(2), 1);
             EXPECT_EQ(ClickSounds(), 1);
             EXPECT_EQ(KeyHit(platform::vk::SPACE), 0) << "the Space hit is gone";
         }},
        {"presses during a screen fade",
         [&] {
             MouseTo(400, 300);
             // This tick hovers the button and sets the glow to 0.5 before the fade starts. Five
             // ticks under the fade then take it to 0.475.
             Run(1);
             Game->GameFade->Active = 1;
             int clicks = Run(5, [](int) { Press(1); });
             EXPECT_EQ(clicks, 0);
             EXPECT_FLOAT_EQ(button->Glow, 0.5f - 5 * 0.005f) << "the fixed glow keeps fading";
         }},
        {"wheel events over a menu and a dialog",
         [&] {
             MouseTo(400, 300);
             Run(1);
             auto dialog = MakeDialogYesNo("Wheel?");
             int clicks = Run(3, [](int) { Wheel(3); });
             int result = 0;
             Wheel(-7);
             Tick([&] { result = dialog->Manage(); });
             EXPECT_EQ(clicks + result + ClickSounds(), 0);
         }},
        {"a 2,000-character caption without a blank, and one holding %s, \\n and \"",
         [&] {
             // TextWidth measures in the current font, so the caption's font must be set before
             // the widths are compared.
             platform::SetImageFont(MainFontSmall);
             for (const std::string& text : {std::string(2000, 'w'), std::string("%s \\n \" %d")}) {
                 auto dialog = MakeOKDialog(text);
                 EXPECT_EQ(dialog->w, platform::TextWidth(text) + 40);
                 dialog->Draw();
                 EXPECT_EQ(Calls(platform::DrawKind::Text).back().text, text);
             }
         }},
        {"Clicked asked with a name no button has",
         [&] {
             MouseTo(400, 300);
             Press(1);
             Run(0);
             // Polled directly and not through Run, whose own Clicked("OK") would use up the click
             // that the last expectation asks for.
             Tick([&] { menu->Manage(0, 0); });
             EXPECT_EQ(menu->Clicked("Nope"), 0);
             EXPECT_EQ(menu->MouseOver("Nope"), 0);
             EXPECT_EQ(menu->Clicked("OK"), 1);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.input);
        // The framework has already called SetUp once and calls TearDown after the test, so this
        // order keeps the pairs balanced. A failed ASSERT inside a check leaves only that lambda,
        // and the following rows still run.
        TearDown();
        SetUp();
        row.check();
    }
}

} // namespace hostile_test_cpp
