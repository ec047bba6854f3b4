// With platform's names brought in, a bare call is platform's.
using namespace platform;
void Blink(const int frames[3]) {
    for (int i = 0; i < 3; ++i) {
        Flip(frames[i]);
        Delay(20);
    }
}
