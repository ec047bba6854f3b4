// Slides read from Data/slides/*.png: a path in a comment or a string opens no comment, and the
// quote of a character literal opens no string.
const char* kSlides = "Data/slides/*.png";
void Slides() {
    for (int slide = 0; slide < 3; ++slide) {
        DrawSlide(kSlides, slide);
        platform::Flip(1);
    }
    Say('"'), platform::Delay(5), Say("done");
}
