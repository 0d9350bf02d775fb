/*
 * Synthesises a sound from a JSON recipe into mono float samples. SynthesizeRecipe hands each
 * layer to Layer, which reads and checks its fields and calls Voice, Noise or Sequence; Sequence
 * in turn plays its notes through Voice and Drum. They all add into one shared Mix, which also
 * tracks where the last sample lies and where a loop should wrap. Only then are the length, loop
 * folding, gain, peak limit and fade applied, since they depend on the finished mix. Mistakes in a
 * recipe are thrown as Bad from any depth and become the error text at the top.
 */
#include "engine/audio/AudioRecipe.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kMaxSeconds = 120.0;  // a recipe is a short sound or loop, never an hour of audio

// Thrown for a mistake in the recipe, with the text for the user. SynthesizeRecipe catches it, so
// it does not leave this file.
struct Bad {
    std::string what;
};

// A missing key gives `def` without a range check, so callers must pass a usable default. A value
// that is present must be a finite number from lo to hi, both included.
double Num(const Json& j, const char* key, double def, double lo, double hi) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number()) throw Bad{std::string("\"") + key + "\" must be a number"};
    double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
        throw Bad{std::string("\"") + key + "\" = " + it->dump() + " is out of range"};
    return v;
}

std::string Text(const Json& j, const char* key, const std::string& def) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_string()) throw Bad{std::string("\"") + key + "\" must be a text"};
    return it->get<std::string>();
}

// Level over time, with times in seconds. With attack 0.01, decay 0.1 and sustain 0.7, the level
// at 0.06 s is 1 - 0.3 * 0.05 / 0.1 = 0.85.
struct Envelope {
    double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.02;
    double At(double t, double held) const {  // t since note start; held = time the note is held
        double level;
        if (t < attack)
            level = attack > 0 ? t / attack : 1.0;
        else if (t < attack + decay)
            level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        else
            level = sustain;
        if (t > held) {
            double r = t - held;
            if (r >= release) return 0.0;
            // Release from the level the note had when it was let go.
            double atHeld = At(held, held + 1e9);
            return atHeld * (1.0 - r / release);
        }
        return level;
    }
};

// Fields left out of a given envelope come from `def`, which differs by layer type: a sequence
// that sets only "release" keeps its sustain of 0.7.
Envelope ReadEnvelope(const Json& layer, const Envelope& def) {
    auto it = layer.find("envelope");
    if (it == layer.end()) return def;
    if (!it->is_object()) throw Bad{"\"envelope\" must be an object"};
    Envelope e;
    e.attack = Num(*it, "attack", def.attack, 0, 10);
    e.decay = Num(*it, "decay", def.decay, 0, 10);
    e.sustain = Num(*it, "sustain", def.sustain, 0, 1);
    e.release = Num(*it, "release", def.release, 0, 10);
    return e;
}

enum class Wave { Sine, Triangle, Square, Saw };

Wave ReadWave(const Json& j) {
    std::string w = Text(j, "wave", "sine");
    if (w == "sine") return Wave::Sine;
    if (w == "triangle") return Wave::Triangle;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    throw Bad{"\"wave\" \"" + w + "\" is not sine, triangle, square or saw"};
}

// Band-limited step correction, so square and saw waves do not alias into a harsh buzz.
double PolyBlep(double t, double dt) {
    // Here t is the phase and dt the phase step per sample, so the result is non-zero only within
    // one sample of the wrap. It rises from 0 to 1 just before the wrap and from -1 to 0 just
    // after it, which rounds off a step of height 2.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Osc(Wave w, double phase, double dt) {  // phase in [0, 1)
    switch (w) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        // Runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then back down.
        case Wave::Triangle: return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case Wave::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            // A square has two steps: up at phase 0 and down at 0.5. The second correction is
            // therefore shifted by half a cycle and subtracted.
            v += PolyBlep(phase, dt);
            v -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
            return v * 0.7;
        }
        case Wave::Saw: return (2.0 * phase - 1.0 - PolyBlep(phase, dt)) * 0.7;
    }
    return 0.0;
}

struct Mix {
    int rate;
    std::vector<double> buf;
    size_t end = 0;         // one past the last sample written
    double nominalEnd = 0;  // seconds, where a loop wraps
    void Add(size_t i, double v) {
        // Grows with a quarter second to spare, so that a run of consecutive samples does not
        // resize the buffer at each one.
        if (i >= buf.size()) buf.resize(i + 1 + rate / 4, 0.0);
        buf[i] += v;
        end = std::max(end, i + 1);
    }
};

// One voice with a frequency that may glide (chirp) or wobble (vibrato).
void Voice(Mix& m, double start, double held, const Envelope& env, Wave wave, double f0, double f1, bool expCurve,
           double vibRate, double vibDepth, double gain) {
    // The release comes on top of the held time. The limit is tested before any sample is written,
    // so an overlong voice costs no memory.
    double total = held + env.release;
    if (start + total > kMaxSeconds) throw Bad{"the sound is longer than " + std::to_string(int(kMaxSeconds)) + " s"};
    size_t s0 = static_cast<size_t>(std::llround(start * m.rate));
    size_t n = static_cast<size_t>(std::ceil(total * m.rate));
    double phase = 0;
    for (size_t k = 0; k < n; ++k) {
        double t = static_cast<double>(k) / m.rate;
        // The glide ends when the note is let go, and the release stays at f1. A held time of 0
        // goes straight to f1 instead of dividing by zero.
        double u = held > 0 ? std::min(t / held, 1.0) : 1.0;
        // From 400 to 800 Hz, the halfway point is about 566 Hz on the exponential curve and 600
        // Hz on the linear one. The exponential form needs f0 above 0, which the lower limit of 10
        // Hz in Layer ensures.
        double f = expCurve ? f0 * std::pow(f1 / f0, u) : f0 + (f1 - f0) * u;
        if (vibDepth > 0) f *= 1.0 + vibDepth * std::sin(kTwoPi * vibRate * t);
        double dt = f / m.rate;
        m.Add(s0 + k, gain * env.At(t, held) * Osc(wave, phase, dt));
        // Phase is summed step by step rather than computed from t, so the wave stays continuous
        // while the frequency changes. Dropping the whole part keeps it in [0, 1), as Osc
        // requires.
        phase += dt;
        phase -= std::floor(phase);
    }
    // The release is left out on purpose: in a loop it rings on over the start of the next round.
    m.nominalEnd = std::max(m.nominalEnd, start + held);
}

struct Filter1 {  // one-pole low-pass
    double a = 1, z = 0;
    // The higher the cut-off, the closer `a` gets to 1 and the more closely the output follows the
    // input; 9000 Hz at 44100 gives about 0.72.
    void SetCutoff(double hz, int rate) { a = 1.0 - std::exp(-kTwoPi * hz / rate); }
    double Run(double x) { return z += a * (x - z); }
};

void Noise(Mix& m, double start, double held, const Envelope& env, const std::string& color, double lowpass,
           double highpass, double gain, uint32_t seed) {
    double total = held + env.release;
    if (start + total > kMaxSeconds) throw Bad{"the sound is longer than " + std::to_string(int(kMaxSeconds)) + " s"};
    // The generator is local and seeded by the caller, so a recipe gives the same noise each time
    // it is made.
    std::minstd_rand rng(seed);
    std::uniform_real_distribution<double> uni(-1.0, 1.0);
    Filter1 lp, hp;
    lp.SetCutoff(lowpass, m.rate);
    hp.SetCutoff(highpass, m.rate);
    double pink[3] = {0, 0, 0}, brown = 0;
    size_t s0 = static_cast<size_t>(std::llround(start * m.rate));
    size_t n = static_cast<size_t>(std::ceil(total * m.rate));
    for (size_t k = 0; k < n; ++k) {
        double w = uni(rng);
        double v = w;
        if (color == "pink") {
            // Three fading sums of the same white noise, from slow (0.99765) to fast (0.57), weigh
            // low frequencies more than high ones.
            pink[0] = 0.99765 * pink[0] + w * 0.0990460;
            pink[1] = 0.96300 * pink[1] + w * 0.2965164;
            pink[2] = 0.57000 * pink[2] + w * 1.0526913;
            v = (pink[0] + pink[1] + pink[2] + w * 0.1848) * 0.25;
        } else if (color == "brown") {
            // A running sum of small random steps; the clamp stops it from drifting away without
            // limit.
            brown = std::clamp(brown + w * 0.05, -1.0, 1.0);
            v = brown * 2.0;
        }
        // At a rate of 44100 the default "lowpass" of 22050 is not below half the rate, so the
        // filter is skipped.
        if (lowpass < m.rate / 2.0) v = lp.Run(v);
        // Subtracting a low-passed copy leaves what lies above the cut-off.
        if (highpass > 0) v -= hp.Run(v);
        double t = static_cast<double>(k) / m.rate;
        m.Add(s0 + k, gain * env.At(t, held) * v);
    }
    m.nominalEnd = std::max(m.nominalEnd, start + held);
}

int Semitone(char c) {
    switch (c) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
    }
    return -1;
}

// "C5", "F#4", "Bb3" -> Hz.
double NoteFrequency(const std::string& p) {
    if (p.size() < 2) throw Bad{"\"" + p + "\" is not a note"};
    int s = Semitone(static_cast<char>(std::toupper(static_cast<unsigned char>(p[0]))));
    // Tested before the accidental is applied, because a flat may rightly bring the value to -1:
    // "Cb4" gives 59, the same note as "B3".
    if (s < 0) throw Bad{"\"" + p + "\" is not a note"};
    size_t i = 1;
    if (p[i] == '#') ++s, ++i;
    else if (p[i] == 'b') --s, ++i;
    if (i >= p.size()) throw Bad{"\"" + p + "\" has no octave"};
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(p.substr(i), &used);
        // Rejects trailing characters, as in "C4x". The empty Bad is caught just below and
        // replaced by the full message.
        if (used != p.size() - i) throw Bad{""};
    } catch (...) {
        throw Bad{"\"" + p + "\" has no octave"};
    }
    if (octave < 0 || octave > 9) throw Bad{"\"" + p + "\" is out of range"};
    // "A4" gives 12 * 5 + 9 = 69 and so 440 Hz; "Bb3" gives 12 * 4 + 10 = 58, about 233 Hz.
    int midi = 12 * (octave + 1) + s;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Empty pieces are kept, so a stray "+" as in "C4+" reaches the note or drum check and is
// reported.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    out.push_back(cur);
    return out;
}

// Each drum has a fixed length; the beats written after it only decide when the next token starts.
void Drum(Mix& m, char kind, double at, double gain, uint32_t seed) {
    switch (kind) {
        case 'K': {
            // The decay reaches silence at 0.122 s, before the held time of 0.16 s ends, so the
            // release has nothing left to fade.
            Envelope e{0.002, 0.12, 0.0, 0.05};
            Voice(m, at, 0.16, e, Wave::Sine, 150, 45, true, 0, 0, gain * 1.1);
            break;
        }
        case 'S': {
            Envelope e{0.001, 0.1, 0.0, 0.04};
            Noise(m, at, 0.12, e, "white", 9000, 1200, gain * 0.6, seed);
            Voice(m, at, 0.07, Envelope{0.001, 0.06, 0.0, 0.02}, Wave::Triangle, 200, 170, false, 0, 0, gain * 0.5);
            break;
        }
        case 'H': {
            Envelope e{0.001, 0.035, 0.0, 0.015};
            Noise(m, at, 0.04, e, "white", 20000, 6500, gain * 0.35, seed);
            break;
        }
        case 'C': {
            // Three short bursts start 11 ms apart, and a longer one follows at 33 ms. Each gets
            // its own seed, so the bursts are not copies of one another.
            for (int i = 0; i < 3; ++i)
                Noise(m, at + i * 0.011, 0.02, Envelope{0.001, 0.018, 0.0, 0.01}, "white", 6000, 900, gain * 0.5,
                      seed + i);
            Noise(m, at + 0.033, 0.1, Envelope{0.001, 0.09, 0.0, 0.03}, "white", 5000, 900, gain * 0.4, seed + 7);
            break;
        }
        default: throw Bad{std::string("\"") + kind + "\" is not a drum (K, S, H, C or R)"};
    }
}

// Plays a text of tokens separated by white space. At 120 bpm with the default legato, "C5+E5:2"
// sounds both notes for 0.9 s and the next token starts after 1 s. A lone "|" takes no time, but
// must stand apart from the notes.
void Sequence(Mix& m, const Json& layer, double start, double gain, uint32_t seed) {
    double bpm = Num(layer, "bpm", 120, 20, 1200);
    double beat = 60.0 / bpm;
    bool drums = layer.value("drums", false);
    Wave wave = drums ? Wave::Sine : ReadWave(layer);
    Envelope env = ReadEnvelope(layer, Envelope{0.01, 0.1, 0.7, 0.08});
    double legato = Num(layer, "legato", 0.9, 0.05, 1.0);
    std::string notes = Text(layer, "notes", "");
    double t = start;
    std::string tok;
    auto flush = [&] {
        if (tok.empty() || tok == "|") {
            tok.clear();
            return;
        }
        std::string pitches = tok;
        double beats = 1.0;
        if (auto c = tok.find(':'); c != std::string::npos) {
            pitches = tok.substr(0, c);
            try {
                size_t used = 0;
                beats = std::stod(tok.substr(c + 1), &used);
                // Written as !(beats > 0) so that NaN, which std::stod accepts as text, is refused
                // too.
                if (used != tok.size() - c - 1 || !(beats > 0) || beats > 64) throw Bad{""};
            } catch (...) {
                throw Bad{"\"" + tok + "\" has a bad length in beats"};
            }
        }
        for (auto& p : Split(pitches, '+')) {
            if (p == "R" || p == "r") continue;
            if (drums) {
                if (p.size() != 1) throw Bad{"\"" + p + "\" is not a drum (K, S, H, C or R)"};
                // The start time in milliseconds is mixed into the seed, so repeated hits do not
                // all share the same noise.
                Drum(m, static_cast<char>(std::toupper(static_cast<unsigned char>(p[0]))), t, gain,
                     seed + static_cast<uint32_t>(t * 1000));
            } else {
                double f = NoteFrequency(p);
                Voice(m, t, beats * beat * legato, env, wave, f, f, false, 0, 0, gain);
            }
        }
        t += beats * beat;
        // Voice and Noise check their own length, but rests make no sound, so the running time
        // needs this check as well.
        if (t > kMaxSeconds) throw Bad{"the sequence is longer than " + std::to_string(int(kMaxSeconds)) + " s"};
        tok.clear();
    };
    for (char c : notes) {
        if (std::isspace(static_cast<unsigned char>(c)))
            flush();
        else
            tok.push_back(c);
    }
    // The last token has no white space after it to end it.
    flush();
    // Counts full beats, including closing rests and the legato gap, so a loop wraps on the beat:
    // eight one-beat notes at 120 bpm wrap at 4 s, though the last is let go at 3.95 s.
    m.nominalEnd = std::max(m.nominalEnd, t);
}

void Layer(Mix& m, const Json& layer, int index) {
    if (!layer.is_object()) throw Bad{"a layer must be an object"};
    std::string type = Text(layer, "type", "");
    double start = Num(layer, "start", 0, 0, kMaxSeconds);
    double gain = Num(layer, "gain", type == "sequence" ? 0.5 : 0.8, 0, 4);
    // The default depends on the layer's position, so two noise layers differ without setting a
    // seed. The upper limit still fits in 32 bits.
    uint32_t seed = static_cast<uint32_t>(Num(layer, "seed", 1 + index, 0, 4e9));
    if (type == "tone") {
        double f = Num(layer, "freq", 440, 10, 20000);
        double d = Num(layer, "duration", 0.2, 0, kMaxSeconds);
        double vibRate = 0, vibDepth = 0;
        if (auto v = layer.find("vibrato"); v != layer.end()) {
            if (!v->is_object()) throw Bad{"\"vibrato\" must be an object"};
            vibRate = Num(*v, "rate", 6, 0, 50);
            vibDepth = Num(*v, "depth", 0.02, 0, 1);
        }
        Voice(m, start, d, ReadEnvelope(layer, {}), ReadWave(layer), f, f, false, vibRate, vibDepth, gain);
    } else if (type == "chirp") {
        double f0 = Num(layer, "from", 400, 10, 20000), f1 = Num(layer, "to", 800, 10, 20000);
        double d = Num(layer, "duration", 0.2, 0, kMaxSeconds);
        std::string curve = Text(layer, "curve", "exp");
        if (curve != "exp" && curve != "linear") throw Bad{"\"curve\" must be exp or linear"};
        Voice(m, start, d, ReadEnvelope(layer, {}), ReadWave(layer), f0, f1, curve == "exp", 0, 0, gain);
    } else if (type == "noise") {
        double d = Num(layer, "duration", 0.1, 0, kMaxSeconds);
        std::string color = Text(layer, "color", "white");
        if (color != "white" && color != "pink" && color != "brown") throw Bad{"\"color\" must be white, pink or brown"};
        Noise(m, start, d, ReadEnvelope(layer, {}), color, Num(layer, "lowpass", 22050, 10, 22050),
              Num(layer, "highpass", 0, 0, 20000), gain, seed);
    } else if (type == "sequence") {
        Sequence(m, layer, start, gain, seed);
    } else if (type == "silence") {
        // Adds no samples and only moves the nominal end, which lengthens the sound or loop.
        m.nominalEnd = std::max(m.nominalEnd, start + Num(layer, "duration", 0, 0, kMaxSeconds));
    } else {
        throw Bad{"layer type \"" + type + "\" is not tone, chirp, noise, sequence or silence"};
    }
}

}  // namespace

std::optional<std::vector<float>> SynthesizeRecipe(const Json& recipe, int rate, std::string& error) {
    try {
        if (!recipe.is_object()) throw Bad{"a recipe must be an object"};
        Mix m{rate, {}, 0, 0};
        bool layered = recipe.contains("layers");
        if (auto it = recipe.find("layers"); it != recipe.end()) {
            if (!it->is_array() || it->empty()) throw Bad{"\"layers\" must be a list of layers"};
            for (size_t i = 0; i < it->size(); ++i) {
                try {
                    Layer(m, (*it)[i], static_cast<int>(i));
                } catch (Bad& b) {
                    // Thrown again with the position in front, so the message tells which layer is
                    // at fault.
                    throw Bad{"layers[" + std::to_string(i) + "]: " + b.what};
                }
            }
        } else {
            Layer(m, recipe, 0);
        }
        bool loop = recipe.value("loop", false);
        double gain = layered ? Num(recipe, "gain", 1.0, 0, 4) : 1.0;  // a lone layer uses its own gain
        size_t frames;
        // Only a layered recipe has a total duration; in a lone layer the same key is that layer's
        // own length. A total shorter than the mix cuts a one-shot off, and a longer one pads it
        // with silence.
        if (layered && recipe.contains("duration"))
            frames = static_cast<size_t>(std::llround(Num(recipe, "duration", 0, 0.001, kMaxSeconds) * rate));
        else if (loop)
            frames = static_cast<size_t>(std::llround(m.nominalEnd * rate));
        else
            frames = std::max<size_t>(m.end, static_cast<size_t>(std::llround(m.nominalEnd * rate)));
        // At least one frame, so the result is never empty and the modulo below never divides by
        // zero.
        frames = std::max<size_t>(frames, 1);
        std::vector<double> out(frames, 0.0);
        for (size_t i = 0; i < m.end; ++i) {
            if (i < frames)
                out[i] += m.buf[i];
            else if (loop)
                out[i % frames] += m.buf[i];
        }
        double peak = 0;
        for (double v : out) peak = std::max(peak, std::fabs(v * gain));
        // A peak of 1.96 halves the whole sound; quieter sounds are not raised.
        double norm = peak > 0.98 ? 0.98 / peak : 1.0;  // never clip: scale the whole sound down instead
        std::vector<float> result(frames);
        for (size_t i = 0; i < frames; ++i) result[i] = static_cast<float>(out[i] * gain * norm);
        // A short fade at the edges of one-shot sounds avoids clicks.
        if (!loop) {
            // About 2.5 ms, or 110 frames at 44100, and at most half the sound. The loop below
            // works on the tail, bringing the last frame to 0. Loops are left out, since a fade
            // would be heard at each wrap.
            size_t fade = std::min<size_t>(frames / 2, static_cast<size_t>(rate / 400));
            for (size_t i = 0; i < fade; ++i) result[frames - 1 - i] *= static_cast<float>(i) / fade;
        }
        return result;
    } catch (Bad& b) {
        error = b.what;
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
