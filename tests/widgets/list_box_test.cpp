// The list box: which press selects which row, double clicks, Up and Down with repeat, scrolling
// the selection into view, what it draws, and its guards against rows and heights that are not
// there.
#include "WidgetHarness.h"

#include "platform/render/draw.h"
#include "platform/system/system.h"
#include "platform/window/input.h"

#include "audio_fixtures.h"

#include "widgets/TListBox.h"

namespace list_box_test_cpp {

using widgettest::WidgetTest;

// Drives a list of ten rows with presses and keys, and checks its selection, sounds, scrolling and
// draw calls. Input is queued first and Step then runs Manage, so a test sees the effect after the
// step. Time is counted in steps of 5 ms: 80 of them are 400 ms. Points are computed from the row
// height and TopIndex, so they follow the list as it scrolls. The double click window outlives a
// press, and a test that wants single clicks on one row has to step past it.
class ListBoxTest : public WidgetTest {
protected:
    TListBoxRef list;
    float lh = 0; // row height

    void SetUp() override {
        WidgetTest::SetUp();
        list = TListBox::Create(10, 5, 1, 1, 500);
        list->SetupFont(nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr, nullptr);
        list->SetupBox(TColor::Create(100, 100, 100, 0.5f));
        list->SetCoords(100, 100, 300, 1000);
        // Must follow the font and the box: it derives the row height from the font and the gap,
        // then floors the box's height to whole rows.
        list->CalcLineHeight();
        // The file is written before the sound is created from it, and its name is what Clicks
        // counts.
        const std::string wav =
            dir.Write("click.wav", audiotest::Wav16(audiotest::Tone(80, 1, 8000), 1, 8000));
        list->ClickSound = TGameSound::Create(wav, 0);
        for (int i = 0; i < 10; ++i)
            list->Strings.push_back("Player " + std::to_string(i));
        lh = float(list->LineHeight);
    }
    int Clicks() const { return Cues("click.wav"); }
    // The y of a point inside row i (as drawn from TopIndex).
    int RowY(int i, float into = 0.5f) const { return int(100.0f + (float(i - list->TopIndex) + into) * lh); }
    void Step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            Tick([&] { list->Manage(); });
            platform::AdvanceClock(20);
        }
    }
    // A key held for one tick, then let go in the next.
    void Tap(int vk) {
        KeyHold(vk);
        // The first step acts on the key; the one after the release lets the list see it up, so
        // the next Tap is a fresh press and not a held key waiting to repeat.
        Step();
        KeyRelease(vk);
        Step();
    }
    void PressAt(int x, int y, int button = 1) {
        MouseTo(x, y);
        Press(button);
        // Both events are in before the step, so the list has to act on the recorded hit: the
        // button is already up when Manage runs.
        Release(button);
        Step();
    }
};

TEST_F(ListBoxTest, APressSelectsTheRowStrictlyBelowItsTopAndLeftOfTheRightEdge) {
    list->Limit = 6;
    // The first pixel of row 2, at 100 + 2 * lh, is also where row 1 ends. A press exactly there
    // selects neither row, while one pixel lower selects row 2. Sideways the left edge at 100
    // counts and the right edge at 100 + 300 = 400 does not.
    const int top = RowY(2, 0.0f);
    struct Row {
        const char* what;
        int x, y, index;
    };
    const Row rows[] = {
        {"a row's top pixel", 200, top, -1},
        {"the right edge", 400, top + 5, -1},
        {"below the last visible row", 200, RowY(6), -1},
        {"left of the box", 99, top + 5, -1},
        {"just below the top", 200, top + 1, 2},
        {"the left edge", 100, RowY(4), 4},
    };
    for (const Row& r : rows) {
        // Without a reset, a press that selects nothing would leave the previous row's index
        // behind.
        list->ClearIndex();
        PressAt(r.x, r.y);
        EXPECT_EQ(list->Index, r.index) << r.what;
        EXPECT_EQ(Game->Mouse->GetMh(0), 0) << r.what << ": the press is taken all the same";
    }
    for (int button : {1, 2, 3}) {
        list->ClearIndex();
        Step(200); // no double click
        // Each button presses the row of its own number, so an ignored button cannot pass on an
        // earlier result.
        PressAt(200, RowY(button), button);
        EXPECT_EQ(list->Index, button) << "button " << button;
        EXPECT_EQ(list->Value, "Player " + std::to_string(button));
    }
}

TEST_F(ListBoxTest, ASecondPressWithinTheWindowIsADoubleClickWithoutASound) {
    PressAt(200, RowY(3));
    EXPECT_EQ(list->Index, 3);
    EXPECT_EQ(Clicks(), 1);
    Step(79); // 400 ms after the press
    PressAt(200, RowY(3));
    // Holds the row that was double clicked, or -1 when the last press was a single one.
    EXPECT_EQ(list->DoubleClicked, 3);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(list->GetDoubleClicked(), 3);
    // The double click closed its window, so this press starts over: it sounds and opens a new
    // window.
    PressAt(200, RowY(3));
    EXPECT_EQ(list->DoubleClicked, -1) << "a third press is a single click";
    EXPECT_EQ(Clicks(), 2);

    PressAt(200, RowY(5));
    EXPECT_EQ(list->Index, 5);
    EXPECT_EQ(list->DoubleClicked, -1) << "another row inside the window is a single click";
    EXPECT_EQ(Clicks(), 3);
    PressAt(200, RowY(5));
    EXPECT_EQ(list->GetDoubleClicked(), 5) << "and it opened a window of its own";

    PressAt(200, RowY(5));
    // With the step inside the next PressAt this makes 102 steps, 510 ms after the press before.
    Step(101);
    PressAt(200, RowY(5));
    EXPECT_EQ(list->DoubleClicked, -1) << "the window of 500 ms has run out";
    // The five single presses sounded: the first and third on row 3, then on row 5 the first, the
    // one after its double click and the late one. The two double clicks were silent.
    EXPECT_EQ(Clicks(), 5);
}

TEST_F(ListBoxTest, UpAndDownMoveTheSelectionWithinTheList) {
    Tap(platform::vk::UP);
    EXPECT_EQ(list->Index, -1) << "Up with no selection";
    Tap(platform::vk::DOWN);
    EXPECT_EQ(list->Index, 0) << "Down with no selection";
    Tap(platform::vk::UP);
    EXPECT_EQ(list->Index, 0) << "Up on row 0";
    list->SetIndex(9);
    Tap(platform::vk::DOWN);
    EXPECT_EQ(list->Index, 9) << "Down on the last row";
    // Of the five taps only the first Down changed the selection, from -1 to 0, so only it sounds.
    // SetIndex is silent too.
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ListBoxTest, HeldDownRepeatsAfter400MsEvery100Ms) {
    list->SetIndex(0);
    KeyHold(platform::vk::DOWN);
    std::vector<int> moves;
    for (int tick = 0; tick < 140; ++tick) {
        const int before = list->Index;
        Step();
        if (list->Index != before) moves.push_back(tick);
    }
    // The key moves the selection at once, again after 80 ticks (400 ms) and then every 20 ticks
    // (100 ms). The next move would fall on tick 140, just past the loop.
    EXPECT_EQ(moves, (std::vector<int>{0, 80, 100, 120}));
}

TEST_F(ListBoxTest, TheSelectionScrollsIntoViewWithALimit) {
    list->Limit = 6;
    list->SetIndex(8);
    // Scrolls no further than needed: with six rows visible, row 8 becomes the last one at 8 - 6 +
    // 1 = 3. Going up, the selected row becomes the first.
    EXPECT_EQ(list->TopIndex, 3);
    list->SetIndex(1);
    EXPECT_EQ(list->TopIndex, 1);
    list->SetIndex(6);
    // Rows 1 to 6 are on view, so row 6 needs no scrolling.
    EXPECT_EQ(list->TopIndex, 1) << "already visible";
}

TEST_F(ListBoxTest, WithoutALimitEveryRowIsDrawnAndHitAlsoBelowTheBox) {
    list->SetCoords(100, 100, 300, 3.5f * lh);
    // SetCoords brings a new height, so the whole rows have to be worked out again: 3.5 rows
    // become 3.
    list->CalcLineHeight();
    EXPECT_EQ(list->Box->H, 3.0f * lh) << "floored to whole rows";
    EXPECT_EQ(list->DisplayLines, 3);
    // Row 8 lies well below a box of three rows. Only Limit restricts what is drawn and hit;
    // DisplayLines does not.
    PressAt(200, RowY(8));
    EXPECT_EQ(list->Index, 8);
    recorder->calls.clear();
    list->Draw();
    int texts = 0;
    for (const auto& call : recorder->calls)
        texts += call.kind == platform::DrawKind::Text;
    EXPECT_EQ(texts, 10);
}

TEST_F(ListBoxTest, AnEmptyListDrawsOnlyItsBoxAndIgnoresInput) {
    list->Strings.clear();
    PressAt(200, RowY(0));
    Tap(platform::vk::DOWN);
    EXPECT_EQ(list->Index, -1);
    recorder->calls.clear();
    list->Draw();
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].kind, platform::DrawKind::Rect);
    EXPECT_EQ(recorder->calls[0].state.r, 100);
}

TEST_F(ListBoxTest, TheHighlightGoesOverTheSelectedRowAndTheStateIsRestored) {
    list->HighlightCol = TColor::Create(0, 0, 150, 0.25f);
    // With 0 the bar is drawn after the texts, which makes it the last call recorded.
    list->HighlightUnder = 0;
    list->Limit = 6;
    list->SetIndex(8);
    recorder->calls.clear();
    list->Draw();
    ASSERT_FALSE(recorder->calls.empty());
    // Refers into the recorder's own list, so nothing may be drawn or cleared until bar has been
    // read.
    const platform::DrawCall& bar = recorder->calls.back();
    EXPECT_EQ(bar.kind, platform::DrawKind::Rect);
    // Selecting row 8 moved TopIndex to 3, and 8 - 3 = 5 rows stand above it.
    EXPECT_EQ(bar.y, 100.0f + 5.0f * lh) << "row 8 is the sixth shown";
    EXPECT_EQ(bar.h, lh);
    EXPECT_EQ(bar.state.b, 150);
    int r = 0, g = 0, b = 0;
    platform::GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
    float sx = 0, sy = 0;
    platform::GetScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
}

TEST_F(ListBoxTest, HostileInput) {
    // The wheel is not read.
    list->SetIndex(2);
    Wheel(3);
    Step();
    EXPECT_EQ(list->Index, 2);
    EXPECT_EQ(list->TopIndex, 0);
    EXPECT_EQ(list->Value, "Player 2");

    // Press on a row, drag to another, release: the row of the press.
    Step(200);
    MouseTo(200, RowY(4));
    Press();
    Step();
    MouseTo(200, RowY(7));
    Step();
    Release();
    Step();
    EXPECT_EQ(list->Index, 4);

    // The owner empties the rows while a row stays selected.
    list->Strings.clear();
    Tap(platform::vk::UP);
    // Up still goes from 4 to 3 with no rows left, while Down is bounded by the row count and
    // stays put. The index may therefore point past the rows, and Value then reads as empty.
    EXPECT_EQ(list->Index, 3);
    EXPECT_EQ(list->Value, "");
    Tap(platform::vk::DOWN);
    EXPECT_EQ(list->Index, 3);
    list->SetIndex(12);
    EXPECT_EQ(list->Value, "") << "a row past the end reads as empty";
}

TEST_F(ListBoxTest, GuardsAgainstNoRowHeightAndLockedRowsWithoutAColour) {
    list->Gap = -20;
    list->SetCoords(0, 0, 100, 123);
    // No font height and a negative gap push the row height to 0 or below, where the box cannot be
    // divided into rows. It then keeps its full height of 123 and counts no lines.
    list->Font->H = 0;
    list->CalcLineHeight();
    EXPECT_LE(list->LineHeight, 0);
    EXPECT_EQ(list->Box->H, 123.0f);
    EXPECT_EQ(list->DisplayLines, 0);

    list->Gap = 5;
    list->SetupFont(nullptr, TColor::Create(200, 210, 220, 1.0f), nullptr, nullptr, nullptr);
    // Matched to the rows by position and shorter than the list: entry 1 locks "Player 1", entry 0
    // leaves the first row open, and rows past its end count as open.
    list->LockedArray = {0, 1};
    recorder->calls.clear();
    list->Draw();
    for (const auto& call : recorder->calls)
        if (call.kind == platform::DrawKind::Text && call.text == "Player 1") {
            // Without a LockedColor a locked row falls back to the font's colour.
            EXPECT_EQ(call.state.r, 200);
        }
    list->LockedColor = TColor::Create(90, 90, 90, 0.5f);
    recorder->calls.clear();
    list->Draw();
    for (const auto& call : recorder->calls) {
        if (call.kind != platform::DrawKind::Text) continue;
        EXPECT_EQ(call.state.r, call.text == "Player 1" ? 90 : 200) << call.text;
    }
}

} // namespace list_box_test_cpp
