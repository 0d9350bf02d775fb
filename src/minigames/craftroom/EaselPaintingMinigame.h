#pragma once
// The easel-painting minigame of the craft room: a colouring picture on the easel and a row of marker
// pots. A tap on a pot takes its colour; a tap on a region of the picture paints it with a splash. Once
// every region has been painted the picture is done (once: later taps still paint but count nothing):
// the challenge may move on, a chime plays, sparkles burst after 0.5 s and 1 s later a new picture comes.
//   { "type": "EaselPaintingMinigame", "id": "EaselPainting", "roomSceneName": "Craftroom",
//     "paints": ["Minigames/CraftRoom/Marker_Red", ...], "paintSlots": [11510, ...],
//     "paintings": ["Minigames/CraftRoom/Painting_House", ...], "paintingSlot": 11501,
//     "paintParticles": [ eight systems: Green, Navy, Orange, Pink, Purple, Red, SkyBlue, Yellow ], ... }
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {

class PaintTap;

class EaselPaintingMinigame : public Minigame {
    ENGINE_OBJECT(EaselPaintingMinigame, Minigame)
public:
    static constexpr float kBurstDelay = 0.5f;
    static constexpr float kNextPictureDelay = 1.0f;

    std::vector<engine::Ref<PaintTap>> paints;            // pot templates
    std::vector<engine::Ref<engine::Transform>> paintSlots;
    std::vector<engine::Ref<engine::Transform>> paintings;  // picture templates; regions are their children
    engine::Ref<engine::Transform> paintingSlot;
    engine::Ref<engine::ParticleSystem> completeParticle;
    std::vector<engine::Ref<engine::ParticleSystem>> paintParticles;
    std::string audioBankName;
    std::string markerSound, markerSelectedSound, completeSound;
    template <class V>
    void Fields(V& v) {
        v("paints", paints);
        v("paintSlots", paintSlots);
        v("paintings", paintings);
        v("paintingSlot", paintingSlot);
        v("completeParticle", completeParticle);
        v("paintParticles", paintParticles);
        v("audioBankName", audioBankName);
        v("markerSound", markerSound);
        v("markerSelectedSound", markerSelectedSound);
        v("completeSound", completeSound);
    }

    // Run-time state.
    engine::Ref<engine::Transform> paintingInstance;
    engine::Color currentPaintColor{0, 0, 0, 0};  // no colour taken
    std::string colourString;
    bool shownFTU = false;

    void Start() override;
    // A new picture on the easel; the colour taken stays.
    void ResetGame() override;
    void ResetButtonPressed() override;

    // Every slot gets a different pot, in a random order.
    void LayOutPots();
    void OnPaintTap(engine::Color colour, engine::Transform* pot, const std::string& colourWord);
    void OnCanvasTap(PaintTap* region);

    // The splash for a colour word: "Navy" 1, "Orange" 2, "Pink" 3, "Purple" 4, "Red" 5, "SkyBlue" 6,
    // "Yellow" 7; "Green" and any other word 0.
    static int ParticleIndex(const std::string& colourWord);

private:
    bool PictureDone() const;
    void PlaySound(const std::string& sound, const char* field);
    std::string Where() const;
    engine::Routine End();

    engine::RoutineHandle end_;
    bool pictureDone_ = false;  // this picture has been reported
};

}  // namespace nookery
