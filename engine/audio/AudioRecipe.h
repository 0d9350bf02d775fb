#pragma once
// Sounds synthesised from a JSON recipe when a clip loads, so the game has sound without sample files.
//
// A recipe is one layer or { "gain": 1, "loop": false, "duration": s, "layers": [ ... ] }. Layers mix
// together; each has "start" (s), "gain" and an "envelope" {attack, decay, sustain (level), release} in s.
//   { "type": "tone",  "wave": "sine|triangle|square|saw", "freq": 440, "duration": 0.2,
//     "vibrato": { "rate": 6, "depth": 0.02 } }
//   { "type": "chirp", "wave": "sine", "from": 900, "to": 300, "duration": 0.12, "curve": "exp|linear" }
//   { "type": "noise", "color": "white|pink|brown", "duration": 0.05, "lowpass": 4000, "highpass": 200 }
//   { "type": "sequence", "bpm": 120, "wave": "triangle", "notes": "C5 E5:0.5 G5:0.5 | C5+E5:2 R",
//     "legato": 0.9 }             notes: pitch[+pitch...][:beats], R is a rest, | is ignored
//   { "type": "sequence", "bpm": 120, "drums": true, "notes": "K H S H K:0.5 K:0.5 S H" }
//                                  drums: K kick, S snare, H hat, C clap, R rest
// The clip lasts "duration" when given, else until the last layer's sound ends. A "loop" recipe ends at
// the last layer's nominal end (whole beats for sequences) and folds ringing tails back to its start, so
// it repeats without a seam.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Mono samples in [-1, 1] at `rate`; nullopt with `error` naming the bad field.
std::optional<std::vector<float>> SynthesizeRecipe(const nlohmann::json& recipe, int rate, std::string& error);

}  // namespace engine
