#pragma once
// One kind of seed: how the seed looks, the plant it grows into and the particles it grows with.
#include "engine/art/Sprite.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"

namespace nookery {

struct PlantSeedParam {
    engine::Sprite* seedSprite = nullptr;
    engine::Sprite* plantSprite = nullptr;
    engine::Ref<engine::ParticleSystem> particle;  // may be none
    template <class V>
    void Fields(V& v) {
        v("seedSprite", seedSprite);
        v("plantSprite", plantSprite);
        v("particle", particle);
    }
    bool operator==(const PlantSeedParam& o) const {
        return seedSprite == o.seedSprite && plantSprite == o.plantSprite && particle.get() == o.particle.get();
    }
};

}  // namespace nookery
