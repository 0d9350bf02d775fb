#pragma once
// A sound: 16-bit stereo samples at 44.1 kHz, decoded from WAV or OGG or synthesised from a recipe
// (see AudioRecipe.h) when loaded. Clips are shared: banks and sources hold them by shared_ptr, and the
// samples themselves are shared with the output device's thread, so unloading never pulls data away from
// a sound that is playing.
#include <cstdint>
#include <functional>
#include <future>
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
    // The samples are kept in the asset cache by the recipe's hash. A looping recipe (a tune) is made on
    // a worker thread: the clip comes back at once, checked but not yet loaded, and loads when ready.
    static std::shared_ptr<AudioClip> FromRecipe(const std::string& name, const nlohmann::json& recipe,
                                                 const std::string& where);
    // A clip decoded from WAV or OGG bytes (told apart by their header).
    static std::shared_ptr<AudioClip> Decode(const std::string& name, std::string bytes, const std::string& where);
    // A clip from samples made by code (interleaved stereo at kRate).
    static std::shared_ptr<AudioClip> FromSamples(const std::string& name, Samples samples);
    // A clip that makes its samples with `source` whenever they are loaded.
    static std::shared_ptr<AudioClip> FromSource(const std::string& name, Source source, const std::string& where);
    // Whether tunes and LoadAudioDataInBackground use a worker thread: by default only on a real clock (a
    // simulated clock, as in tests and headless runs, loads at once so frames stay reproducible).
    static void SetBackgroundLoading(std::optional<bool> on);
    static bool backgroundLoading();
    // The same, the first samples made on a worker thread started now (whatever the setting).
    static std::shared_ptr<AudioClip> InBackground(const std::string& name, Source source, const std::string& where);

    const std::string& name() const { return name_; }
    // The length waits for samples still being made.
    int frames() const {
        Adopt(true);
        return frames_;
    }
    float length() const { return static_cast<float>(frames()) / kRate; }
    // False while the samples are still being made on a worker; never waits.
    bool loaded() const {
        Adopt(false);
        return static_cast<bool>(samples_);
    }
    // True while a worker is making the samples.
    bool loading() const {
        Adopt(false);
        return pending_.valid();
    }
    // The samples, or null while unloaded (or still being made).
    std::shared_ptr<const Samples> samples() const {
        Adopt(false);
        return samples_;
    }
    // Unloading drops the samples (the clip keeps its length); loading makes them again, waiting for a
    // worker still making them.
    void UnloadAudioData();
    bool LoadAudioData();
    // Starts making the samples on a worker thread unless they are loaded or being made (loads them at
    // once when background loading is off); false when the clip has nothing to make them from.
    bool LoadAudioDataInBackground();

    AudioClip(std::string name, Source source, std::string where);

private:
    struct Made {
        std::optional<Samples> samples;
        std::string error;
    };
    // Takes the worker's result once it is there (or waits for it); true when it took one.
    bool Adopt(bool wait) const;
    void StartWorker();
    static inline std::optional<bool> background_;
    bool Take(std::optional<Samples> s, const std::string& error) const;

    std::string name_;
    Source source_;
    std::string where_;
    mutable std::shared_ptr<const Samples> samples_;
    mutable int frames_ = 0;
    mutable std::future<Made> pending_;
};

// Decoders, exposed for tests: WAV (any PCM or float format SDL reads) and Ogg Vorbis, converted to the
// clip format. nullopt with `error` set when the bytes are not such a file.
std::optional<AudioClip::Samples> DecodeWav(const std::string& bytes, std::string& error);
std::optional<AudioClip::Samples> DecodeOgg(const std::string& bytes, std::string& error);

// A clip field in a file: a clip name (assets/audio/<name>.*), an inline recipe object, or null.
bool EngineRead(const nlohmann::json& j, std::shared_ptr<AudioClip>& clip, ReadContext& ctx);

}  // namespace engine
