// Message and question boxes, the builders that style them, and how a dialog's owner runs one:
// sizes and places, every way of answering, the input flush, and hostile input.
#include "WidgetHarness.h"

#include "core/TGame.h"
#include "core/fonts.h"
#include "media/TMousePointer.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "platform/system/system.h"
#include "platform/window/input.h"
#include "widgets/dialog_builders.h"

namespace message_test_cpp {

using namespace widgettest;

// Opens message and question boxes, queues keys or clicks, and reads the answer Manage gives: 0
// while nothing is decided, 1 for OK or Yes, -1 for No. The answer comes in one tick only; that
// tick also flushes the remaining input, and later calls give 0. While a box is open
// IgnoreEscapeKey is 1, and closing it normally sets it back to 0. A derived fixture adds an owner
// with a menu under the box, to show that a closing press goes no further.
class MessageTest : public WidgetTest {
protected:
    static int Width(const std::string& text) {
        platform::SetImageFont(MainFontSmall);
        return platform::TextWidth(text);
    }
    // Centre of a dialog's named button.
    static std::pair<int, int> CentreOf(TDialog& dialog, const std::string& name) {
        // The result is used without a check, so the name must belong to a button of the dialog.
        TButtonRef button = dialog.Menu->FindButton(name);
        return {int(button->x) + button->w / 2, int(button->y) + button->h / 2};
    }
    // One tick of the dialog; its answer.
    int Step(TDialog& dialog) {
        int result = 0;
        Tick([&] { result = dialog.Manage(); });
        return result;
    }
};

TEST_F(MessageTest, MessageBoxIsAsWideAsItsText) {
    const std::string text = "Your game has been saved.";
    auto dialog = MakeOKDialog(text);
    // The text plus 20 px on either side. The height is fixed at 160, so the box starts at y =
    // 220, the caption at 240, and the button ends at 220 + 160 - 20 = 360.
    EXPECT_EQ(dialog->w, Width(text) + 40);
    EXPECT_EQ(dialog->h, 30 + 50 + 40 + 40);
    EXPECT_EQ(dialog->x, (800 - dialog->w) / 2);
    EXPECT_EQ(dialog->y, (600 - 160) / 2);
    EXPECT_EQ(dialog->Caption->Y, float(dialog->y + 20));
    auto ok = dialog->Menu->FindButton("OK");
    EXPECT_EQ(ok->y + float(ok->h), float(dialog->y + dialog->h - 20));
    EXPECT_EQ(ok->x, float(dialog->x + (dialog->w - 110) / 2));

    auto narrow = MakeOKDialog("Hi");
    EXPECT_EQ(narrow->w, Width("Hi") + 40);
    // Only the text sets the width, so a short caption gives a box narrower than its 110 px
    // button, which then starts to the left of the box.
    EXPECT_LT(narrow->Menu->FindButton("OK")->x, float(narrow->x)) << "the button sticks out";
}

TEST_F(MessageTest, MessageBoxClosesWithOneEveryWay) {
    struct Case {
        std::string what;
        std::function<void(TDialog&)> input;
    } cases[] = {
        {"Escape", [](TDialog&) { KeyPress(platform::vk::ESCAPE); }},
        {"Enter", [](TDialog&) { KeyPress(platform::vk::RETURN); }},
        {"Space", [](TDialog&) { KeyPress(platform::vk::SPACE); }},
        {"click",
         [](TDialog& d) {
             auto [x, y] = CentreOf(d, "OK");
             Click(x, y);
         }},
    };
    for (const auto& c : cases) {
        audio->Clear();
        auto dialog = MakeOKDialog("Saved.");
        // One tick without input first, so the box has been polled and stayed open before the
        // answer arrives.
        Step(*dialog);
        c.input(*dialog);
        // A key the box has no use for. It must be gone as well, which shows that the flush covers
        // more than the key that answered.
        KeyPress('Q');
        EXPECT_EQ(Step(*dialog), 1) << c.what;
        EXPECT_FALSE(InputPending()) << c.what << ": flushed";
        EXPECT_EQ(ClickSounds(), 1) << c.what;
        EXPECT_EQ(Game->IgnoreEscapeKey, 0) << c.what;
        EXPECT_EQ(Step(*dialog), 0) << c.what << ": later ticks";
    }
}

TEST_F(MessageTest, ClickAnywhereClosesAfterTheButtonsClick) {
    auto dialog = MakeOKDialog("Anywhere");
    dialog->ClickAnywhereCloses = 1;
    // Far outside the box, yet it counts as pressing OK: the button sounds and lights up as if it
    // had been hit.
    Click(5, 5);
    EXPECT_EQ(Step(*dialog), 1);
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(dialog->Menu->FindButton("OK")->Glow, 0.5f);
}

TEST_F(MessageTest, QuestionAnswers) {
    struct Case {
        std::string what;
        // Where inputs compete, No wins. The buttons are polled first, so Enter or a click on Yes
        // has already sounded when Escape turns the answer to -1, which gives two sounds. The
        // letter Y is looked at only after Escape and N, so beside them it adds neither a sound
        // nor an answer.
        std::function<void(TDialog&)> input;
        int result;
        int clicks; // click sounds: the Yes button pressed before Escape still sounded
    } cases[] = {
        {"Escape", [](TDialog&) { KeyPress(platform::vk::ESCAPE); }, -1, 1},
        {"N", [](TDialog&) { KeyPress('N'); }, -1, 1},
        {"Y", [](TDialog&) { KeyPress('Y'); }, 1, 1},
        {"Enter", [](TDialog&) { KeyPress(platform::vk::RETURN); }, 1, 1},
        {"Space", [](TDialog&) { KeyPress(platform::vk::SPACE); }, 1, 1},
        {"click on Yes",
         [](TDialog& d) {
             auto [x, y] = CentreOf(d, "Yes");
             Click(x, y);
         },
         1, 1},
        {"click on No",
         [](TDialog& d) {
             auto [x, y] = CentreOf(d, "No");
             Click(x, y);
         },
         -1, 1},
        {"Escape and Y",
         [](TDialog&) {
             KeyPress(platform::vk::ESCAPE);
             KeyPress('Y');
         },
         -1, 1},
        {"N and Y",
         [](TDialog&) {
             KeyPress('N');
             KeyPress('Y');
         },
         -1, 1},
        {"Enter and Escape",
         [](TDialog&) {
             KeyPress(platform::vk::RETURN);
             KeyPress(platform::vk::ESCAPE);
         },
         -1, 2},
        {"click on Yes and Escape",
         [](TDialog& d) {
             auto [x, y] = CentreOf(d, "Yes");
             Click(x, y);
             KeyPress(platform::vk::ESCAPE);
         },
         -1, 2},
    };
    for (const auto& c : cases) {
        // Sounds add up across rows, so each case starts counting from zero.
        audio->Clear();
        auto dialog = MakeDialogYesNo("Are you sure?");
        c.input(*dialog);
        EXPECT_EQ(Step(*dialog), c.result) << c.what;
        EXPECT_FALSE(InputPending()) << c.what << ": every hit flushed";
        EXPECT_EQ(ClickSounds(), c.clicks) << c.what;
        EXPECT_EQ(Step(*dialog), 0) << c.what << ": later ticks";
    }
}

TEST_F(MessageTest, QuestionButtonsStandApartCentredInTheBox) {
    auto dialog = MakeDialogYesNo("Are you sure you want to delete this player?");
    auto yes = dialog->Menu->FindButton("Yes"), no = dialog->Menu->FindButton("No");
    EXPECT_EQ(no->x - (yes->x + float(yes->w)), 50.0f);
    // Equal margins on both sides. They turn negative for a short caption, because the box does
    // not widen for its buttons.
    EXPECT_EQ(yes->x - float(dialog->x), float(dialog->x + dialog->w) - (no->x + float(no->w)));
    EXPECT_EQ(no->y, yes->y);
    auto narrow = MakeDialogYesNo("Go?");
    EXPECT_EQ(narrow->w, Width("Go?") + 40);
    EXPECT_LT(narrow->Menu->FindButton("Yes")->x, float(narrow->x));
}

TEST_F(MessageTest, OkButtonCreateStylesTheFirstOkButton) {
    TMenuRef menu = TMenu::Create("buttonMO", "buttonclick", 0, 100, 10);
    OKButtonCreate(*menu);
    auto ok = menu->FindButton("OK");
    EXPECT_EQ(ok->y, 545.0f);
    EXPECT_EQ(ok->x, 345.0f);
    EXPECT_EQ(ok->OKButton, 1);
    EXPECT_EQ(ok->GlowMode, 3) << "pulsing";
    EXPECT_EQ(ok->AutoGlowOnMO, 1);

    TMenuRef again = TMenu::Create("", "", 0, 100, 10);
    // With an OK button already there, the lookup by name finds this one first. It gets the style
    // and the move to y = 545, while the button added by the call stays plain at 100 + 40 + 10 =
    // 150.
    auto earlier = again->AddQuick("OK", "");
    OKButtonCreate(*again);
    EXPECT_EQ(earlier->y, 545.0f);
    EXPECT_EQ(again->Count(), 2);
    EXPECT_EQ(again->Last()->y, 150.0f) << "the new button stays where it was stacked";
    EXPECT_EQ(again->Last()->OKButton, 0);
}

TEST_F(MessageTest, ErrorAndMessageBoxesDifferOnlyInTheirCaptionColour) {
    auto log = [&](TDialogOKRef dialog) {
        // Turns each draw call into one line of text, so two boxes can be compared call by call.
        // Equal captions give equal sizes and places, which leaves colour as the only possible
        // difference.
        recorder->calls.clear();
        dialog->Draw();
        std::vector<std::string> lines;
        for (const auto& call : recorder->calls)
            lines.push_back(std::to_string(int(call.kind)) + " " + std::to_string(call.x) + " " +
                            std::to_string(call.y) + " " + std::to_string(call.state.r) + " " +
                            std::to_string(call.state.g) + " " + call.text);
        return lines;
    };
    // Puts the timer out of date and leaves ticks waiting. Opening the error box must bring
    // LastTime up to now and drop the ticks, so time lost before it is not caught up afterwards.
    platform::AdvanceClock(40);
    Game->FixedRateLogic->NumTicks = 7;
    auto error = ErrorDialog("Error: a profile with this name already exists!");
    EXPECT_EQ(Game->FixedRateLogic->LastTime, platform::MilliSecs());
    EXPECT_EQ(Game->FixedRateLogic->NumTicks, 0);
    EXPECT_EQ(error->Active, 1);
    EXPECT_EQ(Game->IgnoreEscapeKey, 1);
    auto second = ErrorDialog("Error: a profile with this name already exists!");
    EXPECT_NE(error, second);
    auto plain = MakeOKDialog("Error: a profile with this name already exists!");
    auto errorLog = log(error), plainLog = log(plain);
    // Has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(errorLog.size(), plainLog.size());
    int differing = 0;
    for (size_t i = 0; i < errorLog.size(); ++i)
        if (errorLog[i] != plainLog[i]) {
            ++differing;
            // Red, green and text stand next to each other in a log line, so this matches a
            // caption drawn with red 255 and green 0.
            EXPECT_NE(errorLog[i].find(" 255 0 Error:"), std::string::npos) << errorLog[i];
        }
    EXPECT_EQ(differing, 1) << "only the caption's own pass; its shadow is black in both";
}

// A screen-like owner with a menu of its own under the pointer.
class OwnerTest : public MessageTest {
protected:
    void SetUp() override {
        MessageTest::SetUp();
        // At y = 320 the owner's button lies exactly level with the OK button of a message box, so
        // a press that gets through would hit it.
        own = TMenu::Create("buttonMO", "buttonclick", 0, 320, 0);
        own->AddQuick("OK", "mine");
        own->FindButton("mine")->x = 345;
    }
    // The owner's tick: the dialog first; on an answer it is killed and the menu refreshed
    // silently; while it is open the owner does nothing else.
    int OwnerTick() {
        int answer = 0;
        Tick([&] {
            if (dialog) {
                answer = dialog->Manage();
                if (answer != 0) {
                    dialog->Kill();
                    dialog = nullptr;
                    // Comes after the dialog has flushed the input, so it only records the hover.
                    // The next Manage then finds the pointer already on the button and makes no
                    // hover sound.
                    own->ManageNoSound(0, 0);
                }
                if (dialog && dialog->Active == 1) return;
                // The closing tick ends here too; the owner's menu gets its first real poll in the
                // tick after.
                return;
            }
            own->Manage(0, 0);
            if (own->Clicked("mine")) ++ownClicks;
        });
        return answer;
    }
    TMenuRef own;
    TDialogRef dialog;
    int ownClicks = 0;
};

TEST_F(OwnerTest, ClosingPressReachesNoOwnerButton) {
    dialog = MakeOKDialog("Saved.");
    auto [x, y] = CentreOf(*dialog, "OK");
    EXPECT_EQ(y, 340) << "the OK button lies over the owner's";
    Click(x, y);
    EXPECT_EQ(OwnerTick(), 1);
    int answers = 0;
    for (int tick = 0; tick < 10; ++tick) {
        // The dialog is gone by now, so these presses go straight to the owner, one click for each
        // of the ten ticks.
        Press(1);
        answers += OwnerTick();
        Release(1);
    }
    EXPECT_EQ(answers, 0);
    // A button clicked in every tick stays clicked and sounds once, at the first.
    EXPECT_EQ(ClickSounds(), 1 + 1) << "the dialog's click, then the owner's own";
    EXPECT_EQ(ownClicks, 10) << "none in the closing tick";
    EXPECT_EQ(HoverSounds(), 1) << "the dialog's button only: the owner's refresh is silent";
}

TEST_F(OwnerTest, InnerBoxLeavesEscapeWithTheOuterOne) {
    auto outer = MakeDialogYesNo("Delete?");
    auto inner = TDialogOK::Create("Cannot delete the only player.", nullptr, 0, 0, 0, "");
    // Closing a box normally hands Escape back to the game. The inner one must not do so while the
    // outer one is still open and needs the key.
    inner->ReenableEscapeKey = 0;
    // A box made directly with Create has to be started by hand; the builders return one that is
    // already running.
    inner->Start();
    KeyPress(platform::vk::ESCAPE);
    EXPECT_EQ(Step(*inner), 1);
    EXPECT_EQ(Game->IgnoreEscapeKey, 1);
    // A new press is needed, since the inner box flushed the first one when it closed.
    KeyPress(platform::vk::ESCAPE);
    EXPECT_EQ(Step(*outer), -1);
    EXPECT_EQ(Game->IgnoreEscapeKey, 0);
}

TEST_F(MessageTest, MissingButtonsAreSkipped) {
    auto message = MakeOKDialog("renamed");
    // The box now finds no button called OK, so it has none to sound or light, and the key alone
    // has to close it.
    message->Menu->FindButton("OK")->SetName("other");
    KeyPress(platform::vk::ESCAPE);
    EXPECT_EQ(Step(*message), 1) << "Escape still closes";

    auto question = MakeDialogYesNo("removed");
    question->Menu->Remove(question->Menu->FindButton("No"));
    question->Menu->FindButton("Yes")->SetName("maybe");
    KeyPress('N');
    EXPECT_EQ(Step(*question), -1);
    question = MakeDialogYesNo("again");
    // With no buttons left, Y still has to give its answer.
    question->Menu->Clear();
    KeyPress('Y');
    EXPECT_EQ(Step(*question), 1);
    // Has no button to work with and only needs to return.
    question->ClickSound();
}

TEST_F(MessageTest, HostileCaptionsAndWheels) {
    std::string endless(2000, 'w');
    for (const std::string& text : {endless, std::string("100%s done\\n \"quoted\"")}) {
        recorder->calls.clear();
        auto dialog = MakeOKDialog(text);
        // The width has no upper bound: 2,000 letters make a box wider than the screen, with a
        // negative x.
        EXPECT_EQ(dialog->w, Width(text) + 40);
        dialog->Draw();
        bool drawn = false;
        for (const auto& call : Calls(platform::DrawKind::Text))
            drawn = drawn || call.text == text;
        EXPECT_TRUE(drawn) << "drawn as plain text";
    }
    auto question = MakeDialogYesNo("Wheel?");
    auto [x, y] = CentreOf(*question, "Yes");
    // Over Yes, where a wheel event taken for a press would answer the question.
    MouseTo(x, y);
    Wheel(3);
    EXPECT_EQ(Step(*question), 0);
    Wheel(-5);
    EXPECT_EQ(Step(*question), 0);
    EXPECT_EQ(question->Active, 1);
    EXPECT_EQ(ClickSounds(), 0);
}

} // namespace message_test_cpp
