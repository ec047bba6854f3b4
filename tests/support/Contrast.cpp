/*
 * Measures how well drawn text or pictures stand out in a finished frame, as a contrast ratio from
 * 1 to 21. Each given draw call is replayed alone to find the pixels it covers, and the coverages
 * are merged. The frame's own pixels are then split into letters and a thin band around them, and
 * the median luminances of the two are compared. The last two functions pick the calls to measure
 * out of a recorded list.
 */
#include "Contrast.h"

#include "InkBox.h"

#include <algorithm>
#include <cmath>

namespace testsupport {
namespace {
namespace contrast_cpp {

// Coverage is stored row by row: pixel (5, 2) is at 2 * 800 + 5 = 1605.
constexpr int W = 800, H = 600;
constexpr int BAND = 1;

// Undoes the sRGB curve: channel 10 (0.039) takes the straight part, 11 (0.043) the power.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Red is in bits 16 to 23, green 8 to 15, blue 0 to 7. The weights add up to 1, so white gives 1.
double Luminance(uint32_t pixel) {
    return 0.2126 * Linear(int(pixel >> 16) & 255) + 0.7152 * Linear(int(pixel >> 8) & 255) +
           0.0722 * Linear(int(pixel) & 255);
}

// Takes a copy because nth_element reorders it. An even count yields the upper middle value: 1, 2,
// 3, 4 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace contrast_cpp
} // namespace

// Over black a draw leaves colour times coverage, over white that plus white times the rest:
// the difference of the two is what it leaves uncovered.
std::vector<float> CoverageOfDraw(const platform::DrawCall& call) {
    const platform::PixmapRef black = ReplayAlone(call, 0), white = ReplayAlone(call, 255);
    std::vector<float> coverage(size_t(contrast_cpp::W * contrast_cpp::H), 0.0f);
    for (int y = 0; y < contrast_cpp::H; y++)
        for (int x = 0; x < contrast_cpp::W; x++) {
            const uint32_t b = platform::ReadPixel(black, x, y), w = platform::ReadPixel(white, x, y);
            int open = 0;
            for (int shift : {0, 8, 16})
                open += int((w >> shift) & 255) - int((b >> shift) & 255);
            // An open sum of 153 out of 765 means a coverage of 0.8.
            coverage[size_t(y * contrast_cpp::W + x)] =
                std::clamp(1.0f - float(open) / (3.0f * 255.0f), 0.0f, 1.0f);
        }
    return coverage;
}

double ReadingContrast(const platform::PixmapRef& frame, const std::vector<platform::DrawCall>& calls) {
    std::vector<float> coverage(size_t(contrast_cpp::W * contrast_cpp::H), 0.0f);
    for (const platform::DrawCall& call : calls) {
        const std::vector<float> one = CoverageOfDraw(call);
        // The maximum, not the sum: two overlapping half-covered draws stay at 0.5 and do not pass
        // for solid letters.
        for (size_t i = 0; i < coverage.size(); i++)
            coverage[i] = std::max(coverage[i], one[i]);
    }
    std::vector<double> letters, around;
    for (int y = 0; y < contrast_cpp::H; y++)
        for (int x = 0; x < contrast_cpp::W; x++) {
            const float c = coverage[size_t(y * contrast_cpp::W + x)];
            // Pixels between 0.02 and 0.9 are blends of letter and background, so they join
            // neither group.
            if (c >= 0.9f) {
                letters.push_back(contrast_cpp::Luminance(platform::ReadPixel(frame, x, y)));
                continue;
            }
            if (c > 0.02f) continue;
            bool near = false;
            for (int dy = -contrast_cpp::BAND; dy <= contrast_cpp::BAND && !near; dy++)
                for (int dx = -contrast_cpp::BAND; dx <= contrast_cpp::BAND && !near; dx++) {
                    const int nx = x + dx, ny = y + dy;
                    // The bounds are tested first, which keeps the index inside the buffer at the
                    // frame's edges.
                    near = nx >= 0 && ny >= 0 && nx < contrast_cpp::W && ny < contrast_cpp::H &&
                           coverage[size_t(ny * contrast_cpp::W + nx)] > 0.02f;
                }
            if (near) around.push_back(contrast_cpp::Luminance(platform::ReadPixel(frame, x, y)));
        }
    // 0 lies below any real ratio and marks that nothing could be compared, as when no pixel
    // reaches 0.9.
    if (letters.empty() || around.empty()) return 0;
    const double a = contrast_cpp::Median(letters), b = contrast_cpp::Median(around);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::vector<platform::DrawCall> CallsOfText(const std::vector<platform::DrawCall>& calls,
                                            const std::string& text) {
    // The whole text must match, and the calls keep their drawing order.
    std::vector<platform::DrawCall> found;
    for (const platform::DrawCall& c : calls)
        if (c.kind == platform::DrawKind::Text && c.text == text) found.push_back(c);
    return found;
}

std::vector<platform::DrawCall> CallsOfImage(const std::vector<platform::DrawCall>& calls,
                                             const platform::ImageRef& image) {
    std::vector<platform::DrawCall> found;
    for (const platform::DrawCall& c : calls)
        if (c.kind == platform::DrawKind::Image && c.image == image) found.push_back(c);
    return found;
}

} // namespace testsupport
