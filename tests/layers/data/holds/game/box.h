#pragma once
// A box that loops on the main loop's flip, which holds nothing.
inline void Box() {
    while (!Answered()) {
        DrawBox();
        ccFlipInTheMainLoop();
    }
}
