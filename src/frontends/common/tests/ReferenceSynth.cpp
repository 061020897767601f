// The sound synthesis as it was first written: one sin() per sample and partial, an exp() per
// sample for every envelope. Kept only to check that the faster synthesis still makes the same
// sounds.
#include "ReferenceSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "content/SoundCatalogue.h"

namespace frontend::reference {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Deterministic white noise, so every start-up makes the same sounds.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

// Band-pass biquad (constant peak gain), for the wooden and metallic colours.
class BandPass {
public:
    BandPass(double sampleRate, double centre, double q) {
        const double w = kTwoPi * centre / sampleRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0 * std::cos(w) / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double Process(double x) {
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low-pass whose cut-off may move per sample.
class LowPass {
public:
    double Process(double x, double cutoff, double sampleRate) {
        const double k = 1.0 - std::exp(-kTwoPi * cutoff / sampleRate);
        y_ += k * (x - y_);
        return y_;
    }

private:
    double y_ = 0;
};

// A clip being written: `length` seconds of silence to add voices into. Looping clips wrap
// what is written past the end back to the start, so tails carry over the loop point.
struct Canvas {
    int rate;
    std::vector<double> data;
    bool wrap = false;

    Canvas(int sampleRate, double seconds, bool wrapAround = false)
        : rate(sampleRate),
          data(static_cast<size_t>(std::max(1.0, std::round(seconds * sampleRate))), 0.0),
          wrap(wrapAround) {}

    size_t size() const { return data.size(); }
    double Time(size_t i) const { return static_cast<double>(i) / rate; }
    size_t Samples(double seconds) const {
        return static_cast<size_t>(std::max(0.0, std::round(seconds * rate)));
    }
    void Add(size_t i, double v) {
        if (wrap) {
            data[i % data.size()] += v;
        } else if (i < data.size()) {
            data[i] += v;
        }
    }
};

// Attack then exponential decay, `tau` seconds to fall to 1/e.
double Pluck(double t, double attack, double tau) {
    if (t < 0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// A tone of harmonics (multiple, amplitude) with a plucked envelope, added at `start`.
struct Partial {
    double multiple;
    double amplitude;
    double tauScale = 1.0;  // this partial decays `tauScale` times as long
};
void AddTone(Canvas& c, double start, double seconds, double freq, double gain,
             const std::vector<Partial>& partials, double attack, double tau) {
    const size_t first = c.Samples(start);
    const size_t n = c.Samples(seconds);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / c.rate;
        double v = 0.0;
        for (const Partial& p : partials) {
            v += p.amplitude * std::sin(kTwoPi * freq * p.multiple * t) *
                 Pluck(t, attack, tau * p.tauScale);
        }
        // A short fade at the very end keeps cut tails from clicking.
        const double left = seconds - t;
        const double fade = left < 0.01 ? left / 0.01 : 1.0;
        c.Add(first + i, gain * v * fade);
    }
}

// A slow-swelling chord pad note: attack, sustain, release, with a slight chorus.
void AddPad(Canvas& c, double start, double seconds, double freq, double gain) {
    const double attack = 0.8, release = 1.2;
    const size_t first = c.Samples(start);
    const size_t n = c.Samples(seconds + release);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / c.rate;
        double env = t < attack ? t / attack : 1.0;
        if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / release);
        env = env * env * (3.0 - 2.0 * env);  // smoothstep: no corners in the swell
        const double v = std::sin(kTwoPi * freq * 0.9985 * t) +
                         std::sin(kTwoPi * freq * 1.0015 * t) +
                         0.25 * std::sin(kTwoPi * freq * 2.0 * t);
        c.Add(first + i, gain * env * v * 0.5);
    }
}

// A sine whose frequency glides exponentially from `from` to `to` over `seconds`.
void AddGlide(Canvas& c, double start, double seconds, double from, double to, double gain,
              double attack, double tau) {
    const size_t first = c.Samples(start);
    const size_t n = c.Samples(seconds);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / c.rate;
        const double f = from * std::pow(to / from, t / seconds);
        phase += kTwoPi * f / c.rate;
        c.Add(first + i, gain * std::sin(phase) * Pluck(t, attack, tau));
    }
}

// Filtered noise burst through a band-pass.
void AddNoiseBurst(Canvas& c, double start, double seconds, double centre, double q, double gain,
                   double tau, uint32_t seed) {
    Noise noise(seed);
    BandPass band(c.rate, centre, q);
    const size_t first = c.Samples(start);
    const size_t n = c.Samples(seconds);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / c.rate;
        c.Add(first + i, gain * band.Process(noise.Next()) * Pluck(t, 0.0005, tau));
    }
}

AudioClip Finish(const Canvas& c, double peak) {
    double maxAbs = 0.0;
    for (double v : c.data) maxAbs = std::max(maxAbs, std::abs(v));
    const double scale = maxAbs > 0 ? peak / maxAbs : 0.0;
    AudioClip clip;
    clip.sampleRate = c.rate;
    clip.samples.resize(c.size());
    for (size_t i = 0; i < c.size(); ++i) clip.samples[i] = static_cast<float>(c.data[i] * scale);
    if (!c.wrap) {
        // Both ends at rest, so a clip never starts or stops with a click.
        const size_t ramp = std::min(c.size() / 4, static_cast<size_t>(c.rate / 500));
        for (size_t i = 0; i < ramp; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(ramp);
            clip.samples[c.size() - 1 - i] *= k;
        }
    }
    return clip;
}

double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double ComboFrequency(int step) {
    static constexpr int kDegrees[5] = {0, 2, 4, 7, 9};
    const int s = std::max(0, step);
    return Midi(72.0 + kDegrees[s % 5] + 12.0 * (s / 5));
}

const std::vector<Partial> kBell = {{1.0, 1.0}, {2.0, 0.3, 0.5}, {3.0, 0.08, 0.3}};
const std::vector<Partial> kBright = {{1.0, 1.0}, {2.0, 0.35, 0.6}, {3.0, 0.12, 0.4}};

AudioClip Click(int rate) {
    Canvas c(rate, 0.06);
    AddNoiseBurst(c, 0.0, 0.05, 2200.0, 5.0, 1.6, 0.004, 11);
    AddTone(c, 0.0, 0.05, 1150.0, 0.5, {{1.0, 1.0}}, 0.0005, 0.010);
    AddTone(c, 0.0, 0.06, 520.0, 0.35, {{1.0, 1.0}}, 0.001, 0.018);
    return Finish(c, 0.45);
}

AudioClip Bounce(int rate) {
    Canvas c(rate, 0.16);
    AddGlide(c, 0.0, 0.16, 190.0, 105.0, 1.0, 0.002, 0.035);
    Noise noise(23);
    LowPass low;
    for (size_t i = 0; i < c.Samples(0.03); ++i) {
        const double t = c.Time(i);
        c.Add(i, 0.5 * low.Process(noise.Next(), 900.0, rate) * Pluck(t, 0.0005, 0.004));
    }
    return Finish(c, 0.55);
}

AudioClip Rotate(int rate) {
    Canvas c(rate, 0.24);
    // A gentle upward swish under three ratchet ticks.
    const size_t n = c.size();
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = c.Time(i);
        const double f = 320.0 * std::pow(2.0, t / 0.24);
        phase += kTwoPi * f / rate;
        const double hann = std::sin(kPi * t / 0.24);
        c.Add(i, 0.25 * hann * hann * std::sin(phase));
    }
    for (int k = 0; k < 3; ++k) {
        AddNoiseBurst(c, 0.02 + 0.065 * k, 0.03, 3200.0, 6.0, 1.2, 0.004,
                      static_cast<uint32_t>(31 + k));
    }
    return Finish(c, 0.4);
}

AudioClip Saw(int rate) {
    Canvas c(rate, 0.3);
    Noise noise(41);
    BandPass hiss(rate, 5000.0, 1.5);
    double phase = 0.0, ring = 0.0;
    for (size_t i = 0; i < c.size(); ++i) {
        const double t = c.Time(i);
        // The zip: a bright buzz sweeping up, ring-modulated for the metal.
        const double f = 480.0 * std::pow(3.0, t / 0.3);
        phase += kTwoPi * f / rate;
        ring += kTwoPi * f * 2.76 / rate;
        double buzz = 0.0;
        for (int h = 1; h <= 6; ++h) buzz += std::sin(phase * h) / h;
        const double env = Pluck(t, 0.008, 0.12);
        c.Add(i, env * (0.6 * buzz * (0.6 + 0.4 * std::sin(ring)) +
                        0.25 * hiss.Process(noise.Next())));
    }
    return Finish(c, 0.35);
}

AudioClip Coin(int rate) {
    Canvas c(rate, 0.5);
    AddTone(c, 0.0, 0.09, Midi(83), 0.7, kBell, 0.002, 0.08);     // B5
    AddTone(c, 0.075, 0.425, Midi(88), 1.0, kBell, 0.002, 0.16);  // E6
    return Finish(c, 0.45);
}

AudioClip Bomb(int rate) {
    Canvas c(rate, 0.8);
    Noise noise(53);
    LowPass low1, low2;
    for (size_t i = 0; i < c.size(); ++i) {
        const double t = c.Time(i);
        const double cutoff = 150.0 + 1900.0 * std::exp(-t / 0.08);
        const double rumble = low2.Process(low1.Process(noise.Next(), cutoff, rate), cutoff, rate);
        c.Add(i, 2.5 * rumble * Pluck(t, 0.003, 0.2));
    }
    AddGlide(c, 0.0, 0.8, 75.0, 38.0, 0.8, 0.004, 0.22);
    return Finish(c, 0.65);
}

AudioClip Hammer(int rate) {
    Canvas c(rate, 0.4);
    AddGlide(c, 0.0, 0.3, 170.0, 90.0, 1.0, 0.002, 0.05);
    AddTone(c, 0.004, 0.39, 1250.0, 0.45, {{1.0, 1.0}, {1.864, 0.6, 0.75}, {2.968, 0.35, 0.5}},
            0.001, 0.08);
    AddNoiseBurst(c, 0.0, 0.03, 1800.0, 2.0, 0.8, 0.006, 61);
    return Finish(c, 0.55);
}

AudioClip Win(int rate) {
    Canvas c(rate, 1.4);
    // C5 E5 G5 C6: the last note rings.
    const double notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) {
        const double start = 0.14 * k;
        const bool last = k == 3;
        AddTone(c, start, last ? 1.4 - start : 0.3, Midi(notes[k]), last ? 1.0 : 0.85, kBright,
                0.004, last ? 0.45 : 0.14);
    }
    AddTone(c, 0.42, 0.98, Midi(79), 0.3, kBell, 0.02, 0.5);  // a soft fifth under the last
    return Finish(c, 0.5);
}

AudioClip Combo(int rate, int step) {
    Canvas c(rate, 0.4);
    AddTone(c, 0.0, 0.4, ComboFrequency(step), 1.0, kBright, 0.003, 0.12);
    return Finish(c, 0.42);
}

AudioClip Music(int rate) {
    // Eight bars of 4/4 at 76 beats a minute: C, Am, F, G, C, Am, F, G, with a pad, a soft bass
    // and a slow pentatonic bell melody. Written with wrap-around so it loops seamlessly.
    constexpr double kBeat = 60.0 / 76.0;
    constexpr double kBar = 4.0 * kBeat;
    Canvas c(rate, 8.0 * kBar, true);
    const double chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const double roots[4] = {48, 45, 41, 43};
    for (int bar = 0; bar < 8; ++bar) {
        const double start = bar * kBar;
        for (double note : chords[bar % 4]) AddPad(c, start, kBar - 0.2, Midi(note), 0.11);
        AddTone(c, start, 2.0 * kBeat, Midi(roots[bar % 4]), 0.32, {{1.0, 1.0}, {2.0, 0.2}}, 0.01,
                0.7);
        AddTone(c, start + 2.0 * kBeat, 2.0 * kBeat, Midi(roots[bar % 4] + 7), 0.2, {{1.0, 1.0}},
                0.01, 0.6);
    }
    // The melody, one entry per beat; 0 rests. Notes of C major pentatonic.
    const int melody[32] = {76, 0, 79, 0,  72, 76, 0, 0, 81, 0,  76, 0,  72, 0, 74, 0,
                            79, 0, 76, 72, 74, 0,  0, 0, 81, 79, 0,  76, 74, 0, 72, 0};
    for (int beat = 0; beat < 32; ++beat) {
        if (melody[beat] == 0) continue;
        AddTone(c, beat * kBeat, 1.6, Midi(melody[beat]), 0.16, kBell, 0.01, 0.45);
    }
    return Finish(c, 0.38);
}

using Recipe = std::function<AudioClip(int)>;

std::map<std::string, Recipe> MakeRecipes() {
    namespace s = content::sounds;
    std::map<std::string, Recipe> r{
        {s::kClick, Click},   {s::kBounce, Bounce}, {s::kRotate, Rotate},
        {s::kSaw, Saw},       {s::kCoin, Coin},     {s::kBomb, Bomb},
        {s::kHammer, Hammer}, {s::kWin, Win},       {s::kMusic, Music}};
    for (int i = 0; i < s::kComboCount; ++i) {
        r[s::ComboClip(i)] = [i](int rate) { return Combo(rate, i); };
    }
    return r;
}

const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = MakeRecipes();
    return recipes;
}

}  // namespace

std::optional<AudioClip> Synthesize(const std::string& id, int sampleRate) {
    if (sampleRate <= 0) return std::nullopt;
    const auto& recipes = Recipes();
    const auto it = recipes.find(id);
    if (it == recipes.end()) return std::nullopt;
    return it->second(sampleRate);
}

}  // namespace frontend::reference
