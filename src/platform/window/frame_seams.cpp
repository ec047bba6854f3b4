/*
 * Remembers which flips to keep and where, and writes them out as PNG files or log lines.
 * Configure or SetFrames fills the settings; KeepFrame then reads the logical frame back from the
 * renderer, while KeepShown logs changed tiles and saves the window's own pixels. A picture that
 * cannot be written is reported on stderr and the run goes on.
 */
#include "platform/window/frame_seams.h"

#include "platform/render/GLRenderer.h"
#include "platform/system/seams.h"
#include "platform/window/window_present.h"

#include <cstdio>
#include <iostream>
#include <optional>

namespace platform {

void TFrameSeams::Configure() {
    if (configured) return;
    configured = true;
    if (const std::optional<TFrameCapture>& frames = Seams().frames) {
        framesDir = frames->dir;
        frameNumbers = frames->flips;
    }
    if (const std::optional<TFrameCapture>& frames = Seams().windowFrames) {
        windowFramesDir = frames->dir;
        windowFrameNumbers = frames->flips;
    }
    damageLog = Seams().damageLog;
    pngLevel = Seams().framePngLevel.value_or(kPngLevel);
}

void TFrameSeams::SetFrames(const std::string& spec) {
    configured = true;
    // Cleared before the spec is read, so an empty or malformed one leaves no frames kept instead
    // of the earlier list.
    framesDir.clear();
    frameNumbers.clear();
    if (spec.empty()) return;
    std::string why;
    std::optional<TFrameCapture> frames = ReadFrameCapture(spec, why);
    if (!frames) {
        std::cerr << "CaptureFrames('" << spec << "'): " << why << std::endl;
        return;
    }
    framesDir = frames->dir;
    frameNumbers = frames->flips;
}

bool TFrameSeams::AddFrame(long flip) {
    if (framesDir.empty()) return false;
    // A set, so a flip named twice is still written once.
    frameNumbers.insert(flip);
    return true;
}

void TFrameSeams::KeepFrame(long flip, TGLRenderer& renderer) const {
    if (!frameNumbers.count(flip)) return;
    PixmapRef frame = renderer.Read(0, 0, renderer.TargetWidth(), renderer.TargetHeight());
    std::string path = framesDir + "/frame-" + std::to_string(flip) + ".png";
    if (!MakeFolder(framesDir) || !SavePixmapPNG(frame, path, pngLevel))
        std::cerr << "Cannot write " << path << std::endl;
}

void TFrameSeams::KeepShown(long flip, const TGLRenderer& renderer, SDL_Window* window) const {
    if (!damageLog.empty()) {
        if (FILE* file = std::fopen(damageLog.c_str(), "a")) {
            const std::vector<bool>& tiles = renderer.PresentedDamage();
            const int columns = renderer.Damage().Columns();
            std::fprintf(file, "%ld", flip);
            // Tiles are numbered row by row and logged as column,row: with 20 columns, tile 45
            // gives 5,2. A flip that changed nothing still gets a line with its number alone.
            for (size_t i = 0; i < tiles.size(); ++i)
                if (tiles[i]) std::fprintf(file, " %d,%d", int(i) % columns, int(i) / columns);
            std::fprintf(file, "\n");
            std::fclose(file);
        }
    }
    if (!windowFrameNumbers.count(flip)) return;
    std::string path = windowFramesDir + "/window-" + std::to_string(flip) + ".png";
    PixmapRef shown = ShownWindowPixels(window);
    // No folder is made unless there are pixels to put in it.
    if (!shown || !MakeFolder(windowFramesDir) || !SavePixmapPNG(shown, path, pngLevel))
        std::cerr << "Cannot write " << path << std::endl;
}

} // namespace platform
