// Synthesises the game's sounds and music and writes them as 16-bit mono PCM WAV files.
// Everything is computed from fixed note lists and a seeded noise generator, so every run
// writes the same bytes.
//
// Build and run from the repository root:
//   g++ -std=c++17 -O2 -Wall -Wextra -o /tmp/soundgen tools/soundgen/soundgen.cpp
//   /tmp/soundgen data/Sounds
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2 * PI;
constexpr double PEAK = 0.85; // headroom left below full scale after normalising
constexpr double FADE_IN = 0.002;
constexpr double FADE_OUT = 0.01;

using Samples = std::vector<double>;

int samplesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * SAMPLE_RATE));
}

double midiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// ---------------------------------------------------------------------------------------------
// Sources

// Seeded xorshift noise in [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483647.5 - 1.0;
    }

private:
    uint32_t state_;
};

// A periodic wave built from a few harmonics, so it stays free of aliasing at this sample rate.
struct Timbre {
    std::vector<double> harmonics; // amplitude of harmonic 1, 2, 3, ...
};

const Timbre SINE = {{1.0}};
const Timbre SOFT_SQUARE = {{1.0, 0, 1.0 / 3, 0, 1.0 / 5, 0, 1.0 / 7}};
const Timbre TRIANGLE = {{1.0, 0, -1.0 / 9, 0, 1.0 / 25}};
const Timbre HOLLOW = {{1.0, 0.5, 0.33, 0.12, 0.1}};
const Timbre SAW = {{1.0, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6, 1.0 / 7, 1.0 / 8, 1.0 / 9, 1.0 / 10}};

double waveAt(const Timbre &timbre, double phase) {
    double value = 0;
    for (size_t n = 0; n < timbre.harmonics.size(); ++n)
        if (timbre.harmonics[n] != 0)
            value += timbre.harmonics[n] * std::sin(phase * static_cast<double>(n + 1));
    return value;
}

// Attack, decay to a sustain level, and release after the note's length.
struct Envelope {
    double attack;
    double decay;
    double sustain;
    double release;

    double at(double t, double length) const {
        if (t < 0)
            return 0;
        double level;
        if (t < attack)
            level = t / attack;
        else if (t < attack + decay)
            level = 1 - (1 - sustain) * (t - attack) / decay;
        else
            level = sustain;
        if (t > length)
            level *= std::max(0.0, 1 - (t - length) / release);
        return level;
    }
    double span(double length) const { return length + release; }
};

// Fixed-length buffer; a looping buffer wraps what runs past its end round to its start, so a
// note's tail at the end of a loop sounds under the first bar of the next pass.
class Track {
public:
    Track(double seconds, bool looping)
        : samples_(static_cast<size_t>(samplesFor(seconds)), 0), looping_(looping) {}

    void add(int index, double value) {
        const int size = static_cast<int>(samples_.size());
        if (looping_)
            index = ((index % size) + size) % size;
        else if (index < 0 || index >= size)
            return;
        samples_[static_cast<size_t>(index)] += value;
    }

    // One note: frequency in Hz, optional vibrato (depth in semitones, rate in Hz).
    void note(double start, double length, double hz, const Timbre &timbre, double volume,
              const Envelope &envelope, double vibratoDepth = 0, double vibratoRate = 0) {
        const int first = samplesFor(start);
        const int count = samplesFor(envelope.span(length));
        double phase = 0;
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / SAMPLE_RATE;
            const double bend = std::pow(2.0, vibratoDepth * std::sin(TWO_PI * vibratoRate * t) / 12.0);
            phase += TWO_PI * hz * bend / SAMPLE_RATE;
            add(first + i, volume * envelope.at(t, length) * waveAt(timbre, phase));
        }
    }

    // The finished sound. A one-shot fades in and out over a few milliseconds so that it starts
    // and ends without a click; a loop is left whole, since its end runs on into its start.
    Samples samples() const {
        Samples result = samples_;
        if (!looping_) {
            const size_t fadeIn = std::min(result.size(), static_cast<size_t>(samplesFor(FADE_IN)));
            const size_t fadeOut = std::min(result.size(), static_cast<size_t>(samplesFor(FADE_OUT)));
            for (size_t i = 0; i < fadeIn; ++i)
                result[i] *= static_cast<double>(i) / fadeIn;
            for (size_t i = 0; i < fadeOut; ++i)
                result[result.size() - 1 - i] *= static_cast<double>(i) / fadeOut;
        }
        return result;
    }

private:
    Samples samples_;
    bool looping_;
};

// ---------------------------------------------------------------------------------------------
// Output

void normalise(Samples &samples) {
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::fabs(s));
    if (peak > 0)
        for (double &s : samples)
            s *= PEAK / peak;
}

void putLE(std::ofstream &out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeWav(const std::string &path, Samples samples) {
    normalise(samples);
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out << "RIFF";
    putLE(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    putLE(out, 16, 4);              // format chunk size
    putLE(out, 1, 2);               // PCM
    putLE(out, 1, 2);               // mono
    putLE(out, SAMPLE_RATE, 4);     // samples per second
    putLE(out, SAMPLE_RATE * 2, 4); // bytes per second
    putLE(out, 2, 2);               // bytes per frame
    putLE(out, 16, 2);              // bits per sample
    out << "data";
    putLE(out, dataBytes, 4);
    for (double s : samples) {
        const long value = std::lround(std::clamp(s, -1.0, 1.0) * 32767);
        putLE(out, static_cast<uint32_t>(static_cast<int16_t>(value)), 2);
    }
    return static_cast<bool>(out);
}

// ---------------------------------------------------------------------------------------------
// Background music: eight bars in A minor at 90 beats a minute, made to loop without a seam.

constexpr double BEAT = 60.0 / 90;
constexpr double EIGHTH = BEAT / 2;
constexpr int BARS = 8;
constexpr double BAR = 4 * BEAT;
constexpr int REST = -1;

struct Note {
    int pitch; // MIDI number, or REST
    int eighths;
};

const std::vector<Note> MELODY[BARS] = {
    {{69, 2}, {72, 1}, {76, 1}, {81, 2}, {79, 1}, {76, 1}}, // Am
    {{77, 3}, {76, 1}, {74, 2}, {72, 2}},                   // F
    {{76, 2}, {79, 1}, {76, 1}, {72, 2}, {74, 1}, {76, 1}}, // C
    {{74, 4}, {71, 2}, {67, 2}},                            // G
    {{69, 2}, {72, 1}, {76, 1}, {81, 2}, {83, 1}, {84, 1}}, // Am
    {{81, 3}, {79, 1}, {77, 2}, {76, 1}, {74, 1}},          // F
    {{76, 2}, {80, 2}, {83, 2}, {80, 1}, {76, 1}},          // E
    {{76, 6}, {REST, 2}},                                   // E, leading back to Am
};

const int CHORDS[BARS][3] = {
    {57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62},
    {57, 60, 64}, {57, 60, 65}, {56, 59, 64}, {56, 59, 64},
};
const int BASS_ROOTS[BARS] = {45, 41, 48, 43, 45, 41, 40, 40};
const int BASS_PATTERN[8] = {0, 0, 12, 0, 7, 0, 12, 7}; // semitones above the root, one per eighth

void addDrums(Track &track, Noise &noise) {
    for (int beat = 0; beat < BARS * 4; ++beat) {
        const double start = beat * BEAT;
        const int first = samplesFor(start);
        if (beat % 2 == 0) { // kick: a sine falling from 110 to 45 Hz
            double phase = 0;
            for (int i = 0; i < samplesFor(0.25); ++i) {
                const double t = static_cast<double>(i) / SAMPLE_RATE;
                phase += TWO_PI * (45 + 65 * std::exp(-t * 30)) / SAMPLE_RATE;
                track.add(first + i, 0.3 * std::exp(-t * 14) * std::sin(phase));
            }
        } else { // snare: a noise burst over a short low tone
            for (int i = 0; i < samplesFor(0.18); ++i) {
                const double t = static_cast<double>(i) / SAMPLE_RATE;
                track.add(first + i,
                          std::exp(-t * 28) * (0.16 * noise.next() + 0.12 * std::sin(TWO_PI * 185 * t)));
            }
        }
        // hat on the off-beat: noise with its slow part taken away
        double smooth = 0;
        const int offbeat = samplesFor(start + EIGHTH);
        for (int i = 0; i < samplesFor(0.05); ++i) {
            const double t = static_cast<double>(i) / SAMPLE_RATE;
            const double n = noise.next();
            smooth += 0.3 * (n - smooth);
            track.add(offbeat + i, 0.07 * std::exp(-t * 70) * (n - smooth));
        }
    }
}

Samples backgroundMusic() {
    Track track(BARS * BAR, true);
    Noise noise(0x9e3779b9u);
    const Envelope lead = {0.01, 0.15, 0.6, 0.12};
    const Envelope pad = {0.35, 0.4, 0.8, 0.6};
    const Envelope pluck = {0.005, 0.12, 0.35, 0.05};
    for (int bar = 0; bar < BARS; ++bar) {
        const double barStart = bar * BAR;
        double t = barStart;
        for (const Note &n : MELODY[bar]) {
            const double length = n.eighths * EIGHTH;
            if (n.pitch != REST)
                track.note(t, length * 0.92, midiToHz(n.pitch), SOFT_SQUARE, 0.2, lead, 0.12, 5.5);
            t += length;
        }
        for (int pitch : CHORDS[bar])
            track.note(barStart, BAR * 0.95, midiToHz(pitch), HOLLOW, 0.045, pad);
        for (int e = 0; e < 8; ++e)
            track.note(barStart + e * EIGHTH, EIGHTH * 0.7, midiToHz(BASS_ROOTS[bar] + BASS_PATTERN[e]),
                       TRIANGLE, 0.22, pluck);
    }
    addDrums(track, noise);
    return track.samples();
}

// ---------------------------------------------------------------------------------------------
// Effects

// A low growl falling in pitch, roughened by fast amplitude wobble and dark noise.
Samples dragonRoar() {
    const double length = 1.6;
    Track track(length, false);
    Noise noise(1234);
    const Envelope shape = {0.18, 0.3, 0.75, 0.5};
    double phase = 0, dark = 0;
    for (int i = 0; i < samplesFor(length); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double hz = 70 + 45 * std::exp(-t * 1.5) + 5 * std::sin(TWO_PI * 6 * t);
        phase += TWO_PI * hz / SAMPLE_RATE;
        dark += 0.08 * (noise.next() - dark);
        const double growl = 0.65 + 0.35 * std::sin(TWO_PI * 31 * t);
        track.add(i, shape.at(t, 1.1) * (growl * waveAt(SAW, phase) + 2.5 * dark));
    }
    return track.samples();
}

// A falling squeal over a short splat of noise.
Samples enemyDeath() {
    const double length = 0.45;
    Track track(length, false);
    Noise noise(77);
    double phase = 0;
    for (int i = 0; i < samplesFor(length); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        phase += TWO_PI * (90 + 480 * std::exp(-t * 9)) / SAMPLE_RATE;
        const double fade = std::max(0.0, 1 - t / length);
        track.add(i, fade * 0.6 * waveAt(SOFT_SQUARE, phase) + std::exp(-t * 25) * 0.5 * noise.next());
    }
    return track.samples();
}

// The gun: a sharp crack of noise over a quick low thump.
Samples gunShot() {
    const double length = 0.3;
    Track track(length, false);
    Noise noise(4242);
    double phase = 0, body = 0;
    for (int i = 0; i < samplesFor(length); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        phase += TWO_PI * (50 + 110 * std::exp(-t * 40)) / SAMPLE_RATE;
        const double n = noise.next();
        body += 0.35 * (n - body);
        track.add(i, std::exp(-t * 35) * (0.5 * n + 0.6 * body) + std::exp(-t * 18) * 0.7 * std::sin(phase));
    }
    return track.samples();
}

// A sad fall of four notes, the last one long and wavering.
Samples gameOverJingle() {
    Track track(2.4, false);
    const Envelope lead = {0.01, 0.1, 0.7, 0.15};
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        track.note(0.32 * i, 0.28, midiToHz(notes[i]), SOFT_SQUARE, 0.5, lead);
    track.note(0.96, 1.1, midiToHz(64), SOFT_SQUARE, 0.5, {0.01, 0.2, 0.7, 0.3}, 0.35, 6);
    for (int pitch : {40, 47, 52})
        track.note(0.96, 1.1, midiToHz(pitch), TRIANGLE, 0.25, {0.05, 0.3, 0.6, 0.3});
    return track.samples();
}

// A rising major arpeggio that lands on a bright held chord.
Samples winJingle() {
    Track track(2.0, false);
    const Envelope lead = {0.005, 0.08, 0.6, 0.1};
    const int notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
        track.note(0.13 * i, 0.12, midiToHz(notes[i]), SOFT_SQUARE, 0.45, lead);
    track.note(0.39, 0.9, midiToHz(84), SOFT_SQUARE, 0.45, {0.005, 0.2, 0.6, 0.45}, 0.15, 6);
    for (int pitch : {60, 64, 67})
        track.note(0.39, 0.9, midiToHz(pitch), TRIANGLE, 0.25, {0.02, 0.3, 0.6, 0.45});
    return track.samples();
}

// Two bell strikes a fifth apart; each bell has a second, inharmonic partial.
Samples healthChime() {
    Track track(0.7, false);
    const double strikes[][2] = {{0.0, 1318.5}, {0.09, 1975.5}};
    for (const auto &strike : strikes) {
        const int first = samplesFor(strike[0]);
        for (int i = 0; i < samplesFor(0.6); ++i) {
            const double t = static_cast<double>(i) / SAMPLE_RATE;
            const double attack = std::min(1.0, t / 0.003);
            const double bell = std::sin(TWO_PI * strike[1] * t) * std::exp(-t * 7) +
                                0.35 * std::sin(TWO_PI * strike[1] * 2.76 * t) * std::exp(-t * 14);
            track.add(first + i, 0.5 * attack * bell);
        }
    }
    return track.samples();
}

// A rushing whoosh: noise through a filter that opens and closes, with a cold falling shimmer.
Samples iceWhoosh() {
    const double length = 0.7;
    Track track(length, false);
    Noise noise(31337);
    double low = 0, band = 0, phase = 0;
    for (int i = 0; i < samplesFor(length); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double sweep = std::sin(PI * t / length); // 0 -> 1 -> 0
        const double cutoff = 0.02 + 0.25 * sweep;
        low += cutoff * (noise.next() - low);
        band += cutoff * (low - band);
        phase += TWO_PI * (1800 - 900 * t / length) / SAMPLE_RATE;
        const double shimmer = 0.12 * std::sin(phase) * (0.5 + 0.5 * std::sin(TWO_PI * 23 * t));
        track.add(i, sweep * (3.0 * (low - band) + shimmer));
    }
    return track.samples();
}

struct Output {
    const char *file;
    Samples (*make)();
};

// The file names are historical: the game loads Fireball.wav as the gun's shot and Iceball.wav
// as the fireball's whoosh.
const Output OUTPUTS[] = {
    {"BackgroundMusic.wav", backgroundMusic}, {"DragonRoar.wav", dragonRoar},
    {"EnemyDeath.wav", enemyDeath},           {"Fireball.wav", gunShot},
    {"GameOver.wav", gameOverJingle},         {"GameWin.wav", winJingle},
    {"HealthPickup.wav", healthChime},        {"Iceball.wav", iceWhoosh},
};

} // namespace

int main(int argc, char **argv) {
    const std::string dir = argc > 1 ? argv[1] : "data/Sounds";
    for (const Output &output : OUTPUTS) {
        const std::string path = dir + "/" + output.file;
        if (!writeWav(path, output.make())) {
            std::fprintf(stderr, "soundgen: cannot write '%s'\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
