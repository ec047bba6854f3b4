/*
 * Opens one 800 x 600 mode for a whole suite and brings the renderer, drawing state, font and
 * frame back to a known start before each test. The test then draws, grabs the logical frame and
 * checks single pixels of it. An environment variable switches the same tests to the scaled-window
 * pass, which changes the depth the mode is opened with and the frame target.
 */
#include "GLWindow.h"
#include "from_program.h"

#include "platform/render/GLRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "platform/system/files.h"
#include "platform/window/graphics.h"
#include "platform/window/testing.h"

#include <cstdlib>
#include <string>

namespace testsupport {

namespace {
namespace gl_window_cpp {

// A window of the frame's size, or full screen in the scaled-window pass.
int SuiteDepth() {
    return ScaledWindowPass() ? 32 : 0;
}

} // namespace gl_window_cpp
} // namespace

// Only the exact value "1" turns the pass on; unset, empty or "true" leaves it off.
bool ScaledWindowPass() {
    const char* env = std::getenv("SLEETWHISTLE_TEST_SCALED_WINDOW");
    return env && std::string(env) == "1";
}

void GLWindowTest::SetUpTestSuite() {
    // The depth is compared too, so a mode of the right width left open by other tests is replaced
    // when it is of the other pass's kind.
    if (!platform::CurrentGraphics() || platform::CurrentGraphics()->width != 800 ||
        platform::CurrentGraphics()->depth != gl_window_cpp::SuiteDepth())
        platform::Graphics(800, 600, gl_window_cpp::SuiteDepth(), 60);
}

void GLWindowTest::SetUp() {
    ASSERT_TRUE(platform::CurrentGraphics()) << "no window: is a display (Xvfb) running?";
    // Suite set-up runs once, so a test that changed the logical size is undone here, before the
    // next one draws.
    if (platform::LogicalWidth() != 800 || platform::LogicalHeight() != 600)
        platform::Graphics(800, 600, gl_window_cpp::SuiteDepth(), 60);
    if (ScaledWindowPass()) {
        platform::ForceFrameTarget(platform::FrameTarget::WindowScaled);
        // Forcing the target may not take effect, so the result is checked; a failure here ends
        // SetUp and the test body does not run.
        ASSERT_TRUE(platform::ActiveGLRenderer() &&
                    platform::ActiveGLRenderer()->Target() == platform::FrameTarget::WindowScaled)
            << "the scaled-window pass needs a desktop larger than 800 x 600";
    }
    platform::SetRenderer(nullptr);
    platform::ResetDrawState();
    platform::ResetViewport();
    platform::SetImageFont(nullptr);
    // The clear colour goes before Cls, which paints with it, so that each test starts from a
    // black frame.
    platform::SetClsColor(0, 0, 0);
    platform::Cls();
}

platform::PixmapRef GLWindowTest::Grab() {
    return platform::GrabPixmap(0, 0, 800, 600);
}

std::string RGBAt(const platform::PixmapRef& pixmap, int x, int y) {
    uint32_t argb = platform::ReadPixel(pixmap, x, y);
    return std::to_string((argb >> 16) & 255) + " " + std::to_string((argb >> 8) & 255) + " " +
           std::to_string(argb & 255);
}

int Brightness(const platform::PixmapRef& pixmap, int x, int y) {
    if (!pixmap) return 0;
    uint32_t p = platform::ReadPixel(pixmap, x, y);
    return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255);
}

::testing::AssertionResult PixelNear(const platform::PixmapRef& pixmap, int x, int y, int r, int g, int b,
                                     int tolerance) {
    if (!pixmap) return ::testing::AssertionFailure() << "no pixmap";
    uint32_t argb = platform::ReadPixel(pixmap, x, y);
    int pr = (argb >> 16) & 255, pg = (argb >> 8) & 255, pb = argb & 255;
    // Each channel is judged alone and alpha is ignored: with an expected red of 100 and a
    // tolerance of 6, reds from 94 to 106 pass.
    if (std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << "," << y << ") is " << pr << " " << pg << " " << pb << ", expected " << r
           << " " << g << " " << b << " +-" << tolerance;
}

std::string TestOutputPath(const std::string& name) {
    // A name may hold sub-folders ("e2e/levels/level-1/won.png"): each is made as needed.
    const std::string path = testsupport::FromProgram(SLEETWHISTLE_TEST_BIN_DIR) + "/../test-output/" + name;
    // Everything before the last slash is the folder to make. There is always a slash to find,
    // because the path holds "/../test-output/" even when the name has none.
    platform::CreateDir(path.substr(0, path.rfind('/')), true);
    return path;
}

// At zlib's fastest level, rows unfiltered: the same pixels, for a person to look at. At the
// slowest, writing them cost the runs that keep many frames more than their checks.
void SaveTestOutput(const platform::PixmapRef& frame, const std::string& name) {
    platform::SavePixmapPNG(frame, TestOutputPath(name), 1);
}

} // namespace testsupport
