// The damage of a frame from its draws: which tiles differ from a frame shown before, and their
// merge into few disjoint rectangles.
#include "platform/render/damage.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

namespace damage_test_cpp {

using namespace platform;

constexpr int T = TFrameDamage::kTile;

struct TDraw {
    TBox box;
    uint64_t hash;
    bool covers; // sets every pixel of its box
};

using Tiles = std::set<std::pair<int, int>>;

Tiles Changed(const TFrameDamage& damage, int age) {
    Tiles tiles;
    const std::vector<bool> changed = damage.ChangedTiles(age);
    for (size_t i = 0; i < changed.size(); ++i)
        if (changed[i]) tiles.insert({int(i) % damage.Columns(), int(i) / damage.Columns()});
    return tiles;
}

void Draw(TFrameDamage& damage, const std::vector<TDraw>& draws) {
    for (const TDraw& d : draws)
        damage.Mark(d.box, d.hash, d.covers ? d.box : TBox{});
}

// A frame of 8 x 4 tiles, a solid background over it all.
const TDraw kBackground{{0, 0, 8 * T, 4 * T}, 1, true};

TEST(FrameDamage, TheTilesThatChangeAreThoseWhoseDrawsDiffer) {
    const TBox sprite{T + 2, T + 2, T + 12, T + 12};               // inside tile (1, 1)
    const TBox across{3 * T - 8, 2 * T - 8, 3 * T + 8, 2 * T + 8}; // four tiles around (3, 2)
    struct Case {
        const char* what;
        std::vector<TDraw> first, second;
        Tiles changed;
    };
    const Case cases[] = {
        {"the same draws", {kBackground, {sprite, 7, false}}, {kBackground, {sprite, 7, false}}, {}},
        {"a sprite drawn otherwise",
         {kBackground, {sprite, 7, false}},
         {kBackground, {sprite, 8, false}},
         {{1, 1}}},
        {"a sprite moved",
         {kBackground, {sprite, 7, false}},
         {kBackground, {across, 7, false}},
         {{1, 1}, {2, 1}, {3, 1}, {2, 2}, {3, 2}}},
        {"a sprite gone", {kBackground, {across, 7, false}}, {kBackground}, {{2, 1}, {3, 1}, {2, 2}, {3, 2}}},
        {"the same draws in another order",
         {kBackground, {sprite, 7, false}, {sprite, 9, false}},
         {kBackground, {sprite, 9, false}, {sprite, 7, false}},
         {{1, 1}}},
        // Without a cover a draw lands on what the last frame left: blended twice is not once.
        {"a blend drawn again over the kept frame", {{sprite, 7, false}}, {{sprite, 7, false}}, {{1, 1}}},
        {"nothing drawn: the frame is kept", {{sprite, 7, false}}, {}, {}},
        {"a cover of part of a tile does not hide it",
         {kBackground, {sprite, 3, true}},
         {{sprite, 3, true}},
         {{1, 1}}},
    };
    for (const Case& c : cases) {
        TFrameDamage damage;
        damage.Reset(8 * T, 4 * T);
        Draw(damage, c.first);
        damage.EndFrame();
        Draw(damage, c.second);
        EXPECT_EQ(Changed(damage, 1), c.changed) << c.what;
    }
}

TEST(FrameDamage, AFrameNotKnownIsChangedWhole) {
    TFrameDamage damage;
    damage.Reset(8 * T, 4 * T - 5); // a last row of part tiles
    const std::vector<TBox> whole{{0, 0, 8 * T, 4 * T - 5}};
    EXPECT_EQ(damage.Changed(1), whole) << "nothing shown yet";
    Draw(damage, {kBackground});
    damage.EndFrame();
    Draw(damage, {kBackground});
    EXPECT_TRUE(damage.Changed(1).empty());
    EXPECT_EQ(damage.Changed(0), whole) << "age unknown";
    EXPECT_EQ(damage.Changed(2), whole) << "one frame shown only";
    damage.EndFrame();
    Draw(damage, {kBackground, {{0, 0, 4, 4}, 5, false}});
    EXPECT_EQ(damage.Changed(2), (std::vector<TBox>{{0, 0, T, T}})) << "two back";
    damage.Forget();
    EXPECT_EQ(damage.Changed(1), whole) << "the window's pixels lost";
    // A back buffer two frames old shows frame A; the frame after B is A again: nothing to draw.
    damage.Reset(8 * T, 4 * T);
    for (uint64_t hash : {11u, 12u}) {
        Draw(damage, {kBackground, {{0, 0, 4, 4}, hash, false}});
        damage.EndFrame();
    }
    Draw(damage, {kBackground, {{0, 0, 4, 4}, 11, false}});
    EXPECT_TRUE(damage.Changed(2).empty());
    EXPECT_EQ(damage.Changed(1).size(), 1u);
}

TEST(MergeTiles, TheRectanglesAreFewDisjointAndHoldEveryTile) {
    std::mt19937 random(5);
    for (int round = 0; round < 200; ++round) {
        const int columns = 5 + int(random() % 50), rows = 5 + int(random() % 38);
        const double share = (random() % 100) / 400.0;
        std::vector<bool> tiles(size_t(columns) * rows);
        for (size_t i = 0; i < tiles.size(); ++i)
            tiles[i] = (random() % 1000) < share * 1000;
        const std::vector<TBox> boxes = MergeTiles(tiles, columns, rows, 8, 3);
        EXPECT_LE(boxes.size(), 8u) << "round " << round;
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(boxes[a].Overlaps(boxes[b])) << "round " << round;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                if (!tiles[size_t(r) * columns + c]) continue;
                int holders = 0;
                for (const TBox& b : boxes)
                    holders += b.Overlaps(TBox{c, r, c + 1, r + 1});
                EXPECT_EQ(holders, 1) << "round " << round << " tile " << c << "," << r;
            }
    }
    // Two far corners stay apart; a few tiles near each other join.
    std::vector<bool> corners(20 * 20);
    corners[0] = corners[20 * 20 - 1] = true;
    EXPECT_EQ(MergeTiles(corners, 20, 20, 8, 3).size(), 2u);
    std::vector<bool> near(20 * 20);
    near[0] = near[2] = true;
    EXPECT_EQ(MergeTiles(near, 20, 20, 8, 3), (std::vector<TBox>{{0, 0, 3, 1}}));
}

} // namespace damage_test_cpp
