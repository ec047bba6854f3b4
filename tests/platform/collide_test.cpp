// Collision layers: pixel-exact image tests, masks, and resets.
#include "platform/render/collide.h"

#include <gtest/gtest.h>

namespace collide_test_cpp {

using namespace platform;

// A 10 x 10 image whose left half is opaque.
ImageRef HalfImage() {
    auto image = CreateImage(10, 10, 1, 0);
    // Only columns 0 to 4 are written, so the hits expected below depend on columns 5 to 9 staying
    // transparent.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            WritePixel(image->frames[0], x, y, 0xFFFFFFFFu);
    return image;
}

TEST(Collisions, RectanglesHitOnlyOpaquePixelsOfTheLayersTested) {
    // The layers are global state, so each test empties them before writing its own.
    ResetCollisions();
    int token = 0;
    auto image = HalfImage();
    // The last mask, 1, is the layer written; the 0 before it tests no layer, hence no hits.
    EXPECT_TRUE(CollideImage(image, 100, 100, 0, 0, 1, &token).empty()) << "writing tests nothing";
    struct Case {
        int x, y, w, h;
        unsigned mask;
        bool hit;
    };
    // At 100,100 the opaque pixels span x 100 to 104 and y 100 to 109; the 10 x 10 box at 90,90
    // ends at 99.
    const Case cases[] = {
        {100, 100, 1, 1, 1, true},   // top-left pixel
        {104, 109, 1, 1, 1, true},   // last opaque column
        {105, 100, 5, 10, 1, false}, // the transparent half
        {90, 90, 10, 10, 1, false},  // touches the corner only
        {100, 100, 1, 1, 2, false},  // another layer
        {95, 95, 30, 30, 3, true},
    };
    for (const Case& c : cases) {
        auto hits = CollideRect(c.x, c.y, c.w, c.h, c.mask, 0);
        EXPECT_EQ(!hits.empty(), c.hit) << c.x << "," << c.y << " mask " << c.mask;
        // A miss has no first element to read.
        if (!hits.empty()) {
            EXPECT_EQ(hits[0], &token);
        }
    }
}

TEST(Collisions, HandlesPlaceTheImageAndResetEmptiesOnlyTheLayersAsked) {
    ResetCollisions();
    auto image = HalfImage();
    // The handle becomes 5,5, so drawing at 100,100 covers 95 to 104, opaque up to x 99.
    MidHandleImage(image);
    CollideImage(image, 100, 100, 0, 0, 1 | 4);
    EXPECT_FALSE(CollideRect(95, 95, 1, 1, 1, 0).empty());
    EXPECT_TRUE(CollideRect(100, 95, 5, 10, 1, 0).empty());
    ResetCollisions(1);
    EXPECT_TRUE(CollideRect(95, 95, 1, 1, 1, 0).empty());
    EXPECT_FALSE(CollideRect(95, 95, 1, 1, 4, 0).empty());
    // Tests layer 4, which the reset of layer 1 left filled, and writes nothing.
    auto hits = CollideImage(image, 100, 100, 0, 4, 0);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], nullptr) << "written without an identifier, still a hit";
    ResetCollisions();
    EXPECT_TRUE(CollideRect(0, 0, 800, 600, 0xFFFFFFFFu, 0).empty());
}

} // namespace collide_test_cpp
