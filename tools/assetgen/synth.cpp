/*
 * Mixes synthesised notes and jingles into float buffers, shapes them and packs the result as the
 * bytes of a WAV file. AddNote has two paths: voices with a recipe sum decaying partials, while
 * Celesta and Chime run a small FM formula. Both paths hand their samples to Put, which adds to
 * what is already there, so sounds can overlap. The filters, fades, echo and loudness step then
 * work in place. Sums may pass 1.0 while mixing, so Normalise belongs after the mixing and before
 * WavBytes, which clamps.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetgen {

Buffer::Buffer(double seconds, bool isStereo) {
    size_t n = (size_t)std::llround(seconds * SampleRate);
    l.assign(n, 0.f);
    if (isStereo) r.assign(n, 0.f);
}

// Note 69 is 440 Hz and twelve steps double it, so 81 gives 880 Hz; fractions fall between the
// notes.
double MidiFreq(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {
namespace synth_cpp {

struct Partial {
    double ratio, amp, decay; // decay: time constant in seconds (0: held)
};

struct Recipe {
    std::vector<Partial> partials;
    double attack, length; // seconds; length is how long the tail rings
};

// Additive voices are sums of decaying partials; the bell-like ones use a little FM instead.
const Recipe* AdditiveRecipe(Voice v) {
    static const Recipe musicBox{
        {{1, 1, 0.9}, {2, 0.35, 0.35}, {3, 0.12, 0.2}, {5.02, 0.08, 0.08}, {7.1, 0.04, 0.05}}, 0.003, 2.6};
    static const Recipe bell{
        {{1, 1, 1.2}, {2.0, 0.5, 0.8}, {2.76, 0.35, 0.5}, {5.4, 0.2, 0.25}, {8.93, 0.1, 0.12}}, 0.002, 3.5};
    static const Recipe bass{{{1, 1, 0.7}, {2, 0.3, 0.5}, {3, 0.1, 0.3}}, 0.008, 2.2};
    static const Recipe pluck{{{1, 1, 0.25}, {2, 0.45, 0.15}, {3, 0.2, 0.1}}, 0.003, 1.0};
    // The partials at 1 and 1.003 drift in and out of phase: at 440 Hz they differ by 1.32 Hz,
    // heard as a slow beat.
    static const Recipe pad{{{1, 0.5, 0}, {1.003, 0.5, 0}, {2, 0.15, 0}}, 0.12, 0};
    switch (v) {
    case Voice::MusicBox:
        return &musicBox;
    case Voice::Bell:
        return &bell;
    case Voice::Bass:
        return &bass;
    case Voice::Pluck:
        return &pluck;
    case Voice::Pad:
        return &pad;
    // Celesta and Chime land here; null sends AddNote down its FM path.
    default:
        return nullptr;
    }
}

// An index past the end is dropped or, with wrap, taken round to the start. A mono buffer uses gl
// and ignores gr.
void Put(Buffer& b, size_t i, double s, double gl, double gr, bool wrap) {
    if (i >= b.size()) {
        if (!wrap) return;
        i %= b.size();
    }
    b.l[i] += (float)(s * gl);
    if (b.stereo()) b.r[i] += (float)(s * gr);
}

} // namespace synth_cpp
} // namespace

void AddNote(Buffer& b, Voice v, double t, double dur, double freq, double amp, double pan, bool wrap) {
    size_t start = (size_t)std::llround(t * SampleRate);
    // Equal-power panning: the squares of the two gains sum to 1, so pan 0 gives about 0.707 on
    // both sides. Outside -1..1 one root would be of a negative number.
    double gl = b.stereo() ? std::sqrt(0.5 * (1 - pan)) : 1, gr = std::sqrt(0.5 * (1 + pan));
    const synth_cpp::Recipe* r = synth_cpp::AdditiveRecipe(v);
    double seconds = r ? (v == Voice::Pad ? dur + 0.3 : r->length) : (v == Voice::Chime ? 4.0 : 2.4);
    size_t len = (size_t)(seconds * SampleRate);
    // One lap at most, so a long tail does not come round onto its own start. The fade is measured
    // from this shortened end.
    if (wrap) len = std::min(len, b.size());
    size_t fade = std::min<size_t>(len / 2, SampleRate / 25); // tails end in a fade, never a cut
    size_t releaseAt = v == Voice::Pad ? (size_t)(dur * SampleRate) : len;
    if (r) {
        // Phasor oscillators: each partial turns by a fixed complex step and decays by a fixed factor.
        struct Osc {
            // (re, im) starts a quarter turn in, so a partial begins at its crest like a cosine;
            // the attack ramp hides that jump. k is the decay per sample.
            double re, im, cr, ci, gain, k;
        };
        std::vector<Osc> osc;
        for (const synth_cpp::Partial& p : r->partials) {
            double w = 2 * M_PI * freq * p.ratio / SampleRate;
            // Partials above about 20 kHz are left out, since past half the sample rate they would
            // fold back as false tones. MusicBox loses its 7.1 partial for notes above about 2823
            // Hz.
            if (freq * p.ratio > SampleRate / 2.2) continue;
            osc.push_back({0, 1, std::cos(w), std::sin(w), p.amp,
                           p.decay > 0 ? std::exp(-1.0 / (p.decay * SampleRate)) : 1});
        }
        size_t attack = (size_t)(r->attack * SampleRate);
        for (size_t k = 0; k < len; ++k) {
            double s = 0;
            for (Osc& o : osc) {
                s += o.gain * o.im;
                double re = o.re * o.cr - o.im * o.ci;
                o.im = o.re * o.ci + o.im * o.cr;
                o.re = re;
                o.gain *= o.k;
            }
            double env = amp;
            if (k < attack) env *= (double)k / attack;
            if (k > releaseAt) env *= std::max(0.0, 1.0 - (double)(k - releaseAt) / (0.3 * SampleRate));
            if (k + fade > len) env *= (double)(len - k) / fade;
            synth_cpp::Put(b, start + k, s * env, gl, gr, wrap);
        }
        return;
    }
    for (size_t k = 0; k < len; ++k) {
        double x = (double)k / SampleRate, s;
        double attack = std::min(1.0, x / 0.003);
        if (v == Voice::Celesta) {
            // The index dies away faster than the volume, so the strike is bright and the tail
            // nears a plain sine.
            double index = 2.2 * std::exp(-x / 0.15);
            s = std::exp(-x / 0.6) *
                std::sin(2 * M_PI * freq * x + index * std::sin(2 * M_PI * freq * 4 * x));
        } else {
            double index = 1.5 * std::exp(-x / 0.3);
            s = std::exp(-x / 1.2) *
                std::sin(2 * M_PI * freq * x + index * std::sin(2 * M_PI * freq * 3.5 * x));
        }
        double env = amp * attack;
        if (k + fade > len) env *= (double)(len - k) / fade;
        synth_cpp::Put(b, start + k, s * env, gl, gr, wrap);
    }
}

// Each of the five bells calls rng twice, so a jingle shifts whatever the caller draws next.
void AddJingle(Buffer& b, double t, double amp, Rng& rng, double pan, bool wrap) {
    // A handful of tiny bells struck a few milliseconds apart.
    for (int i = 0; i < 5; ++i) {
        double f = rng.Uniform(4200, 7800);
        double at = t + rng.Uniform(0, 0.03);
        size_t start = (size_t)std::llround(at * SampleRate);
        size_t len = SampleRate / 6;
        for (size_t k = 0; k < len; ++k) {
            double x = (double)k / SampleRate;
            double env = std::exp(-x / 0.035) * std::min(1.0, x / 0.001);
            double s =
                env * (std::sin(2 * M_PI * f * x) + 0.5 * std::sin(2 * M_PI * f * 1.47 * x)) * amp * 0.3;
            if (k + 200 > len) s *= (double)(len - k) / 200;
            synth_cpp::Put(b, start + k, s, b.stereo() ? std::sqrt(0.5 * (1 - pan)) : 1,
                           std::sqrt(0.5 * (1 + pan)), wrap);
        }
    }
}

// One-pole smoother: y moves by the fraction a towards each sample. A 1000 Hz cutoff makes a about
// 0.13.
void LowPass(std::vector<float>& s, double cutoff) {
    double a = 1 - std::exp(-2 * M_PI * cutoff / SampleRate);
    double y = 0;
    for (float& v : s) {
        y += a * (v - y);
        v = (float)y;
    }
}

void HighPass(std::vector<float>& s, double cutoff) {
    double a = 1 - std::exp(-2 * M_PI * cutoff / SampleRate);
    double y = 0;
    for (float& v : s) {
        // Tracks the lows just as LowPass does; subtracting them leaves the highs.
        y += a * (v - y);
        v = (float)(v - y);
    }
}

void BandPass(std::vector<float>& s, double centre, double q) {
    // Biquad band-pass (constant peak gain).
    double w = 2 * M_PI * centre / SampleRate, alpha = std::sin(w) / (2 * q);
    double b0 = alpha, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * std::cos(w), a2 = 1 - alpha;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : s) {
        double x = v;
        double y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        v = (float)y;
    }
}

// Fades longer than the sound stop at its length, and overlapping ones multiply. A length of 0
// skips its loop, so nothing divides by zero.
void FadeEnds(Buffer& b, double inMs, double outMs) {
    size_t in = (size_t)(inMs * SampleRate / 1000), out = (size_t)(outMs * SampleRate / 1000);
    for (std::vector<float>* ch : {&b.l, &b.r}) {
        size_t n = ch->size();
        for (size_t i = 0; i < std::min(in, n); ++i)
            (*ch)[i] *= (float)i / in;
        for (size_t i = 0; i < std::min(out, n); ++i)
            (*ch)[n - 1 - i] *= (float)i / out;
    }
}

void Normalise(Buffer& b, double targetRms, double peak) {
    // Loudness over the loudest 100 ms window, so short and long sounds match.
    size_t win = SampleRate / 10, n = b.size();
    double best = 0, maxAbs = 0;
    // Windows overlap by half, so a loud burst across one window's edge falls more fully inside
    // the next.
    for (size_t s = 0; s < n; s += win / 2) {
        double sum = 0;
        size_t e = std::min(n, s + win);
        for (size_t i = s; i < e; ++i) {
            double v = b.l[i] * b.l[i] + (b.stereo() ? b.r[i] * b.r[i] : 0);
            sum += b.stereo() ? v / 2 : v;
        }
        best = std::max(best, std::sqrt(sum / std::max<size_t>(1, e - s)));
    }
    for (size_t i = 0; i < n; ++i)
        maxAbs = std::max({maxAbs, (double)std::fabs(b.l[i]), b.stereo() ? (double)std::fabs(b.r[i]) : 0.0});
    if (best <= 0 || maxAbs <= 0) return;
    // The smaller gain wins: with RMS 0.08 and peak 0.6 the choices are 2 and 1.48, so the peak
    // limit decides and the sound stays quieter than the target.
    double gain = std::min(targetRms / best, peak / maxAbs);
    for (float& v : b.l)
        v = (float)(v * gain);
    for (float& v : b.r)
        v = (float)(v * gain);
}

void Echo(Buffer& b, double delay, double gain, int taps, bool wrap) {
    size_t d = (size_t)(delay * SampleRate);
    for (std::vector<float>* ch : {&b.l, &b.r}) {
        if (ch->empty()) continue;
        // The taps read this untouched copy; reading the channel itself would echo the echoes. At
        // gain 0.5 they come in at 0.5, 0.25, 0.125.
        std::vector<float> dry = *ch;
        size_t n = ch->size();
        double g = gain;
        for (int t = 1; t <= taps; ++t, g *= gain)
            for (size_t i = 0; i < n; ++i) {
                size_t j = i + d * t;
                if (j >= n) {
                    if (!wrap) break;
                    j %= n;
                }
                (*ch)[j] += (float)(dry[i] * g);
            }
    }
}

namespace {
namespace synth_cpp {
void Put16(std::vector<unsigned char>& out, int v) {
    out.push_back((unsigned char)(v & 255));
    out.push_back((unsigned char)((v >> 8) & 255));
}
void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back((unsigned char)((v >> (8 * i)) & 255));
}
// Clamping first keeps an overshoot from wrapping to the opposite sign. The scale is symmetric, so
// -1 becomes -32767.
int ToPcm(float v) {
    return (int)std::lround(std::clamp(v, -1.f, 1.f) * 32767);
}
} // namespace synth_cpp
} // namespace

std::vector<unsigned char> WavBytes(const Buffer& b) {
    // The plain 44-byte header: RIFF, a 16-byte "fmt " chunk for 16-bit PCM, then "data".
    int channels = b.stereo() ? 2 : 1;
    uint32_t dataBytes = (uint32_t)(b.size() * channels * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string("RIFF"))
        out.push_back((unsigned char)c);
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the samples.
    synth_cpp::Put32(out, 36 + dataBytes);
    for (char c : std::string("WAVEfmt "))
        out.push_back((unsigned char)c);
    synth_cpp::Put32(out, 16);
    synth_cpp::Put16(out, 1);
    synth_cpp::Put16(out, channels);
    synth_cpp::Put32(out, SampleRate);
    synth_cpp::Put32(out, SampleRate * channels * 2);
    synth_cpp::Put16(out, channels * 2);
    synth_cpp::Put16(out, 16);
    for (char c : std::string("data"))
        out.push_back((unsigned char)c);
    synth_cpp::Put32(out, dataBytes);
    for (size_t i = 0; i < b.size(); ++i) {
        synth_cpp::Put16(out, synth_cpp::ToPcm(b.l[i]));
        if (channels == 2) synth_cpp::Put16(out, synth_cpp::ToPcm(b.r[i]));
    }
    return out;
}

} // namespace assetgen
