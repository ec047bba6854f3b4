// Which parts of a frame differ from a frame shown before it, worked out from what was drawn.
// The frame is cut into square tiles; each tile carries a hash of what made its pixels: the
// draws that reached it since a draw last covered it whole with a solid colour or picture. Two
// frames whose tile hashes match have the same pixels there, so only the tiles whose hash moved
// are drawn again and shown. Internal to the platform layer.
#pragma once

#include "platform/render/TBox.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

uint64_t HashBytes(const void* data, size_t size, uint64_t seed);

class TFrameDamage {
public:
    // Hashed in tiles this size; merged into rectangles on a grid of twice that, each rectangle
    // then shrunk to the changed tiles it holds.
    static constexpr int kTile = 16;
    // Frames further back than this are forgotten: a back buffer older is drawn whole.
    static constexpr int kHistory = 4;

    // A frame of width x height that starts cleared to black, with no frame shown before it.
    void Reset(int width, int height);
    // Forgets the frames shown so far: the next frame is drawn and shown whole.
    void Forget();

    // What one draw did to the pixels in `bounds` (already clipped to where it can reach), by a
    // hash of everything that decides them; `covers` is where it set every pixel whatever lay
    // there before (empty if nowhere); `batch` counts the frame's batches from 0.
    void Mark(const TBox& bounds, uint64_t hash, const TBox& covers, uint32_t batch = 0);
    // Whether every tile of the frame drawn since the last EndFrame was covered whole by a draw of
    // its first `batches` batches: their pixels then owe nothing to an older frame.
    bool CoveredWithin(size_t batches) const;

    // The parts of the frame drawn since the last EndFrame that differ from the frame `age`
    // frames back (1: the last one ended), as few disjoint rectangles in frame pixels, empty when
    // nothing changed. The whole frame when that frame is unknown (age 0 or too far back).
    std::vector<TBox> Changed(int age) const;
    // Whether Changed(age) would be the whole frame because that frame is unknown.
    bool Unknown(int age) const;
    // The frame is shown: it becomes the one a frame back.
    void EndFrame();

    int Columns() const { return columns; }
    int Rows() const { return rows; }
    // The tiles that differ from `age` frames back, row by row (for tests and measurements).
    std::vector<bool> ChangedTiles(int age) const;

private:
    TBox TileBox(int column, int row) const;

    int width = 0, height = 0, columns = 0, rows = 0;
    std::vector<uint64_t> tiles; // of the frame being drawn
    // Of each tile, the first batch of the frame being drawn that covered it whole.
    std::vector<uint32_t> firstCover;
    // The tiles of the frames ended so far, newest first; `known` of them are real.
    std::vector<std::vector<uint64_t>> history;
    int known = 0;
};

// Merges tiles into few disjoint rectangles: runs along each row, runs of equal span down the
// rows, then the pair whose bounding box wastes least is joined (with whatever else it then
// overlaps) while there are more than `mostRects` or a join wastes at most `freeWaste` tiles.
std::vector<TBox> MergeTiles(const std::vector<bool>& changed, int columns, int rows, int mostRects,
                             int freeWaste);

} // namespace platform
