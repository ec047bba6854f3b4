// The one-line text entry: which typed characters it takes, Backspace, Enter and Escape, the
// hot-key block while typing, and what it draws.
#include "WidgetHarness.h"

#include "platform/render/draw.h"
#include "platform/system/system.h"
#include "platform/window/input.h"

#include "audio_fixtures.h"

#include "framework/cc_draw.h"
#include "media/TGameSound.h"
#include "widgets/TTextInput.h"

namespace text_input_test_cpp {

using widgettest::WidgetTest;

// Feeds typed characters to a text input, runs Manage a tick at a time and checks the text, the
// answer and the number of typing sounds. The editor and the queue of characters last through a
// whole test, so what one step leaves behind is the start of the next. Reset begins typing and
// Finish ends it, and both empty the queue, so characters have to be typed after Reset. A second
// fixture built on this one reads the recorded draw calls to check the text, the cursor and the
// dots.
class TextInputTest : public WidgetTest {
protected:
    TTextInput editor;

    void SetUp() override {
        WidgetTest::SetUp();
        const std::string wav =
            dir.Write("type.wav", audiotest::Wav16(audiotest::Tone(80, 1, 8000), 1, 8000));
        editor.TypingSound = TGameSound::Create(wav, 0);
        // Enter stays silent, so the sounds counted by Typed come from characters and deletions
        // alone.
        editor.PlayTypingSoundOnEnter = 0;
        editor.Init(nullptr, "", 100, 50, nullptr);
    }
    int Typed() const { return Cues("type.wav"); }
    // Runs ticks until the input answers or the ticks run out; the answer, 0 for none.
    // 20 ms pass after each tick, so the 10 ms typing sound has ended and frees its channel.
    int Run(int ticks) {
        int result = 0;
        // Stops at the first answer, so characters typed after an Enter or Escape that was
        // answered are not processed by this call.
        for (int i = 0; i < ticks && result == 0; ++i) {
            Tick([&] { result = editor.Manage(); });
            platform::AdvanceClock(20);
        }
        return result;
    }
};

// One row of the character table. A sounds value below 0 marks the pixel-width row, where the
// length depends on the font and is checked by measuring.
struct CharCase {
    const char* what;
    std::function<void(TTextInput&)> setup;
    std::string typed;
    std::string expected;
    int sounds;
};

TEST_F(TextInputTest, TakesOnlyTheCharactersItsRulesAllow) {
    // Fifteen signs that the file-name rule refuses. The row adds a blank and a full stop, which
    // pass, hence two sounds.
    std::string allBanned = "\"|*\\/:;~?<>,+=%";
    const std::vector<CharCase> table = {
        {"code 31", {}, "\x1f", "", 0},
        {"code 127", {}, "\x7f", "", 0},
        {"32 and 126", {}, " ~", " ~", 2},
        {"233 refused by default", {}, "\xe9", "", 0},
        {"233 with extended characters", [](TTextInput& t) { t.AllowExtendedChars = 1; }, "\xe9", "\xe9", 1},
        {"file-name-unsafe signs", [](TTextInput& t) { t.MakeCharsFileNameSafe(); }, allBanned + " .", " .",
         2},
        {"numbers only", [](TTextInput& t) { t.NumbersOnly = 1; },
         "a1b2\x1b"
         "3\x08",
         "12", 4},
        {"MaxLength 10", [](TTextInput& t) { t.MaxLength = 10; }, "abcdefghijk", "abcdefghij", 10},
        {"MaxPixelWidth 200", [](TTextInput& t) { t.MaxPixelWidth = 200; }, std::string(60, 'W'), "", -1},
    };
    for (const CharCase& c : table) {
        SCOPED_TRACE(c.what);
        // The rows share one editor, so every rule a row may change is put back before its setup
        // runs.
        editor.Text = "";
        editor.MaxLength = 100;
        editor.MaxPixelWidth = 0;
        editor.BannedChars = "";
        editor.AllowExtendedChars = 0;
        editor.NumbersOnly = 0;
        if (c.setup) c.setup(editor);
        editor.Reset();
        audio->Clear();
        Type(c.typed);
        EXPECT_EQ(Run(int(c.typed.size()) + 1), 0);
        EXPECT_EQ(editor.Active, 1);
        if (c.sounds < 0) {
            // The pixel limit: the text stops at the last character that keeps it within 200 px.
            platform::SetImageFont(nullptr);
            EXPECT_LE(platform::TextWidth(editor.Text), 200);
            EXPECT_GT(platform::TextWidth(editor.Text + "W"), 200);
            EXPECT_LT(editor.Text.size(), c.typed.size());
            EXPECT_EQ(Typed(), int(editor.Text.size()));
        } else {
            EXPECT_EQ(editor.Text, c.expected);
            EXPECT_EQ(Typed(), c.sounds);
        }
        // CurrentChar counts from 1 and points at the next free place.
        EXPECT_EQ(editor.CurrentChar, int(editor.Text.size()) + 1);
    }
}

TEST_F(TextInputTest, OneCharacterATickABannedOneSpendsItsOwnTick) {
    editor.MakeCharsFileNameSafe();
    // The slash is refused but still uses the first tick; the a has to wait for the second.
    Type("/a");
    Tick([&] { editor.Manage(); });
    EXPECT_EQ(editor.Text, "");
    EXPECT_EQ(Typed(), 0);
    Tick([&] { editor.Manage(); });
    EXPECT_EQ(editor.Text, "a");
    EXPECT_EQ(Typed(), 1);
}

TEST_F(TextInputTest, BackspaceDeletesFromTheEndAndIsSilentOnAnEmptyText) {
    Type("ab\x08\x08\x08");
    // Five characters take five ticks, the last of them on an empty text.
    Run(5);
    EXPECT_EQ(editor.Text, "");
    EXPECT_EQ(Typed(), 4) << "two characters and two deletions; the third Backspace is silent";
    EXPECT_EQ(editor.CurrentChar, 1);
}

TEST_F(TextInputTest, EnterOnBlanksFollowsAllowNull) {
    editor.AllowNull = 0;
    Type("  ");
    EXPECT_EQ(Run(2), 0);
    // The x behind Enter and the pressed button are there to show that a refused Enter throws both
    // away. The blanks stay in the text.
    Type("\rx");
    Press();
    EXPECT_EQ(Run(1), 0);
    EXPECT_EQ(editor.Active, 1) << "still open";
    EXPECT_EQ(editor.Text, "  ");
    EXPECT_TRUE(input.chars.empty()) << "pending characters flushed";
    EXPECT_EQ(Game->Mouse->h1 + Game->Mouse->b1, 0) << "mouse flushed";

    editor.AllowNull = 1;
    Type("\r");
    EXPECT_EQ(Run(1), 1);
    EXPECT_EQ(editor.Done, 1);
    EXPECT_EQ(editor.Active, 0);
}

TEST_F(TextInputTest, EscapeAbortsOnlyWhenAllowed) {
    editor.AllowEscToAbort = 0;
    Type("\x1b");
    // Read before the tick, so the one step of the counter can be seen even though Escape is
    // ignored.
    const float counter = editor.CursorFlashCounter;
    EXPECT_EQ(Run(1), 0);
    EXPECT_EQ(editor.CursorFlashCounter, counter + 1.0f) << "the cursor keeps flashing";
    editor.AllowEscToAbort = 1;
    editor.ClearTextOnEscape = 1;
    Type("ab\x1b");
    EXPECT_EQ(Run(4), -1);
    EXPECT_EQ(editor.Text, "");
    EXPECT_EQ(editor.Done, 1);
}

TEST_F(TextInputTest, UpperCasesTheFirstCharacterAsTypedAgainAfterDeletingBackToEmpty) {
    editor.UppercaseFirstCharAsTyped = 1;
    // The literal is split because c and d are hex digits and would be taken into the code before
    // them.
    Type("ab\x08\x08"
         "cd");
    Run(6);
    EXPECT_EQ(editor.Text, "Cd");
}

TEST_F(TextInputTest, TypingBlocksTheGameKeysUntilFinished) {
    input.keys[65] = 1;
    input.chars.push_back('q');
    // Typing already began in SetUp, so the flag is cleared to show that Reset sets it.
    Game->BlockKeys = 0;
    editor.Reset();
    EXPECT_EQ(Game->BlockKeys, 1);
    EXPECT_EQ(input.keys[65], 0);
    EXPECT_TRUE(input.chars.empty());
    input.chars.push_back('q');
    Game->Mouse->h2 = 1;
    editor.Finish();
    EXPECT_EQ(Game->BlockKeys, 0);
    EXPECT_EQ(editor.Active, 0);
    EXPECT_EQ(editor.Done, 1);
    EXPECT_TRUE(input.chars.empty());
    EXPECT_EQ(Game->Mouse->h2, 0);
}

TEST_F(TextInputTest, CurrentCharFollowsATextChangedFromOutside) {
    editor.MaxLength = 5;
    Type("abcde");
    // The text is now at its limit of 5. Escape empties it, and the place for the next character
    // has to go back with it, or x and y would be refused as too many.
    Run(5);
    editor.ClearTextOnEscape = 1;
    Type("\x1b");
    EXPECT_EQ(Run(1), -1);
    editor.Reset();
    Type("xy");
    Run(2);
    EXPECT_EQ(editor.Text, "xy") << "an emptied text takes characters again";

    editor.Text = "Bob"; // as an owner trimming " Bob "
    // Three letters leave two places, so 1 and 2 fit and the rest are refused.
    Type("12345");
    Run(5);
    EXPECT_EQ(editor.Text, "Bob12");
}

class TextInputDrawTest : public TextInputTest {
protected:
    std::vector<platform::DrawCall> Texts() const {
        std::vector<platform::DrawCall> found;
        for (const auto& call : recorder->calls)
            if (call.kind == platform::DrawKind::Text) found.push_back(call);
        return found;
    }
    // The unshadowed text calls, in order.
    std::vector<std::string> Drawn() {
        // Without a shadow each text is drawn once, so the list holds no doubles. The recorder is
        // cleared as well, and Texts afterwards describes this drawing only.
        editor.TextShadow = nullptr;
        recorder->calls.clear();
        editor.Draw();
        std::vector<std::string> texts;
        for (const auto& call : Texts())
            texts.push_back(call.text);
        return texts;
    }
};

TEST_F(TextInputDrawTest, TextCursorAndDotsFillMaxLengthPlaces) {
    editor.MaxLength = 10;
    editor.DrawDots = 1;
    editor.Text = "abc";
    // Three letters, the cursor and six dots make up the ten places.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"abc", "_", "......"}));
    const float dotsX = Texts().back().x;
    platform::SetImageFont(nullptr);
    EXPECT_FLOAT_EQ(dotsX, 100.0f + float(platform::TextWidth("abc") + platform::TextWidth("_")));

    // The dots do not grow to seven when the cursor is hidden, so the line does not jump as it
    // flashes.
    editor.CursorOn = 0;
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"abc", "......"}));
    EXPECT_FLOAT_EQ(Texts().back().x, dotsX) << "the hidden cursor keeps its place";

    editor.Text = "abcdefghij";
    editor.CursorOn = 1;
    // A full text leaves no place for the cursor or a dot.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"abcdefghij"}));

    int r = 0, g = 0, b = 0;
    // Drawing must leave the colour white and the alpha at 1, so that it does not tint what is
    // drawn next.
    platform::GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
}

TEST_F(TextInputDrawTest, CursorIsVisibleForFiftyTicksAndHiddenForFifty) {
    std::vector<int> phases;
    for (int i = 0; i < 200; ++i) {
        // Read before Manage, so entry 0 is the state before the first tick: entries 0 to 49 are
        // on, 50 to 99 off, and so on.
        phases.push_back(editor.CursorOn);
        Tick([&] { editor.Manage(); });
    }
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(phases[size_t(i)], (i / 50) % 2 == 0 ? 1 : 0) << "tick " << i;
}

TEST_F(TextInputDrawTest, AFinishedInputDrawsOnlyWhenForced) {
    editor.Text = "abc";
    // Finish makes the input inactive but keeps its text, which ForceDraw then brings back on
    // screen.
    editor.Finish();
    EXPECT_TRUE(Drawn().empty());
    editor.ForceDraw = 1;
    EXPECT_FALSE(Drawn().empty());
}

} // namespace text_input_test_cpp
