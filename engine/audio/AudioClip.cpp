/*
 * Turns WAV files, Ogg Vorbis files and JSON recipes into samples of one fixed rate and channel
 * count. A clip keeps the function that makes its samples, so they can be dropped and made again
 * later. That function runs either at once or on a worker, whose result enters the clip only when
 * Adopt collects it on a calling thread. Load finds clips by name and shares those still in use,
 * while EngineRead lets a data field hold a name or a whole recipe.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/audio/AudioRecipe.h"
#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Converts any SDL sample format to the clip format.
std::optional<AudioClip::Samples> Convert(const uint8_t* data, size_t len, SDL_AudioFormat fmt, int channels,
                                          int rate, std::string& error) {
    SDL_AudioCVT cvt;
    // Negative is an error, zero means the data already has the right format, and positive means a
    // conversion has to run.
    int r = SDL_BuildAudioCVT(&cvt, fmt, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, AudioClip::kChannels,
                              AudioClip::kRate);
    if (r < 0) {
        error = std::string("unsupported sample format (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the input.
    std::vector<uint8_t> buf(len * static_cast<size_t>(std::max(cvt.len_mult, 1)) + 16);
    std::memcpy(buf.data(), data, len);
    cvt.buf = buf.data();
    cvt.len = static_cast<int>(len);
    if (r > 0 && SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("conversion failed (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    // len_cvt is meaningful only after a conversion has run; otherwise the input length stands.
    size_t outBytes = r > 0 ? static_cast<size_t>(cvt.len_cvt) : len;
    size_t count = outBytes / sizeof(int16_t);
    // Drops an incomplete last frame: with two channels, 7 samples become 6.
    count -= count % AudioClip::kChannels;
    AudioClip::Samples out(count);
    std::memcpy(out.data(), buf.data(), count * sizeof(int16_t));
    return out;
}

// Refers to the bytes without owning them, so the string must outlive the decoder that reads
// through it.
struct MemFile {
    const std::string* bytes;
    size_t pos = 0;
};

// Follows the fread contract that vorbisfile expects: it returns the number of whole items, and
// zero at the end. OggSeek keeps `pos` within the data, so `left` cannot wrap around.
size_t OggRead(void* ptr, size_t size, size_t n, void* src) {
    auto* f = static_cast<MemFile*>(src);
    size_t want = size * n;
    size_t left = f->bytes->size() - f->pos;
    size_t got = std::min(want, left);
    std::memcpy(ptr, f->bytes->data() + f->pos, got);
    f->pos += got;
    return size ? got / size : 0;
}
int OggSeek(void* src, ogg_int64_t off, int whence) {
    auto* f = static_cast<MemFile*>(src);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->pos)
                                                                   : static_cast<ogg_int64_t>(f->bytes->size());
    ogg_int64_t p = base + off;
    // A position outside the data is refused and the old one kept; the very end is allowed, since
    // vorbisfile seeks there to learn the length.
    if (p < 0 || p > static_cast<ogg_int64_t>(f->bytes->size())) return -1;
    f->pos = static_cast<size_t>(p);
    return 0;
}
long OggTell(void* src) { return static_cast<long>(static_cast<MemFile*>(src)->pos); }

// Weak pointers, so the cache does not keep a clip alive after its last user has gone.
std::map<std::string, std::weak_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>> c;
    return c;
}

}  // namespace

std::optional<AudioClip::Samples> DecodeWav(const std::string& bytes, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close the reader itself, on failure too.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    auto out = Convert(buf, len, spec.format, spec.channels, spec.freq, error);
    // The buffer belongs to SDL; Convert has already copied what it needs.
    SDL_FreeWAV(buf);
    return out;
}

std::optional<AudioClip::Samples> DecodeOgg(const std::string& bytes, std::string& error) {
    MemFile mf{&bytes};
    OggVorbis_File vf;
    // There is no close callback, because the bytes belong to the caller and ov_clear only has to
    // free the decoder.
    ov_callbacks cb{OggRead, OggSeek, nullptr, OggTell};
    if (ov_open_callbacks(&mf, &vf, nullptr, 0, cb) != 0) {
        error = "not a readable Ogg Vorbis file";
        return std::nullopt;
    }
    vorbis_info* info = ov_info(&vf, -1);
    int channels = info ? info->channels : 0;
    long rate = info ? info->rate : 0;
    // Checked before Convert narrows these values to SDL's smaller types.
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        ov_clear(&vf);
        error = "unsupported Ogg Vorbis stream";
        return std::nullopt;
    }
    std::vector<uint8_t> pcm;
    char chunk[16384];
    int section = 0;
    for (;;) {
        // Asks for signed 16-bit samples in the machine's own byte order, which is what
        // AUDIO_S16SYS promises Convert below.
        long n = ov_read(&vf, chunk, sizeof chunk, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            // A gap in the data is not fatal: decoding resumes after it.
            if (n == OV_HOLE) continue;
            ov_clear(&vf);
            error = "the Ogg Vorbis stream is damaged";
            return std::nullopt;
        }
        vorbis_info* cur = ov_info(&vf, section);
        if (cur && (cur->channels != channels || cur->rate != rate)) break;  // chained streams: keep the first
        pcm.insert(pcm.end(), chunk, chunk + n);
        // An overlong stream is cut here, not refused; what has been decoded so far becomes the
        // clip.
        if (pcm.size() > size_t(200) * 1024 * 1024) break;
    }
    ov_clear(&vf);
    return Convert(pcm.data(), pcm.size(), AUDIO_S16SYS, channels, static_cast<int>(rate), error);
}

AudioClip::AudioClip(std::string name, Source source, std::string where)
    : name_(std::move(name)), source_(std::move(source)), where_(std::move(where)) {}

// The one place where new samples enter a clip. A failure is logged and leaves the existing
// members as they were.
bool AudioClip::Take(std::optional<Samples> s, const std::string& error) const {
    if (!s) {
        Log::Error(where_ + ": audio clip \"" + name_ + "\": " + error);
        return false;
    }
    // Counted before the move below empties the vector.
    frames_ = static_cast<int>(s->size() / kChannels);
    samples_ = std::make_shared<const Samples>(std::move(*s));
    return true;
}

// Returns true when a worker's result was collected, even a failed one, so callers must look at
// samples_ for success. get() leaves pending_ invalid, so each result is taken only once.
bool AudioClip::Adopt(bool wait) const {
    if (!pending_.valid()) return false;
    // A zero wait just polls, so a caller that must not block goes on at once.
    if (!wait && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Made made = pending_.get();
    Take(std::move(made.samples), made.error);
    return true;
}

// Waits for a worker already under way instead of making the same samples twice.
bool AudioClip::LoadAudioData() {
    // A worker that just failed was logged; trying again at once would fail the same way.
    if (Adopt(true) && !samples_) return false;
    if (samples_) return true;
    if (!source_) return false;
    std::string error;
    auto s = source_(error);
    return Take(std::move(s), error);
}

// An empty value hands the choice back to the automatic rule in backgroundLoading().
void AudioClip::SetBackgroundLoading(std::optional<bool> on) { background_ = on; }

bool AudioClip::backgroundLoading() {
    if (background_) return *background_;
    Application* app = Application::Current();
    // Without an application, or in a headless one, clips load at once on the calling thread.
    return app && !app->options().headless;
}

// True from a started worker means the samples are on their way, not that they will turn out well;
// a failure is logged when the result is collected.
bool AudioClip::LoadAudioDataInBackground() {
    // A finished worker is collected first. If it failed, pending_ is free again and a new attempt
    // starts below.
    Adopt(false);
    if (samples_ || pending_.valid()) return true;
    if (!backgroundLoading()) return LoadAudioData();
    if (!source_) return false;
    StartWorker();
    return true;
}

void AudioClip::StartWorker() {
    // The source is copied into the worker, which touches no member of the clip; samples and error
    // text come back together through the future.
    pending_ = std::async(std::launch::async, [source = source_] {
        Made made;
        made.samples = source(made.error);
        return made;
    });
}

void AudioClip::UnloadAudioData() {
    // Collects a running worker first; otherwise its result could arrive later and bring the
    // samples back.
    Adopt(true);
    samples_.reset();
}

// Loads at once, so a source that fails gives a null pointer and not a silent clip.
std::shared_ptr<AudioClip> AudioClip::FromSource(const std::string& name, Source source, const std::string& where) {
    auto clip = std::make_shared<AudioClip>(name, std::move(source), where);
    if (!clip->LoadAudioData()) return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(const std::string& name, Samples samples) {
    auto shared = std::make_shared<const Samples>(std::move(samples));
    // The source holds on to the original samples and returns a copy each time, so the clip can be
    // unloaded and loaded again.
    return FromSource(name, [shared](std::string&) { return std::optional<Samples>(*shared); }, "code");
}

namespace {

// Samples kept in the asset cache: interleaved 16-bit stereo, little-endian.
std::optional<AudioClip::Samples> CachedSamples(uint64_t key) {
    std::optional<AudioClip::Samples> out;
    AssetCache::Use("audio", key, [&](std::string_view bytes) {
        // A stereo frame takes four bytes. An entry of another length is refused, `out` stays
        // empty, and the recipe is synthesised again.
        if (bytes.size() % 4 != 0) return false;
        AudioClip::Samples& s = out.emplace(bytes.size() / 2);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(s.data(), bytes.data(), bytes.size());
        } else {
            for (size_t i = 0; i < s.size(); ++i)
                s[i] = static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(bytes[2 * i])) |
                                            static_cast<uint16_t>(static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        }
        return true;
    });
    return out;
}

void StoreSamples(uint64_t key, const AudioClip::Samples& samples) {
    std::string bytes(samples.size() * 2, '\0');
    for (size_t i = 0; i < samples.size(); ++i) {
        // Going through the unsigned type makes the byte split the same on any machine: -2 is
        // 0xFFFE and is stored as FE FF.
        auto v = static_cast<uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<char>(v & 0xff);
        bytes[2 * i + 1] = static_cast<char>(v >> 8);
    }
    AssetCache::Write("audio", key, bytes);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromRecipe(const std::string& name, const nlohmann::json& recipe,
                                                 const std::string& where) {
    // The tag changes whenever the synthesiser sounds different.
    uint64_t key = AssetCache::Hash(recipe.dump(), AssetCache::Hash("audio-v1 " + std::to_string(kRate)));
    auto source = [recipe, key](std::string& error) -> std::optional<Samples> {
        AssetCache::Timing timing;
        if (auto cached = CachedSamples(key)) return cached;
        auto mono = SynthesizeRecipe(recipe, kRate, error);
        if (!mono) return std::nullopt;
        Samples out(mono->size() * kChannels);
        for (size_t i = 0; i < mono->size(); ++i) {
            // Clamped first, because a louder value would overflow 16 bits. 1.0 becomes 32767, 0.5
            // becomes 16384 and -1.0 becomes -32767; both channels get the same value.
            auto v = static_cast<int16_t>(std::lround(std::clamp((*mono)[i], -1.0f, 1.0f) * 32767.0f));
            out[2 * i] = out[2 * i + 1] = v;
        }
        StoreSamples(key, out);
        return out;
    };
    // Only looping recipes may go to the worker; the type checks keep a malformed "loop" field
    // from throwing.
    bool tune = recipe.is_object() && recipe.contains("loop") && recipe["loop"].is_boolean() && recipe["loop"].get<bool>();
    if (!tune || !backgroundLoading()) return FromSource(name, std::move(source), where);
    // A kept tune is read on the worker too: its megabytes would hold up the room that names it. One not
    // kept is checked now at a low rate (the fields are the same at any rate), so a bad tune still gives
    // no clip; a kept one was made from this very recipe.
    std::string kept = AssetCache::EntryPath("audio", key);
    std::error_code ec;
    // With the error code, a file system failure counts as "not kept" instead of throwing.
    if (kept.empty() || !std::filesystem::exists(kept, ec)) {
        std::string error;
        // The samples of this trial are thrown away; only whether it succeeds matters.
        if (!SynthesizeRecipe(recipe, 1000, error)) {
            Log::Error(where + ": audio clip \"" + name + "\": " + error);
            return nullptr;
        }
    }
    return InBackground(name, std::move(source), where);
}

// Gives a clip even if its source later fails, because the outcome is not known yet. That is why
// FromRecipe tests a new tune before it comes here.
std::shared_ptr<AudioClip> AudioClip::InBackground(const std::string& name, Source source, const std::string& where) {
    auto clip = std::make_shared<AudioClip>(name, std::move(source), where);
    if (clip->source_) clip->StartWorker();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& name, std::string bytes, const std::string& where) {
    // The encoded bytes stay with the source, so unloading and reloading the clip needs no file
    // access.
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    return FromSource(
        name,
        [shared](std::string& error) -> std::optional<Samples> {
            // The content decides, not the file extension: Ogg pages begin with "OggS", and
            // everything else is tried as WAV.
            if (shared->rfind("OggS", 0) == 0) return DecodeOgg(*shared, error);
            return DecodeWav(*shared, error);
        },
        where);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name, const std::string& where) {
    static std::mutex m;
    // Held through the whole load, so two threads asking for the same name get one clip and do not
    // decode it twice.
    std::lock_guard lock(m);
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end())
        if (auto c = it->second.lock()) return c;
    std::shared_ptr<AudioClip> clip;
    // A .wav comes before an .ogg, and both before a .json. The first file that exists decides,
    // even if it cannot be decoded.
    for (const char* ext : {".wav", ".ogg"}) {
        std::string rel = "audio/" + name + ext;
        if (!Resources::Exists(rel)) continue;
        auto bytes = Resources::ReadText(rel);
        if (bytes) clip = Decode(name, std::move(*bytes), Resources::FullPath(rel));
        cache[name] = clip;
        return clip;
    }
    std::string rel = "audio/" + name + ".json";
    if (Resources::Exists(rel)) {
        if (auto doc = Resources::ReadJson(rel)) clip = FromRecipe(name, *doc, Resources::FullPath(rel));
    } else {
        Log::Error((where.empty() ? std::string() : where + ": ") + "no audio clip \"" + name + "\" (" +
                   Resources::FullPath("audio/" + name) + ".wav, .ogg or .json)");
    }
    // A failed load stores an empty pointer, which never locks, so the next request tries the
    // files again.
    cache[name] = clip;
    return clip;
}

bool EngineRead(const nlohmann::json& j, std::shared_ptr<AudioClip>& clip, ReadContext& ctx) {
    // Null is a valid value that means no clip.
    if (j.is_null()) {
        clip.reset();
        return true;
    }
    if (j.is_string()) {
        clip = AudioClip::Load(j.get<std::string>(), ctx.Where());
        // Only counted here, since loading has already logged the reason.
        if (!clip) ++ctx.errorCount;
        return static_cast<bool>(clip);
    }
    if (j.is_object()) {
        std::string name = ctx.object;
        // A recipe without a name is called after its place in the data: object "Door" with path
        // "sounds", "[0]" gives "Door.sounds[0]".
        for (auto& p : ctx.path) name += (p[0] == '[' ? "" : ".") + p;
        if (j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
        // Recipes written in place bypass the name cache, so each field gets a clip of its own,
        // though equal recipes share one asset cache key.
        clip = AudioClip::FromRecipe(name, j, ctx.Where());
        if (!clip) ++ctx.errorCount;
        return static_cast<bool>(clip);
    }
    ctx.Error("expected a clip name or a recipe, got " + JsonTypeName(j));
    return false;
}

}  // namespace engine
