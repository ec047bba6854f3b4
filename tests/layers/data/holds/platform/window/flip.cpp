// The platform, which defines them, is not read.
namespace platform {
void Present() {
    platform::Flip(1);
    platform::Delay(1);
}
} // namespace platform
