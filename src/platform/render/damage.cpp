// Damage by tile hashes, and the merge of changed tiles into a few rectangles.
#include "platform/render/damage.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform {
namespace {
namespace damage_cpp {

// Every tile of a frame cleared to black starts from this; a tile covered whole starts afresh
// from the other.
constexpr uint64_t kBlackTile = 0x5EED0B1AC4u;
constexpr uint64_t kCoveredTile = 0xC0FE4ED5u;
constexpr uint32_t kNeverCovered = UINT32_MAX;

// MurmurHash3's finaliser: each input bit reaches every output bit.
uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

uint64_t Combine(uint64_t h, uint64_t v) {
    return Mix(h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)));
}

} // namespace damage_cpp
} // namespace

uint64_t HashBytes(const void* data, size_t size, uint64_t seed) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint64_t h = damage_cpp::Mix(seed ^ size);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = damage_cpp::Combine(h, word);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    return damage_cpp::Combine(h, tail);
}

void TFrameDamage::Reset(int w, int h) {
    width = std::max(0, w);
    height = std::max(0, h);
    columns = (width + kTile - 1) / kTile;
    rows = (height + kTile - 1) / kTile;
    tiles.assign(size_t(columns) * rows, damage_cpp::kBlackTile);
    firstCover.assign(tiles.size(), damage_cpp::kNeverCovered);
    history.assign(kHistory, {});
    known = 0;
}

void TFrameDamage::Forget() {
    known = 0;
}

TBox TFrameDamage::TileBox(int column, int row) const {
    return TBox{column * kTile, row * kTile, std::min(width, (column + 1) * kTile),
                std::min(height, (row + 1) * kTile)};
}

void TFrameDamage::Mark(const TBox& bounds, uint64_t hash, const TBox& covers, uint32_t batch) {
    TBox b = bounds.Intersect(TBox{0, 0, width, height});
    if (b.Empty()) return;
    const int c0 = b.x0 / kTile, c1 = (b.x1 - 1) / kTile, r0 = b.y0 / kTile, r1 = (b.y1 - 1) / kTile;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const size_t i = size_t(r) * columns + c;
            if (!covers.Empty() && TileBox(c, r).Intersect(covers) == TileBox(c, r)) {
                tiles[i] = damage_cpp::kCoveredTile;
                firstCover[i] = std::min(firstCover[i], batch);
            }
            tiles[i] = damage_cpp::Combine(tiles[i], hash);
        }
}

bool TFrameDamage::CoveredWithin(size_t batches) const {
    return std::all_of(firstCover.begin(), firstCover.end(), [&](uint32_t b) { return b < batches; });
}

bool TFrameDamage::Unknown(int age) const {
    return age <= 0 || age > known;
}

std::vector<bool> TFrameDamage::ChangedTiles(int age) const {
    std::vector<bool> changed(tiles.size(), true);
    if (Unknown(age)) return changed;
    const std::vector<uint64_t>& then = history[size_t(age - 1)];
    for (size_t i = 0; i < tiles.size(); ++i)
        changed[i] = tiles[i] != then[i];
    return changed;
}

std::vector<TBox> TFrameDamage::Changed(int age) const {
    if (Unknown(age)) return {TBox{0, 0, width, height}};
    // A copy of a rectangle costs about as much as a few tiles drawn again: join the rectangles
    // down to a handful, and any two that waste at most a few tiles between them.
    constexpr int kMostRects = 16, kFreeWaste = 3;
    const std::vector<bool> fine = ChangedTiles(age);
    const int coarseColumns = (columns + 1) / 2, coarseRows = (rows + 1) / 2;
    std::vector<bool> coarse(size_t(coarseColumns) * coarseRows, false);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (fine[size_t(r) * columns + c]) coarse[size_t(r / 2) * coarseColumns + c / 2] = true;
    std::vector<TBox> boxes;
    for (const TBox& b : MergeTiles(coarse, coarseColumns, coarseRows, kMostRects, kFreeWaste)) {
        TBox tight;
        for (int r = b.y0 * 2; r < std::min(rows, b.y1 * 2); ++r)
            for (int c = b.x0 * 2; c < std::min(columns, b.x1 * 2); ++c)
                if (fine[size_t(r) * columns + c]) tight = tight.Union(TBox{c, r, c + 1, r + 1});
        boxes.push_back(TBox{tight.x0 * kTile, tight.y0 * kTile, std::min(width, tight.x1 * kTile),
                             std::min(height, tight.y1 * kTile)});
    }
    return boxes;
}

void TFrameDamage::EndFrame() {
    std::rotate(history.rbegin(), history.rbegin() + 1, history.rend());
    history.front() = tiles;
    known = std::min(known + 1, kHistory);
    std::fill(firstCover.begin(), firstCover.end(), damage_cpp::kNeverCovered);
}

namespace {
namespace damage_cpp {

// Joins boxes[i] and boxes[j], and then whatever overlaps the join, so the boxes stay disjoint.
void Join(std::vector<TBox>& boxes, size_t i, size_t j) {
    TBox joined = boxes[i].Union(boxes[j]);
    boxes.erase(boxes.begin() + long(j));
    boxes.erase(boxes.begin() + long(i));
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t k = 0; k < boxes.size(); ++k)
            if (boxes[k].Overlaps(joined)) {
                joined = joined.Union(boxes[k]);
                boxes.erase(boxes.begin() + long(k));
                grew = true;
                break;
            }
    }
    boxes.push_back(joined);
}

} // namespace damage_cpp
} // namespace

std::vector<TBox> MergeTiles(const std::vector<bool>& changed, int columns, int rows, int mostRects,
                             int freeWaste) {
    std::vector<TBox> boxes;
    // Runs along each row; a run of the same span as one ending on the row above extends it.
    std::vector<size_t> open, nextOpen;
    for (int r = 0; r < rows; ++r) {
        nextOpen.clear();
        for (int c = 0; c < columns;) {
            if (!changed[size_t(r) * columns + c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns && changed[size_t(r) * columns + end])
                ++end;
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](size_t k) { return boxes[k].x0 == c && boxes[k].x1 == end; });
            if (above != open.end()) {
                boxes[*above].y1 = r + 1;
                nextOpen.push_back(*above);
            } else {
                boxes.push_back(TBox{c, r, end, r + 1});
                nextOpen.push_back(boxes.size() - 1);
            }
            c = end;
        }
        open.swap(nextOpen);
    }
    // Scattered damage in many pieces costs more to look through than its bounding box saves.
    constexpr size_t kMostToSearch = 64;
    if (boxes.size() > kMostToSearch) {
        TBox all;
        for (const TBox& b : boxes)
            all = all.Union(b);
        return {all};
    }
    while (boxes.size() > 1) {
        long best = std::numeric_limits<long>::max();
        size_t bi = 0, bj = 1;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                long waste = boxes[i].Union(boxes[j]).Area() - boxes[i].Area() - boxes[j].Area();
                if (waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        if ((int)boxes.size() <= mostRects && best > freeWaste) break;
        damage_cpp::Join(boxes, bi, bj);
    }
    return boxes;
}

} // namespace platform
