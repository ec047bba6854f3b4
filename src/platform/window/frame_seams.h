// What the frame seams keep of the flips (SLEETWHISTLE_FRAMES, SLEETWHISTLE_WINDOW_FRAMES and
// SLEETWHISTLE_DAMAGE, written at SLEETWHISTLE_FRAME_PNG_LEVEL, checked at start in seams.h, and
// CaptureFrames in testing.h): the logical frame after chosen flips, the window's pixels as shown, and the
// tiles each presented frame changed. Internal to the platform layer.
#pragma once

#include <set>
#include <string>

struct SDL_Window;

namespace platform {

class TGLRenderer;

class TFrameSeams {
public:
    // Takes the seams' values from the environment, once. Frames a test names first
    // (SetFrames) stand instead, and the other seams then stay off.
    void Configure();
    // "DIR:N1,N2,...": the logical frames kept from now on ("": none).
    void SetFrames(const std::string& spec);
    // Keeps the logical frame of that flip too; false when no folder is set.
    bool AddFrame(long flip);
    bool KeepsDamage() const { return !damageLog.empty(); }
    // The flip's logical frame, drawn: written when it is one of those kept.
    void KeepFrame(long flip, TGLRenderer& renderer) const;
    // The flip, shown: its changed tiles appended to the damage log, and the window's pixels
    // written when they are kept.
    void KeepShown(long flip, const TGLRenderer& renderer, SDL_Window* window) const;

private:
    bool configured = false;
    std::string framesDir;
    std::set<long> frameNumbers;
    std::string windowFramesDir;
    std::set<long> windowFrameNumbers;
    std::string damageLog;
    // The zlib level frames are written at (SLEETWHISTLE_FRAME_PNG_LEVEL).
    static constexpr int kPngLevel = 6;
    int pngLevel = kPngLevel;
};

} // namespace platform
