// The name prompt on the real GL side, and a scripted run through two name prompts and a list box
// on the fake clock, drawn every tick.
#include "WidgetHarness.h"
#include "title_list_box.h"

#include "core/TGame.h"
#include "core/fonts.h"
#include "framework/cc_files.h"
#include "platform/render/TPixmap.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "platform/system/files.h"
#include "platform/system/system.h"
#include "platform/window/input.h"
#include "widgets/dialog_builders.h"

#include <map>

namespace prompt_gl_test_cpp {

using namespace widgettest;

using testsupport::Brightness;

// Whether some pixel of the rectangle is near the colour.
bool AnyNear(const platform::PixmapRef& frame, int x0, int y0, int w, int h, int r, int g, int b, int tol) {
    // Returns at the first match, so it tells whether the colour occurs and not how often. A
    // rectangle without width or height gives false.
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (testsupport::PixelNear(frame, x, y, r, g, b, tol)) return true;
    return false;
}

// The open prompt lives in a member and not in the test body, so TearDown can still kill it when a
// failed ASSERT leaves a test early.
class PromptSceneTest : public WidgetGLTest {
protected:
    platform::ImageRef title;
    TDialogTextInputRef prompt;

    void SetUp() override {
        // The base goes first because the next line already reads the picture folder from Game.
        WidgetGLTest::SetUp();
        title = ccLoadBitmap(Game->ImagePath + "title.jpg", -1);
    }
    void TearDown() override {
        // Killed while the base's set-up still stands. The script test clears the member itself
        // after each answer, hence the null check.
        if (prompt) prompt->Kill();
        prompt = nullptr;
        WidgetGLTest::TearDown();
    }
    void Backdrop(const platform::ImageRef& picture, float atX = 0, float atY = 0) {
        // Clearing matters for a picture that leaves part of the window uncovered, such as the
        // chooser at 80, 60: the last frame would remain in the margin. The picture is then copied
        // with solid blending, and alpha blending is put back for the widgets drawn next.
        platform::Cls();
        platform::SetBlend(platform::BLEND_SOLID);
        platform::DrawImage(picture, atX, atY);
        platform::SetBlend(platform::BLEND_ALPHA);
    }
    // The prompt started, with the text typed one character a tick.
    void OpenWith(int cancel, const std::string& text) {
        prompt = EnterNamePrompt(cancel);
        prompt->Start();
        Type(text);
        // One Manage for each character, so "Bob" takes three ticks. The size counts bytes, which
        // equals characters for the plain ASCII names used here.
        for (size_t i = 0; i < text.size(); ++i)
            Tick([&] { prompt->Manage(); });
    }
    platform::PixmapRef Frame(const std::string& name) {
        // Starts from a fresh backdrop, so a second call in the same test owes nothing to the
        // first. Using a name twice leaves only the later picture on disk.
        Backdrop(title);
        prompt->Draw();
        platform::PixmapRef frame = Grab();
        testsupport::SaveTestOutput(frame, "widgets-" + name + ".png");
        return frame;
    }
    int CaretX() const {
        // TextWidth measures in the font that is currently set, so the font has to be chosen
        // first. The caret is expected right behind the text: its start plus its width.
        platform::SetImageFont(UIFont);
        return prompt->TextInput->X + platform::TextWidth(prompt->TextInput->Text);
    }
};

TEST_F(PromptSceneTest, NamePromptWithBobAndTheCaret) {
    OpenWith(0, "Bob");
    // An ASSERT, because looking for the caret in the frame makes sense only in its visible phase.
    ASSERT_EQ(prompt->TextInput->CursorOn, 1);
    platform::PixmapRef frame = Frame("name-prompt");
    // The entry box (250, 297, 300, 46) is darker than the picture right above it.
    EXPECT_LT(Brightness(frame, 530, 305), Brightness(frame, 530, 290));
    // The same at the lower edge: the box ends at 297 + 46 = 343, so 338 lies inside it and 350
    // below.
    EXPECT_LT(Brightness(frame, 300, 338), Brightness(frame, 300, 350));
    EXPECT_TRUE(AnyNear(frame, CaretX(), 302, 16, 36, 255, 255, 255, 30)) << "the white caret";
}

TEST_F(PromptSceneTest, NamePromptWithCancelHiddenCaretAndOKHovered) {
    OpenWith(1, "Christopher");
    // Forces the hidden phase instead of waiting for the blink, so the frames below should show no
    // caret.
    prompt->TextInput->CursorOn = 0;
    TButtonRef ok = prompt->Menu->FindButton("OK");
    platform::PixmapRef plain = Frame("name-prompt-cancel");
    // Read before the mouse moves. The same pixel of the same button is read again after the
    // hover, so a difference comes from the button's state.
    const uint32_t before = platform::ReadPixel(plain, int(ok->x) + 55, int(ok->y) + 20);
    MouseTo(int(ok->x) + 55, int(ok->y) + 20);
    Tick([&] { prompt->Manage(); });
    EXPECT_EQ(prompt->Menu->MouseOverName, "OK");
    platform::PixmapRef frame = Frame("name-prompt-cancel");
    EXPECT_NE(platform::ReadPixel(frame, int(ok->x) + 55, int(ok->y) + 20), before)
        << "the hover picture and glow";
    // The tolerance is tighter than in the visible case, 10 against 30, so only almost pure white
    // counts as a caret.
    EXPECT_FALSE(AnyNear(frame, CaretX(), 285, 16, 36, 255, 255, 255, 10)) << "no caret in its hidden phase";
}

TEST_F(PromptSceneTest, TwelveWideLettersRunPastTheEntryBox) {
    OpenWith(0, "WWWWWWWWWWWW");
    EXPECT_EQ(prompt->TextInput->Text.size(), 12u);
    platform::SetImageFont(UIFont);
    EXPECT_GT(platform::TextWidth(prompt->TextInput->Text), 280);
    platform::PixmapRef frame = Frame("name-prompt-full");
    // The box spans 250 to 550, so the search starts at column 551, just outside it. White found
    // there is text that was not clipped.
    EXPECT_TRUE(AnyNear(frame, 551, 302, 30, 36, 255, 255, 255, 40))
        << "white text beyond the box's right edge";
}

TEST_F(PromptSceneTest, TheRedErrorBoxOverThePrompt) {
    platform::CreateDir(Game->ProfilePath, true);
    // The stored name differs from the typed "bob" in its capital, yet it has to count as taken.
    dir.Write("profiles/Bob.dat", "");
    OpenWith(0, "bob");
    KeyType(platform::vk::RETURN, 13);
    Tick([&] { prompt->Manage(); });
    ASSERT_TRUE(prompt->DialogOK);
    platform::PixmapRef frame = Frame("name-error");
    // A reference to the prompt's own member, so it is good only while the prompt lives. The
    // prompt's Draw has drawn this box too; nothing here draws it separately.
    const TDialogOKRef& box = prompt->DialogOK;
    EXPECT_TRUE(AnyNear(frame, box->x, box->y, box->w, 50, 255, 0, 0, 40)) << "red caption";
}

// Adds nothing to the fixture; it gives the long scripted run a suite name of its own.
class PromptScriptTest : public PromptSceneTest {};

TEST_F(PromptScriptTest, TwoNamePromptsAndAListBoxDrivenByScript) {
    platform::CreateDir(Game->ProfilePath, true);
    // In capitals on purpose: the script enters "zoe", which must clash with this file whatever
    // the case.
    dir.Write("profiles/ZOE.dat", "");
    // Where the buttons and rows will be.
    auto probe = EnterNamePrompt(1);
    probe->Start();
    TButtonRef okButton = probe->Menu->FindButton("OK");
    const std::string ok =
        std::to_string(int(okButton->x) + 55) + " " + std::to_string(int(okButton->y) + 20);
    // Killed before the run begins, so that the Escape flag is free again when it is checked
    // below.
    probe->Kill();
    TListBoxRef list = TitleListBox();
    // Gives the list the button click sound, so its presses and moves add to the same ClickSounds
    // count as the prompts' buttons.
    list->ClickSound = TGameSound::Create(Game->SoundPath + "buttonclick.wav", 0);
    // The middle of row i: the rows start at 215, and half a line height keeps the pointer away
    // from the border between two rows.
    auto row = [&](int i) {
        return std::to_string(400) + " " + std::to_string(215 + i * list->LineHeight + list->LineHeight / 2);
    };
    const platform::ImageRef chooser = ccLoadBitmap(Game->ImagePath + "chooseplayer.png", -1);

    // A full key stroke in one millisecond: down, character, up. Their order in the list matters
    // because the three share one time.
    auto key = [](int at, int vk, int code) {
        return std::vector<std::pair<int, std::string>>{{at, "key_down " + std::to_string(vk)},
                                                        {at, "char " + std::to_string(code)},
                                                        {at, "key_up " + std::to_string(vk)}};
    };
    // Types z, o, ë, / and x; the text expected at 100 ms is "zox", so codes 235 and 47 are
    // refused. The list is grouped by kind and not by time: the e at 160 stands before the
    // backspace at 150 that removes the x.
    std::vector<std::pair<int, std::string>> events = {{10, "char 122"}, {20, "char 111"}, {30, "char 235"},
                                                       {40, "char 47"},  {50, "char 120"}, {160, "char 101"}};
    // Backspace at 150 and Enter at 200 submit "zoe" and bring up the error box, which Escape
    // closes at 300. Three more backspaces empty the three letters.
    for (auto part :
         {key(150, 8, 8), key(200, 13, 13), key(300, 27, 27), key(400, 8, 8), key(410, 8, 8), key(420, 8, 8)})
        events.insert(events.end(), part.begin(), part.end());
    // "Ann" is typed and confirmed with the mouse. The x at 700 already goes to the second prompt,
    // which Escape cancels at 750.
    for (auto e : std::vector<std::pair<int, std::string>>{{450, "char 65"},
                                                           {460, "char 110"},
                                                           {470, "char 110"},
                                                           {500, "mouse_move " + ok},
                                                           {510, "mouse_down 1"},
                                                           {520, "mouse_up 1"},
                                                           {700, "char 120"}})
        events.push_back(e);
    for (auto part : {key(750, 27, 27)})
        events.insert(events.end(), part.begin(), part.end());
    // The Down key is held from 1000 to 1590 and sends no character, so its later moves come from
    // key repeat. The two presses on row 5 are 100 ms apart and make the double click.
    for (auto e : std::vector<std::pair<int, std::string>>{{900, "mouse_move " + row(2)},
                                                           {900, "mouse_down 1"},
                                                           {905, "mouse_up 1"},
                                                           {950, "wheel 3"},
                                                           {1000, "key_down 40"},
                                                           {1590, "key_up 40"},
                                                           {1700, "mouse_move " + row(5)},
                                                           {1700, "mouse_down 1"},
                                                           {1705, "mouse_up 1"},
                                                           {1800, "mouse_down 1"},
                                                           {1805, "mouse_up 1"}})
        events.push_back(e);
    audio->Clear();
    ASSERT_EQ(Game->IgnoreEscapeKey, 0);
    // Taken right before the script is handed over, so elapsed() and the event times count from
    // the same moment.
    const int start = platform::MilliSecs();
    Script(events);
    auto elapsed = [&] { return platform::MilliSecs() - start; };

    struct Answer {
        int ms, result;
        std::string text;
        int clicks, blockKeys, ignoreEscape;
    };
    std::vector<Answer> answers;
    prompt = EnterNamePrompt(1);
    prompt->Start();
    int prompts = 1;
    bool listing = false;
    std::map<int, std::string> keep = {{100, "script-name-zox"}, {250, "script-name-error"}};
    std::vector<int> rows;
    // A tick is 5 ms, so elapsed() passes through multiples of 5 and the exact comparisons below
    // are each met once.
    while (elapsed() < 1900) {
        Tick([&] {
            if (prompt) {
                const int result = prompt->Manage();
                if (elapsed() == 100) {
                    EXPECT_EQ(prompt->TextInput->Text, "zox");
                }
                if (elapsed() == 250) {
                    EXPECT_TRUE(prompt->DialogOK) << "the red box";
                    EXPECT_EQ(Game->BlockKeys, 0) << "no typing in the box: the game's keys work over it";
                }
                if (elapsed() == 350) {
                    EXPECT_FALSE(prompt->DialogOK) << "Escape closed the box";
                    EXPECT_EQ(Game->IgnoreEscapeKey, 1) << "the prompt still holds Escape";
                    EXPECT_EQ(prompt->TextInput->Text, "Zoe");
                }
                // Leaves only this tick's function; the drawing further down still happens.
                if (result == 0) return;
                // Recorded before Kill, so the two flags show what the prompt had already given
                // back when Manage returned its answer.
                answers.push_back({elapsed(), result, prompt->TextInput->Text, ClickSounds(), Game->BlockKeys,
                                   Game->IgnoreEscapeKey});
                // The test plays the caller's part here: it stores the profile itself, and only
                // for a confirmed name.
                if (result == 1) dir.Write("profiles/" + prompt->TextInput->Text + ".dat", "");
                prompt->Kill();
                prompt = nullptr;
                // The first answer opens the second prompt, the second one starts the list. Either
                // is drawn in this tick but managed only from the next.
                if (prompts++ == 1) {
                    prompt = EnterNamePrompt(1);
                    prompt->Start();
                } else {
                    listing = true;
                }
            } else if (listing) {
                list->Manage();
                // Notes the index only when it changes, so the list of rows is the path of the
                // selection and not one entry per tick.
                if (rows.empty() || rows.back() != list->Index) rows.push_back(list->Index);
                if (elapsed() == 960) {
                    EXPECT_EQ(list->Index, 2) << "the wheel changes nothing";
                }
            }
        });
        if (listing) {
            Backdrop(chooser, 80, 60);
            list->Draw();
        } else {
            Backdrop(title);
            if (prompt) prompt->Draw();
        }
        auto kept = keep.find(elapsed());
        if (kept != keep.end()) testsupport::SaveTestOutput(Grab(), "widgets-" + kept->second + ".png");
    }
    testsupport::SaveTestOutput(Grab(), "widgets-script-list-double-click.png");

    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].result, 1);
    EXPECT_EQ(answers[0].text, "Ann");
    EXPECT_EQ(answers[0].ms, 510) << "in the tick of the click";
    EXPECT_EQ(answers[0].blockKeys, 0);
    EXPECT_EQ(answers[0].ignoreEscape, 0);
    EXPECT_EQ(answers[1].result, -1);
    EXPECT_EQ(answers[1].ms, 750);
    EXPECT_EQ(answers[1].blockKeys, 0);
    EXPECT_EQ(answers[1].ignoreEscape, 0);
    // Clicks: Enter's simulated OK, the box's OK closed by Escape (its own click), OK, then Cancel.
    EXPECT_EQ(answers[0].clicks, 3);
    EXPECT_EQ(answers[1].clicks, 4);
    // -1 before anything is chosen, 2 from the click, then 3, 4 and 5 from the held key. The
    // clicks on row 5 leave the index where it is.
    EXPECT_EQ(rows, (std::vector<int>{-1, 2, 3, 4, 5}));
    EXPECT_EQ(list->DoubleClicked, 5);
    EXPECT_EQ(ClickSounds(), 4 + 1 + 3 + 1) << "row 2, three moves, the first press on row 5";
    // Ann was written on the confirmed answer. The cancelled x left no file, and the clash left
    // ZOE.dat alone.
    EXPECT_EQ(platform::ListDir(Game->ProfilePath),
              (std::vector<std::string>{".", "..", "Ann.dat", "ZOE.dat"}));
    list->Kill();
}

} // namespace prompt_gl_test_cpp
