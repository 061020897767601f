#include "frontends/common/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "content/SoundCatalogue.h"

namespace frontend {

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

// The oscillators step their phase instead of calling sin() for every sample: start-up makes
// tens of millions of samples, and sin() was most of the time the game took to open.

// A sine of fixed frequency, by rotating a unit vector one sample's angle at a time.
class Sine {
public:
    Sine(double freq, double sampleRate) {
        const double w = kTwoPi * freq / sampleRate;
        cosStep_ = std::cos(w);
        sinStep_ = std::sin(w);
    }
    // sin of the phase at the current sample, then one sample on.
    double Next() {
        const double v = sin_;
        const double c = cos_ * cosStep_ - sin_ * sinStep_;
        sin_ = sin_ * cosStep_ + cos_ * sinStep_;
        cos_ = c;
        return v;
    }

private:
    double cosStep_, sinStep_;
    double cos_ = 1.0, sin_ = 0.0;
};

// sin and cos of a phase given in turns, from one table with linear interpolation, for the
// oscillators whose frequency moves every sample.
class SineTable {
public:
    static constexpr int kSize = 4096;
    static const SineTable& Get() {
        static const SineTable table;
        return table;
    }
    // `turns` may be any non-negative value.
    double Sin(double turns) const {
        const double x = (turns - std::floor(turns)) * kSize;
        const int i = static_cast<int>(x);
        const double f = x - i;
        return values_[i] + (values_[i + 1] - values_[i]) * f;
    }
    double Cos(double turns) const { return Sin(turns + 0.25); }

private:
    SineTable() {
        for (int i = 0; i <= kSize; ++i) values_[i] = std::sin(kTwoPi * i / kSize);
    }
    double values_[kSize + 1];
};

// Attack then exponential decay, `tau` seconds to fall to 1/e, one sample at a time.
class Pluck {
public:
    Pluck(double attack, double tau, double sampleRate)
        : attack_(attack), rate_(sampleRate), fall_(std::exp(-1.0 / (tau * sampleRate))) {
        // The decay starts at the first sample at or past the attack.
        attackSamples_ = static_cast<size_t>(std::ceil(attack * sampleRate));
        while (attackSamples_ > 0 && (attackSamples_ - 1) / rate_ >= attack_) --attackSamples_;
        while (attackSamples_ / rate_ < attack_) ++attackSamples_;
        decay_ = std::exp(-(attackSamples_ / rate_ - attack_) / tau);
    }
    double Next() {
        if (i_ < attackSamples_) return static_cast<double>(i_++) / rate_ / attack_;
        const double v = decay_;
        decay_ *= fall_;
        return v;
    }

private:
    double attack_, rate_, fall_;
    size_t attackSamples_ = 0;
    size_t i_ = 0;
    double decay_ = 1.0;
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

// One-pole low-pass; `k` is the share of the way to the input it moves per sample.
class LowPass {
public:
    static double Coefficient(double cutoff, double sampleRate) {
        return 1.0 - std::exp(-kTwoPi * cutoff / sampleRate);
    }
    double Process(double x, double k) {
        y_ += k * (x - y_);
        return y_;
    }

private:
    double y_ = 0;
};

// A clip being written: `length` seconds of silence to add voices into. Looping clips wrap
// what is written past the end back to the start, so tails carry over the loop point. Samples
// are summed in single precision, which is what the clip keeps anyway.
struct Canvas {
    int rate;
    std::vector<float> data;
    bool wrap = false;

    Canvas(int sampleRate, double seconds, bool wrapAround = false)
        : rate(sampleRate),
          data(static_cast<size_t>(std::max(1.0, std::round(seconds * sampleRate))), 0.0f),
          wrap(wrapAround) {}

    size_t size() const { return data.size(); }
    size_t Samples(double seconds) const {
        return static_cast<size_t>(std::max(0.0, std::round(seconds * rate)));
    }
    // How many of `n` samples from `first` land on the clip: all when it wraps around.
    size_t Span(size_t first, size_t n) const {
        if (wrap) return n;
        return first >= data.size() ? 0 : std::min(n, data.size() - first);
    }
    void Add(size_t i, double v) {
        if (wrap) {
            data[i % data.size()] += static_cast<float>(v);
        } else if (i < data.size()) {
            data[i] += static_cast<float>(v);
        }
    }

    // Adds sample after sample from `first`, for at most Span() samples.
    class Writer {
    public:
        Writer(Canvas& c, size_t first) : data_(c.data.data()), size_(c.data.size()) {
            at_ = c.wrap ? first % size_ : first;
        }
        void Add(double v) {
            data_[at_] += static_cast<float>(v);
            if (++at_ == size_) at_ = 0;
        }

    private:
        float* data_;
        size_t size_;
        size_t at_;
    };
};

// A voice rendered on its own, sample 0 at its start, so a recipe that plays the same note
// again can add it again instead of making it anew.
// Single precision, like the clip it goes into: the music keeps several at once.
using Voice = std::vector<float>;

// Adds `voice` into the clip from `start` seconds on.
void Place(Canvas& c, double start, const Voice& voice) {
    const size_t first = c.Samples(start);
    const size_t n = c.Span(first, voice.size());
    Canvas::Writer out(c, first);
    for (size_t i = 0; i < n; ++i) out.Add(voice[i]);
}

// Adds `voice` into `sum`, which is made long enough.
void Mix(Voice& sum, const Voice& voice) {
    if (sum.size() < voice.size()) sum.resize(voice.size(), 0.0f);
    for (size_t i = 0; i < voice.size(); ++i) sum[i] += voice[i];
}

// A tone of harmonics (multiple, amplitude) with a plucked envelope.
struct Partial {
    double multiple;
    double amplitude;
    double tauScale = 1.0;  // this partial decays `tauScale` times as long
};
Voice Tone(int rate, double seconds, double freq, double gain, const std::vector<Partial>& partials,
           double attack, double tau) {
    const size_t n = static_cast<size_t>(std::max(0.0, std::round(seconds * rate)));
    // All partials of a sample are summed before it is stored, as one sum in double precision.
    std::vector<Sine> sines;
    std::vector<Pluck> envelopes;
    for (const Partial& p : partials) {
        sines.emplace_back(freq * p.multiple, rate);
        envelopes.emplace_back(attack, tau * p.tauScale, rate);
    }
    Voice v(n);
    for (size_t i = 0; i < n; ++i) {
        double sum = 0.0;
        for (size_t k = 0; k < partials.size(); ++k) {
            sum += partials[k].amplitude * sines[k].Next() * envelopes[k].Next();
        }
        // A short fade at the very end keeps cut tails from clicking.
        const double left = seconds - static_cast<double>(i) / rate;
        const double fade = left < 0.01 ? left / 0.01 : 1.0;
        v[i] = static_cast<float>(gain * sum * fade);
    }
    return v;
}
void AddTone(Canvas& c, double start, double seconds, double freq, double gain,
             const std::vector<Partial>& partials, double attack, double tau) {
    Place(c, start, Tone(c.rate, seconds, freq, gain, partials, attack, tau));
}

// A slow-swelling chord pad note: attack, sustain, release, with a slight chorus.
Voice Pad(int rate, double seconds, double freq, double gain) {
    const double attack = 0.8, release = 1.2;
    const size_t n = static_cast<size_t>(std::max(0.0, std::round((seconds + release) * rate)));
    Voice out(n);
    Sine low(freq * 0.9985, rate), high(freq * 1.0015, rate), octave(freq * 2.0, rate);
    const size_t rise = std::min(n, static_cast<size_t>(std::ceil(attack * rate)));
    const size_t fall = std::min(n, static_cast<size_t>(std::floor(seconds * rate)) + 1);
    for (size_t i = 0; i < n; ++i) {
        const double v = low.Next() + high.Next() + 0.25 * octave.Next();
        double env = 1.0;
        if (i < rise || i >= fall) {
            const double t = static_cast<double>(i) / rate;
            env = t < attack ? t / attack : 1.0;
            if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / release);
            env = env * env * (3.0 - 2.0 * env);  // smoothstep: no corners in the swell
        }
        out[i] = static_cast<float>(gain * env * v * 0.5);
    }
    return out;
}

// A sine whose frequency glides exponentially from `from` to `to` over `seconds`.
void AddGlide(Canvas& c, double start, double seconds, double from, double to, double gain,
              double attack, double tau) {
    const SineTable& table = SineTable::Get();
    const size_t first = c.Samples(start);
    const size_t n = c.Span(first, c.Samples(seconds));
    const double ratio = std::pow(to / from, 1.0 / (seconds * c.rate));
    Pluck envelope(attack, tau, c.rate);
    double f = from, turns = 0.0;
    Canvas::Writer out(c, first);
    for (size_t i = 0; i < n; ++i) {
        turns += f / c.rate;
        turns -= std::floor(turns);
        f *= ratio;
        out.Add(gain * table.Sin(turns) * envelope.Next());
    }
}

// Filtered noise burst through a band-pass.
void AddNoiseBurst(Canvas& c, double start, double seconds, double centre, double q, double gain,
                   double tau, uint32_t seed) {
    Noise noise(seed);
    BandPass band(c.rate, centre, q);
    Pluck envelope(0.0005, tau, c.rate);
    const size_t first = c.Samples(start);
    const size_t n = c.Span(first, c.Samples(seconds));
    Canvas::Writer out(c, first);
    for (size_t i = 0; i < n; ++i) out.Add(gain * band.Process(noise.Next()) * envelope.Next());
}

AudioClip Finish(Canvas& c, double peak) {
    float maxAbs = 0.0f;
    for (float v : c.data) maxAbs = std::max(maxAbs, std::abs(v));
    const float scale = maxAbs > 0 ? static_cast<float>(peak / maxAbs) : 0.0f;
    AudioClip clip;
    clip.sampleRate = c.rate;
    clip.samples = std::move(c.data);
    for (float& v : clip.samples) v *= scale;
    if (!c.wrap) {
        // Both ends at rest, so a clip never starts or stops with a click.
        const size_t size = clip.samples.size();
        const size_t ramp = std::min(size / 4, static_cast<size_t>(c.rate / 500));
        for (size_t i = 0; i < ramp; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(ramp);
            clip.samples[size - 1 - i] *= k;
        }
    }
    return clip;
}

double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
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
    const double k = LowPass::Coefficient(900.0, rate);
    Pluck envelope(0.0005, 0.004, rate);
    for (size_t i = 0; i < c.Samples(0.03); ++i) {
        c.Add(i, 0.5 * low.Process(noise.Next(), k) * envelope.Next());
    }
    return Finish(c, 0.55);
}

AudioClip Rotate(int rate) {
    Canvas c(rate, 0.24);
    // A gentle upward swish under three ratchet ticks.
    const SineTable& table = SineTable::Get();
    const size_t n = c.size();
    const double ratio = std::pow(2.0, 1.0 / (0.24 * rate));
    Sine window(0.5 / 0.24, rate);
    double f = 320.0, turns = 0.0;
    for (size_t i = 0; i < n; ++i) {
        turns += f / rate;
        turns -= std::floor(turns);
        f *= ratio;
        const double hann = window.Next();
        c.Add(i, 0.25 * hann * hann * table.Sin(turns));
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
    const SineTable& table = SineTable::Get();
    const double ratio = std::pow(3.0, 1.0 / (0.3 * rate));
    Pluck envelope(0.008, 0.12, rate);
    double f = 480.0, turns = 0.0, ringTurns = 0.0;
    for (size_t i = 0; i < c.size(); ++i) {
        // The zip: a bright buzz sweeping up, ring-modulated for the metal.
        turns += f / rate;
        turns -= std::floor(turns);
        ringTurns += f * 2.76 / rate;
        ringTurns -= std::floor(ringTurns);
        f *= ratio;
        // The first six harmonics, each from the two below it.
        const double s1 = table.Sin(turns);
        const double twoCos = 2.0 * table.Cos(turns);
        double below = 0.0, current = s1, buzz = s1;
        for (int h = 2; h <= 6; ++h) {
            const double next = twoCos * current - below;
            below = current;
            current = next;
            buzz += current / h;
        }
        const double env = envelope.Next();
        c.Add(i, env * (0.6 * buzz * (0.6 + 0.4 * table.Sin(ringTurns)) +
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
    Pluck envelope(0.003, 0.2, rate);
    const double settle = std::exp(-1.0 / (0.08 * rate));
    double sweep = 1.0;  // the cut-off falls from 2050 Hz toward 150 Hz
    for (size_t i = 0; i < c.size(); ++i) {
        const double k = LowPass::Coefficient(150.0 + 1900.0 * sweep, rate);
        sweep *= settle;
        const double rumble = low2.Process(low1.Process(noise.Next(), k), k);
        c.Add(i, 2.5 * rumble * envelope.Next());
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

// The win jingle a note a part, the longest of the short clips to make.
std::vector<std::function<void()>> WinParts(int rate, const std::shared_ptr<AudioClip>& out) {
    auto c = std::make_shared<Canvas>(rate, 1.4);
    std::vector<std::function<void()>> parts;
    // C5 E5 G5 C6: the last note rings.
    static constexpr double kNotes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) {
        parts.push_back([c, k] {
            const double start = 0.14 * k;
            const bool last = k == 3;
            AddTone(*c, start, last ? 1.4 - start : 0.3, Midi(kNotes[k]), last ? 1.0 : 0.85,
                    kBright, 0.004, last ? 0.45 : 0.14);
        });
    }
    parts.push_back([c, out] {
        AddTone(*c, 0.42, 0.98, Midi(79), 0.3, kBell, 0.02, 0.5);  // a soft fifth under the last
        *out = Finish(*c, 0.5);
    });
    return parts;
}

AudioClip Win(int rate) {
    auto clip = std::make_shared<AudioClip>();
    for (const auto& part : WinParts(rate, clip)) part();
    return std::move(*clip);
}

AudioClip Combo(int rate, int step) {
    Canvas c(rate, 0.4);
    AddTone(c, 0.0, 0.4, SoundSynth::ComboFrequency(step), 1.0, kBright, 0.003, 0.12);
    return Finish(c, 0.42);
}

// The music in parts of about equal work: each chord's pad notes one by one, then its bass, then
// each bell of the melody, then the finish. Each part adds into the same canvas, in the order
// the whole recipe would, so the clip is the same however its parts are spread.
std::vector<std::function<void()>> MusicParts(int rate, const std::shared_ptr<AudioClip>& out) {
    // Eight bars of 4/4 at 76 beats a minute: C, Am, F, G, C, Am, F, G, with a pad, a soft bass
    // and a slow pentatonic bell melody. Written with wrap-around so it loops seamlessly.
    static constexpr double kBeat = 60.0 / 76.0;
    static constexpr double kBar = 4.0 * kBeat;
    static constexpr double kChords[4][3] = {
        {60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    static constexpr double kRoots[4] = {48, 45, 41, 43};
    // The melody, one entry per beat; 0 rests. Notes of C major pentatonic.
    static constexpr int kMelody[32] = {76, 0, 79, 0,  72, 76, 0, 0, 81, 0,  76, 0,  72, 0, 74, 0,
                                        79, 0, 76, 72, 74, 0,  0, 0, 81, 79, 0,  76, 74, 0, 72, 0};
    struct State {
        Canvas c;
        Voice pad;
        std::map<int, Voice> bells;
        explicit State(int r) : c(r, 8.0 * kBar, true) {}
    };
    auto state = std::make_shared<State>(rate);
    std::vector<std::function<void()>> parts;
    // The second four bars repeat the first four's harmony: each chord is made once.
    for (int chord = 0; chord < 4; ++chord) {
        for (double note : kChords[chord]) {
            parts.push_back(
                [state, rate, note] { Mix(state->pad, Pad(rate, kBar - 0.2, Midi(note), 0.11)); });
        }
        parts.push_back([state, rate, chord] {
            const Voice root = Tone(rate, 2.0 * kBeat, Midi(kRoots[chord]), 0.32,
                                    {{1.0, 1.0}, {2.0, 0.2}}, 0.01, 0.7);
            const Voice fifth =
                Tone(rate, 2.0 * kBeat, Midi(kRoots[chord] + 7), 0.2, {{1.0, 1.0}}, 0.01, 0.6);
            for (const int bar : {chord, chord + 4}) {
                const double start = bar * kBar;
                Place(state->c, start, state->pad);
                Place(state->c, start, root);
                Place(state->c, start + 2.0 * kBeat, fifth);
            }
            state->pad.clear();
        });
    }
    // A bell is made at its first beat and added again at the later ones.
    for (int beat = 0; beat < 32; ++beat) {
        const int note = kMelody[beat];
        if (note == 0) continue;
        if (std::find(kMelody, kMelody + beat, note) != kMelody + beat) continue;
        parts.push_back([state, rate, note] {
            state->bells.emplace(note, Tone(rate, 1.6, Midi(note), 0.16, kBell, 0.01, 0.45));
        });
    }
    parts.push_back([state] {
        for (int beat = 0; beat < 32; ++beat) {
            if (kMelody[beat] != 0) Place(state->c, beat * kBeat, state->bells.at(kMelody[beat]));
        }
    });
    // The finish in a few parts too: each finds the peak of a stretch, then each scales one,
    // as Finish does for a looping clip (nothing to ramp at its ends).
    constexpr size_t kStretches = 4;
    const size_t size = state->c.size();
    auto peak = std::make_shared<float>(0.0f);
    for (size_t k = 0; k < kStretches; ++k) {
        parts.push_back(
            [state, peak, from = size * k / kStretches, to = size * (k + 1) / kStretches] {
                for (size_t i = from; i < to; ++i)
                    *peak = std::max(*peak, std::abs(state->c.data[i]));
            });
    }
    for (size_t k = 0; k < kStretches; ++k) {
        parts.push_back(
            [state, peak, out, from = size * k / kStretches, to = size * (k + 1) / kStretches] {
                const float scale = *peak > 0 ? static_cast<float>(0.38 / *peak) : 0.0f;
                for (size_t i = from; i < to; ++i) state->c.data[i] *= scale;
                if (to == state->c.size()) {
                    out->sampleRate = state->c.rate;
                    out->samples = std::move(state->c.data);
                }
            });
    }
    return parts;
}

AudioClip Music(int rate) {
    auto clip = std::make_shared<AudioClip>();
    for (const auto& part : MusicParts(rate, clip)) part();
    return std::move(*clip);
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

double SoundSynth::ComboFrequency(int step) {
    static constexpr int kDegrees[5] = {0, 2, 4, 7, 9};
    const int s = std::max(0, step);
    return Midi(72.0 + kDegrees[s % 5] + 12.0 * (s / 5));
}

std::vector<std::string> SoundSynth::ClipIds() {
    namespace s = content::sounds;
    std::vector<std::string> ids = {s::kClick, s::kBounce, s::kRotate, s::kSaw,  s::kCoin,
                                    s::kBomb,  s::kHammer, s::kWin,    s::kMusic};
    for (int i = 0; i < s::kComboCount; ++i) ids.push_back(s::ComboClip(i));
    return ids;
}

std::optional<AudioClip> SoundSynth::Synthesize(const std::string& id, int sampleRate) {
    if (sampleRate <= 0) return std::nullopt;
    const auto& recipes = Recipes();
    const auto it = recipes.find(id);
    if (it == recipes.end()) return std::nullopt;
    return it->second(sampleRate);
}

std::optional<SoundSynth::Maker> SoundSynth::Make(const std::string& id, int sampleRate) {
    if (sampleRate <= 0) return std::nullopt;
    const auto& recipes = Recipes();
    const auto it = recipes.find(id);
    if (it == recipes.end()) return std::nullopt;
    Maker maker;
    maker.clip_ = std::make_shared<AudioClip>();
    if (id == content::sounds::kMusic) {
        maker.parts_ = MusicParts(sampleRate, maker.clip_);
    } else if (id == content::sounds::kWin) {
        maker.parts_ = WinParts(sampleRate, maker.clip_);
    } else {
        maker.parts_ = {
            [clip = maker.clip_, recipe = it->second, sampleRate] { *clip = recipe(sampleRate); }};
    }
    return maker;
}

bool SoundSynth::Maker::Step() {
    if (next_ < parts_.size()) parts_[next_++]();
    return done();
}

AudioClip SoundSynth::Maker::Take() {
    if (!done() || !clip_) return {};
    AudioClip clip = std::move(*clip_);
    clip_.reset();
    return clip;
}

std::map<std::string, AudioClip> SoundSynth::BuildBank(int sampleRate) {
    std::map<std::string, AudioClip> bank;
    for (const std::string& id : ClipIds()) {
        if (auto clip = Synthesize(id, sampleRate)) bank.emplace(id, std::move(*clip));
    }
    return bank;
}

}  // namespace frontend
