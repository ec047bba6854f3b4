// Waits that yield without a hold, spelt the ways C++ allows.
void WaitForTheDoor() {
    while (!DoorOpen())
        ::platform::Delay(5);
    platform :: Flip (0);
}
