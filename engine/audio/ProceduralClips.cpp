#include "engine/audio/ProceduralClips.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586476925;
constexpr double kRate = ProceduralClips::kFrequency;

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Scales the buffer so that its largest magnitude is `peak`.
void Normalize(std::vector<float>& s, float peak) {
    float most = 0.0f;
    for (float v : s) most = std::max(most, std::abs(v));
    if (most > 0.0f)
        for (float& v : s) v *= peak / most;
}

std::vector<float> Noise(int frames, int seed) {
    Random::Generator random(seed);
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (float& v : s) v = random.Range(-1.0f, 1.0f);
    return s;
}

// Band-pass (constant peak gain) run round the buffer twice, keeping the second pass, so the
// filter's state at the end flows into the start and the result loops as seamlessly as its input.
void BandPassAround(std::vector<float>& s, double centreHz, double q) {
    const double w0 = kTwoPi * centreHz / kRate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2.0 * std::cos(w0) / a0, a2 = (1.0 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    std::vector<float> out(s.size());
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double x = s[i];
            const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            out[i] = static_cast<float>(y);
        }
    s = std::move(out);
}

std::vector<float> EngineHum() {
    // Partials of a 25 Hz firing rhythm over a 50 Hz fundamental: all whole multiples of 25 Hz,
    // so the signal repeats every 40 ms and a 1 s loop holds whole cycles of each. One period is
    // synthesised and repeated.
    struct Partial {
        double hz, amplitude;
    };
    const Partial partials[] = {{25, 0.30},  {50, 1.00},  {100, 0.55}, {150, 0.40},
                                {200, 0.22}, {250, 0.12}, {300, 0.10}, {400, 0.05}};
    constexpr std::size_t kPeriod = ProceduralClips::kFrequency / 25;
    std::vector<float> s(static_cast<std::size_t>(Frames(1.0)));
    for (std::size_t i = 0; i < kPeriod; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int k = 0; k < 8; ++k)
            v += partials[k].amplitude * std::sin(kTwoPi * partials[k].hz * t + 0.7 * k);
        v *= 1.0 + 0.25 * std::sin(kTwoPi * 25.0 * t);  // the pulse of the cylinders
        s[i] = static_cast<float>(v);
    }
    for (std::size_t i = kPeriod; i < s.size(); ++i) s[i] = s[i - kPeriod];
    Normalize(s, 0.7f);
    return s;
}

std::vector<float> Siren() {
    // Frequency 1100 - 450 cos(2 pi t / T): its phase integral over the period is 1100 T whole
    // cycles, and the square-ish odd harmonics follow the same phase.
    constexpr double period = 3.0, centre = 1100.0, swing = 450.0;
    std::vector<float> s(static_cast<std::size_t>(Frames(period)));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cycles = centre * t - swing * period / kTwoPi * std::sin(kTwoPi * t / period);
        const double p = kTwoPi * cycles;
        s[i] = static_cast<float>(std::sin(p) + 0.33 * std::sin(3 * p) + 0.2 * std::sin(5 * p));
    }
    Normalize(s, 0.6f);
    return s;
}

std::vector<float> Skid() {
    const int n = Frames(1.0);
    std::vector<float> hiss = Noise(n, 7);
    BandPassAround(hiss, 1200.0, 4.0);
    Normalize(hiss, 1.0f);
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = i / kRate;
        // A 900 Hz squeal with a 6 Hz vibrato of +-40 Hz, wavering in strength 7 times a second.
        const double cycles = 900.0 * t - 40.0 / (kTwoPi * 6.0) * std::cos(kTwoPi * 6.0 * t);
        const double tone = std::sin(kTwoPi * cycles) + 0.3 * std::sin(2 * kTwoPi * cycles);
        const double wobble = 1.0 + 0.3 * std::sin(kTwoPi * 7.0 * t);
        s[static_cast<std::size_t>(i)] =
            static_cast<float>(wobble * (0.6 * tone + 0.5 * hiss[static_cast<std::size_t>(i)]));
    }
    Normalize(s, 0.6f);
    return s;
}

std::vector<float> Splash() {
    const int n = Frames(1.2);
    const std::vector<float> noise = Noise(n, 11);
    const int attack = Frames(0.008), fade = Frames(0.05);
    std::vector<float> s(static_cast<std::size_t>(n));
    double low1 = 0, low2 = 0;
    for (int i = 0; i < n; ++i) {
        const double t = i / kRate;
        // The water closes: the noise darkens from 3 kHz to 400 Hz.
        const double cutoff = 400.0 + 2600.0 * std::exp(-t / 0.3);
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        low1 += a * (noise[static_cast<std::size_t>(i)] - low1);
        low2 += a * (low1 - low2);
        double envelope = std::exp(-t / 0.25);
        if (i < attack) envelope *= static_cast<double>(i) / attack;
        if (i >= n - fade) envelope *= static_cast<double>(n - 1 - i) / fade;  // 0 on the last frame
        const double thump = std::sin(kTwoPi * 80.0 * t) * std::exp(-t / 0.06);
        s[static_cast<std::size_t>(i)] = static_cast<float>(envelope * (2.5 * low2 + 0.6 * thump));
    }
    Normalize(s, 0.8f);
    return s;
}

// A struck note: fast attack, exponential decay, and a short release that reaches 0 at the end
// of its slot, so notes (and the loop) join without clicks.
void AddNote(std::vector<float>& s, int start, int frames, int midiNote, double level, double decay,
             bool bass) {
    const double hz = 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
    const int attack = Frames(bass ? 0.01 : 0.005), release = Frames(bass ? 0.03 : 0.02);
    for (int i = 0; i < frames; ++i) {
        const double t = i / kRate;
        double envelope = std::exp(-t / decay);
        if (i < attack) envelope *= static_cast<double>(i) / attack;
        if (i >= frames - release) envelope *= static_cast<double>(frames - i) / release;
        const double p = kTwoPi * hz * t;
        const double tone = bass ? std::sin(p) + 0.1 * std::sin(3 * p)
                                 : std::sin(p) + 0.3 * std::sin(2 * p) + 0.1 * std::sin(3 * p);
        s[static_cast<std::size_t>(start + i)] += static_cast<float>(level * envelope * tone);
    }
}

std::vector<float> MenuMusic() {
    // 120 beats per minute: an eighth note is 0.25 s; four bars of eight eighths over C, Am, F, G.
    const int eighth = Frames(0.25);
    struct Note {
        int midi, eighths;
    };
    const Note melody[] = {
        {72, 1}, {76, 1}, {79, 1}, {76, 1}, {84, 2}, {79, 2},  // C
        {69, 1}, {72, 1}, {76, 1}, {72, 1}, {81, 2}, {76, 2},  // Am
        {65, 1}, {69, 1}, {72, 1}, {69, 1}, {77, 2}, {72, 2},  // F
        {67, 1}, {71, 1}, {74, 1}, {77, 1}, {79, 2}, {74, 2},  // G
    };
    const int bass[] = {48, 48, 45, 45, 41, 41, 43, 43};  // half notes
    std::vector<float> s(static_cast<std::size_t>(32 * eighth), 0.0f);
    int at = 0;
    for (const Note& note : melody) {
        AddNote(s, at, note.eighths * eighth, note.midi, 0.6, 0.3, false);
        at += note.eighths * eighth;
    }
    for (int i = 0; i < 8; ++i) AddNote(s, i * 4 * eighth, 4 * eighth, bass[i], 0.45, 0.6, true);
    Normalize(s, 0.6f);
    return s;
}

struct Maker {
    const char* name;
    double seconds;  ///< the length that `make` returns, in frames after Frames()
    std::vector<float> (*make)();
};
const Maker kMakers[] = {
    {"EngineHum", 1.0, EngineHum}, {"Siren", 3.0, Siren},         {"Skid", 1.0, Skid},
    {"Splash", 1.2, Splash},       {"MenuMusic", 8.0, MenuMusic},
};

}  // namespace

const std::vector<std::string>& ProceduralClips::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Maker& m : kMakers) out.emplace_back(m.name);
        return out;
    }();
    return names;
}

std::shared_ptr<AudioClip> ProceduralClips::Generate(const std::string& name) {
    for (const Maker& m : kMakers)
        if (name == m.name) return AudioClip::CreateDeferred(name, Frames(m.seconds), kFrequency, m.make);
    return nullptr;
}

}  // namespace engine
