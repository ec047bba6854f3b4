// The blend modes and one table of what each does: how a draw mixes into the frame, and what the
// renderer may conclude from that for the frame's damage, the logical frame's backlog and the
// draws it makes cheaper. Whatever depends on a mode reads it here, so a mode is never in one
// list and missing from another.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace platform {

enum class Blend : int { Mask = 1, Solid = 2, Alpha = 3, Light = 4, Shade = 5 };

// A factor of GL's blend equation; the GL renderer maps each to its GL name.
enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstColor };

struct BlendFactors {
    BlendFactor srcColor, dstColor, srcAlpha, dstAlpha;
};

struct BlendMode {
    Blend blend;
    // How the draw mixes with the frame; none: blending is off and the texel replaces the pixel.
    std::optional<BlendFactors> factors;
    // Drawn by the program that discards texels of alpha below one half.
    bool alphaTest;
    // The vertices carry full alpha, whatever the state's alpha.
    bool fullAlpha;
    // A texel of alpha 0 leaves the pixel as it was (weighed by zero, or discarded), so a
    // picture's draw reaches only its ink.
    bool clearTexelKeepsPixel;
    // An upright quad sets every pixel whose centre it holds, whatever lay there: its tiles'
    // hashes start afresh with it.
    bool quadCoversTiles;
    // A draw over the whole logical frame sets every pixel of it: the backlog's draws before it
    // are hidden.
    bool hidesBacklog;
    // The mode that gives the same pixels, for less work, for texels that are all opaque drawn at
    // full alpha.
    Blend opaqueDrawsAs;
};

// How the three blending modes mix: the pixel's colour weighed with the draw's, the frame's alpha
// kept as it was.
inline constexpr BlendFactors kOverFactors{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha,
                                           BlendFactor::Zero, BlendFactor::One};
inline constexpr BlendFactors kAddFactors{BlendFactor::SrcAlpha, BlendFactor::One, BlendFactor::Zero,
                                          BlendFactor::One};
inline constexpr BlendFactors kMultiplyFactors{BlendFactor::DstColor, BlendFactor::Zero, BlendFactor::Zero,
                                               BlendFactor::One};

// Indexed by the mode's number less one. The columns are BlendMode's fields, in order: blend,
// factors, alphaTest, fullAlpha, clearTexelKeepsPixel, quadCoversTiles, hidesBacklog, opaqueDrawsAs.
// clang-format off
inline constexpr std::array<BlendMode, 5> kBlendModes = {{
    //             factors           test   full   keeps  covers hides  opaque as
    {Blend::Mask,  std::nullopt,     true,  true,  true,  false, false, Blend::Mask},
    {Blend::Solid, std::nullopt,     false, true,  false, true,  true,  Blend::Solid},
    {Blend::Alpha, kOverFactors,     false, false, true,  false, false, Blend::Solid},
    {Blend::Light, kAddFactors,      false, false, true,  false, false, Blend::Light},
    {Blend::Shade, kMultiplyFactors, false, false, false, false, false, Blend::Shade},
}};
// clang-format on

namespace blend_detail {
constexpr bool IndexedByNumber() {
    for (size_t i = 0; i < kBlendModes.size(); ++i)
        if (static_cast<size_t>(kBlendModes[i].blend) != i + 1) return false;
    return true;
}
static_assert(IndexedByNumber(), "each mode sits at its number less one");
} // namespace blend_detail

// The mode of a blend that is one of the table's (SetBlend lets no other into the state).
constexpr const BlendMode& ModeOf(Blend blend) {
    return kBlendModes.at(static_cast<size_t>(blend) - 1);
}

// A blend given by its number; none for a number that names no mode.
constexpr std::optional<Blend> BlendFromNumber(int number) {
    for (const BlendMode& mode : kBlendModes)
        if (static_cast<int>(mode.blend) == number) return mode.blend;
    return std::nullopt;
}

} // namespace platform
