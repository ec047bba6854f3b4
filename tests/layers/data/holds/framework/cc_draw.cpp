// The framework's flips, which may flip.
int ccFlipInTheMainLoop(int sync) {
    platform::Flip(sync);
    return 0;
}
