#pragma once
// A block comment that names the calls is no call, nor is a string that names them.
/* A box could loop on platform::Flip(1);
   or wait on platform::Delay(5); it does neither. */
inline int Answer() {
    return 42; /* ccFlipInTheMainLoop(); */
}
inline const char* Hint() {
    return "not platform::Flip(1); nor \"ccFlipInTheMainLoop();\"";
}
