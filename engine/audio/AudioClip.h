#pragma once
// A sound: 16-bit stereo samples at 44.1 kHz, decoded from WAV or OGG or synthesised from a recipe
// (see AudioRecipe.h) when loaded. Clips are shared: banks and sources hold them by shared_ptr, and the
// samples themselves are shared with the output device's thread, so unloading never pulls data away from
// a sound that is playing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ReadContext;

class AudioClip {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    using Samples = std::vector<int16_t>;  // interleaved left, right
    using Source = std::function<std::optional<Samples>(std::string& error)>;

    // A clip by name from assets/audio/: <name>.wav, <name>.ogg or <name>.json (a recipe). Loaded once
    // while anyone holds it; null and one log line when there is no such clip or it does not decode.
    // `where` names the file that asked, for that line.
    static std::shared_ptr<AudioClip> Load(const std::string& name, const std::string& where = "");
    // A clip synthesised from a recipe; `where` names the file and field for the log line on failure.
    static std::shared_ptr<AudioClip> FromRecipe(const std::string& name, const nlohmann::json& recipe,
                                                 const std::string& where);
    // A clip decoded from WAV or OGG bytes (told apart by their header).
    static std::shared_ptr<AudioClip> Decode(const std::string& name, std::string bytes, const std::string& where);
    // A clip from samples made by code (interleaved stereo at kRate).
    static std::shared_ptr<AudioClip> FromSamples(const std::string& name, Samples samples);
    // A clip that makes its samples with `source` whenever they are loaded.
    static std::shared_ptr<AudioClip> FromSource(const std::string& name, Source source, const std::string& where);

    const std::string& name() const { return name_; }
    int frames() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / kRate; }
    bool loaded() const { return static_cast<bool>(samples_); }
    // The samples, or null while unloaded.
    std::shared_ptr<const Samples> samples() const { return samples_; }
    // Unloading drops the samples (the clip keeps its length); loading makes them again.
    void UnloadAudioData();
    bool LoadAudioData();

    AudioClip(std::string name, Source source, std::string where);

private:
    std::string name_;
    Source source_;
    std::string where_;
    std::shared_ptr<const Samples> samples_;
    int frames_ = 0;
};

// Decoders, exposed for tests: WAV (any PCM or float format SDL reads) and Ogg Vorbis, converted to the
// clip format. nullopt with `error` set when the bytes are not such a file.
std::optional<AudioClip::Samples> DecodeWav(const std::string& bytes, std::string& error);
std::optional<AudioClip::Samples> DecodeOgg(const std::string& bytes, std::string& error);

// A clip field in a file: a clip name (assets/audio/<name>.*), an inline recipe object, or null.
bool EngineRead(const nlohmann::json& j, std::shared_ptr<AudioClip>& clip, ReadContext& ctx);

}  // namespace engine
