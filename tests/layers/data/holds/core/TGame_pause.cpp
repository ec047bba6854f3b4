// The main loop's pause, which may wait; its loop's flip is another file's.
void Pause() {
    platform::Delay(1);
    ccFlipInTheMainLoop();
}
