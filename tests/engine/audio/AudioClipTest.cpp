/*
 * Checks how clips are made from JSON recipes, WAV bytes built in memory and an Ogg file on disk,
 * and how mixer groups combine. Clips are judged by length, zero crossings and peak level instead
 * of stored reference samples, so small changes in synthesis or resampling pass. Bad input has to
 * give no clip and a counted number of logged errors. Tests that play sources, read clip fields or
 * load mixers create a Game first; the recipe and decoding tests run without one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AudioTestUtil.h"
#include "engine/audio/AudioRecipe.h"
#include "engine/base/Log.h"
#include "engine/testing/Game.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

// Zero crossings per second of the left channel: twice the frequency of a pure tone.
double Frequency(const AudioClip::Samples& s, size_t from, size_t to) {
    int crossings = 0;
    // The bounds are frame indexes, and samples are interleaved in stereo, so 2 * i picks the left
    // value of frame i.
    for (size_t i = from + 1; i < to; ++i)
        if ((s[2 * (i - 1)] < 0) != (s[2 * i] < 0)) ++crossings;
    // A cycle crosses zero twice, hence the halving: 110 crossings in 0.125 s give 55 / 0.125 =
    // 440 Hz. The range must not be empty, as its length is the divisor.
    return crossings / 2.0 / (static_cast<double>(to - from) / AudioClip::kRate);
}

// Builds a 16-bit PCM WAV in memory. The numbers are copied in host byte order, so the header is
// valid only on a little-endian machine, and pcm must already be interleaved when there are
// several channels.
std::string Wav(int rate, int channels, const std::vector<int16_t>& pcm) {
    auto u32 = [](std::string& o, uint32_t v) { o.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::string& o, uint16_t v) { o.append(reinterpret_cast<const char*>(&v), 2); };
    std::string o = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 11025 mono samples are 22050 bytes of data,
    // so 22086 is written.
    u32(o, 36 + static_cast<uint32_t>(pcm.size() * 2));
    o += "WAVEfmt ";
    u32(o, 16);
    u16(o, 1);
    u16(o, static_cast<uint16_t>(channels));
    u32(o, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 22050 Hz mono gives 44100 and 2.
    u32(o, static_cast<uint32_t>(rate * channels * 2));
    u16(o, static_cast<uint16_t>(channels * 2));
    u16(o, 16);
    o += "data";
    u32(o, static_cast<uint32_t>(pcm.size() * 2));
    o.append(reinterpret_cast<const char*>(pcm.data()), pcm.size() * 2);
    return o;
}

// Finds the file beside this source through __FILE__, so the source tree must be present at run
// time. A file that cannot be opened yields an empty string, and the failure then shows up where
// the caller decodes it.
std::string Fixture(const char* name) {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "data" / name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Target for ReadValue, which gets at the members through Fields; the strings there are the JSON
// keys.
struct ClipHolder {
    std::shared_ptr<AudioClip> a, b, c;
    template <class V>
    void Fields(V& v) {
        v("a", a);
        v("b", b);
        v("c", c);
    }
};

}  // namespace

TEST(AudioRecipe, LayersGiveTheirLengthsAndPitches) {
    struct Case {
        const char* name;
        const char* recipe;
        double seconds;  // clip length
        double hz;       // measured over the middle of the clip, 0 to skip
    };
    // Lengths follow from the recipes. The tail case is 0.5 + 0.25 s of release; the beat loop is
    // 1 + 1 + 2 + 4 = 8 beats of 0.5 s, rests included; the drum loop is 4 beats of 0.6 s; the
    // started layer ends at 0.3 + 0.2 s.
    const std::vector<Case> cases = {
        {"tone", R"({"type":"tone","freq":440,"duration":0.5,"envelope":{"release":0}})", 0.5, 440},
        {"tone tail", R"({"type":"tone","freq":220,"duration":0.5,"envelope":{"release":0.25}})", 0.75, 220},
        {"square", R"({"type":"tone","wave":"square","freq":330,"duration":0.4,"envelope":{"release":0}})", 0.4, 330},
        {"explicit duration", R"({"duration":1.25,"layers":[{"type":"noise","duration":0.1}]})", 1.25, 0},
        {"loop of beats", R"({"loop":true,"layers":[{"type":"sequence","bpm":120,"notes":"C5 E5 G5:2 | R:4"}]})", 4.0,
         0},
        {"drum loop", R"({"loop":true,"layers":[{"type":"sequence","bpm":100,"drums":true,"notes":"K H S H"}]})", 2.4, 0},
        {"started layer", R"({"layers":[{"type":"silence","duration":0.1},{"type":"chirp","start":0.3,"from":300,
          "to":900,"duration":0.2,"envelope":{"release":0}}]})", 0.5, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::FromRecipe(c.name, Json::parse(c.recipe), "test");
        ASSERT_TRUE(clip);
        // A length can only be a whole number of frames, so one frame of difference is allowed.
        EXPECT_NEAR(clip->length(), c.seconds, 1.0 / AudioClip::kRate + 1e-6);
        if (c.hz > 0) {
            size_t n = static_cast<size_t>(clip->frames());
            // The second quarter of the clip stays clear of the attack and of the release: for the
            // 0.75 s tail case it spans 0.1875 to 0.375 s, while the release starts at 0.5 s.
            EXPECT_NEAR(Frequency(*clip->samples(), n / 4, n / 2), c.hz, c.hz * 0.02);
        }
        int16_t peak = 0;
        for (int16_t v : *clip->samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
        EXPECT_GT(peak, 1000) << "audible";
    }
}

TEST(AudioRecipe, ABadRecipeNamesTheFieldAndGivesNoClip) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"type":"tone","freq":"high"})", "\"freq\" must be a number"},
        {R"({"type":"tone","freq":-5})", "\"freq\""},
        {R"({"type":"wobble"})", "layer type \"wobble\""},
        {R"({"layers":[{"type":"tone"},{"type":"sequence","notes":"C5 X9"}]})", "layers[1]: \"X9\" is not a note"},
        {R"({"type":"sequence","drums":true,"notes":"K Q"})", "\"Q\" is not a drum"},
        {R"({"type":"tone","duration":100000})", "out of range"},
        {R"([1,2])", "a recipe must be an object"},
    };
    for (auto& [recipe, message] : cases) {
        SCOPED_TRACE(recipe);
        std::string error;
        EXPECT_FALSE(SynthesizeRecipe(Json::parse(recipe), AudioClip::kRate, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
        // Capturing starts after the direct call, so the single error counted below comes from
        // FromRecipe alone.
        LogCapture log;
        EXPECT_FALSE(AudioClip::FromRecipe("bad", Json::parse(recipe), "bank.json"));
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("bank.json"));
    }
}

TEST(AudioClip, WavAndOggDecodeToTheClipFormat) {
    std::vector<int16_t> mono(11025);  // 0.5 s at 22.05 kHz
    // 441 Hz at 22050 Hz is exactly 50 samples a cycle.
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 441 * static_cast<double>(i) / 22050));
    auto wav = AudioClip::Decode("wav", Wav(22050, 1, mono), "test.wav");
    ASSERT_TRUE(wav);
    EXPECT_NEAR(wav->length(), 0.5, 0.002);
    auto& s = *wav->samples();
    // The window is in frames of the decoded clip, not of the 22.05 kHz input, which has only
    // 11025 of them.
    EXPECT_NEAR(Frequency(s, 4000, 18000), 441, 5);
    EXPECT_EQ(s[2 * 5000], s[2 * 5000 + 1]);  // mono goes to both sides

    auto ogg = AudioClip::Decode("ogg", Fixture("tone440.ogg"), "tone440.ogg");
    ASSERT_TRUE(ogg);
    EXPECT_NEAR(ogg->length(), 0.5, 0.01);
    EXPECT_NEAR(Frequency(*ogg->samples(), 4000, 18000), 440, 5);

    for (std::string bad : {std::string("RIFF garbage"), std::string("OggS") + std::string(200, 'x'), std::string()}) {
        LogCapture log;
        EXPECT_FALSE(AudioClip::Decode("bad", bad, "bad.file"));
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    }
}

TEST(AudioClip, UnloadingKeepsTheLengthAndPlayingReloads) {
    engine::testing::Game game;
    auto clip = AudioClip::FromRecipe("blip", Json::parse(R"({"type":"tone","duration":0.3,"envelope":{"release":0}})"),
                                      "test");
    // A second owner of the sample buffer, standing in for a player that is still using it during
    // the unload.
    auto held = clip->samples();
    clip->UnloadAudioData();
    EXPECT_FALSE(clip->loaded());
    EXPECT_NEAR(clip->length(), 0.3, 1e-4);
    EXPECT_EQ(held->size(), static_cast<size_t>(clip->frames()) * 2);  // data shared with a player stays valid
    auto* src = GameObject::Create("S")->AddComponent<AudioSource>();
    src->SetClip(clip);
    src->Play();
    EXPECT_TRUE(clip->loaded());
    EXPECT_TRUE(src->isPlaying());
}

TEST(AudioClip, ClipFieldsReadNamesAndInlineRecipes) {
    engine::testing::Game game;
    ClipHolder h;
    LogCapture log;
    ReadContext ctx;
    ctx.file = "holder.json";
    ctx.object = "Holder";
    ReadValue(Json::parse(R"({"a": {"name": "Ping", "type": "tone"}, "b": "NoSuchClip", "c": null})"), h, ctx);
    ASSERT_TRUE(h.a);
    EXPECT_EQ(h.a->name(), "Ping");
    EXPECT_FALSE(h.b);
    EXPECT_FALSE(h.c);
    // The one error belongs to "b", whose name matches no clip; the null in "c" leaves an empty
    // pointer without a report.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("holder.json"));
    EXPECT_TRUE(log.Contains("NoSuchClip"));
}

TEST(AudioMixer, GroupsChainAndParametersAreCheckedAndClamped) {
    engine::testing::Game game;
    AudioMixer* m = audiotest::MakeMixer();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->FindMatchingGroups("Music").size(), 1u);
    EXPECT_EQ(m->FindMatchingGroups("Master/SoundEffects")[0]->name, "SoundEffects");
    EXPECT_TRUE(m->FindMatchingGroups("Effects").empty());  // whole names only
    AudioMixerGroup* ui = m->FindGroup("UI");
    EXPECT_EQ(ui->path(), "Master/SoundEffects/UI");
    m->SetFloat("MasterVolume", -6.0206f);
    m->SetFloat("SfxVolume", -6.0206f);
    // -6.0206 dB is a factor of 0.5. UI sits below both changed groups and gets 0.5 * 0.5, while
    // Music is only below Master.
    EXPECT_NEAR(ui->EffectiveGain(), 0.25f, 1e-4);
    EXPECT_NEAR(m->FindGroup("Music")->EffectiveGain(), 0.5f, 1e-4);
    m->SetFloat("MasterVolume", -300.0f);
    float v = 0;
    ASSERT_TRUE(m->GetFloat("MasterVolume", v));
    EXPECT_EQ(v, -80.0f);
    // The bottom of the range counts as full silence: -80 dB taken literally would still be a gain
    // of 0.0001.
    EXPECT_EQ(ui->EffectiveGain(), 0.0f);
    EXPECT_TRUE(m->ClearFloat("MasterVolume"));
    m->GetFloat("MasterVolume", v);
    EXPECT_EQ(v, 0.0f);
    LogCapture log;
    EXPECT_FALSE(m->SetFloat("Nope", 1));
    EXPECT_FALSE(m->GetFloat("Nope", v));
    // Both calls fail, yet only one error is expected between them.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);

    // A broken file: a loop of parents and a parameter without a group are reported, nothing crashes.
    LogCapture log2;
    auto* bad = dynamic_cast<AudioMixer*>(Resources::LoadAssetFromText("Test/Bad", R"({"type":"AudioMixer",
      "groups":[{"name":"A","parent":"B"},{"name":"B","parent":"A"},{"name":"A"},{"name":""}],
      "exposed":[{"name":"X","group":"Z"}]})"));
    ASSERT_TRUE(bad);
    // The text holds four mistakes: the parent loop, a second "A", an empty name and the unknown
    // group "Z".
    EXPECT_EQ(log2.CountLevel(LogLevel::Error), 4);
    EXPECT_NE(bad->FindGroup("A")->EffectiveGain(), 0.0f);
}
