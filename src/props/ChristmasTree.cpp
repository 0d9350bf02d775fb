/*
 * Hangs an ornament in a free slot of the tree and starts the particle effects that go with it.
 * The slot is found before anything else happens, so a null object or a full tree returns false
 * and plays nothing.
 */
#include "src/props/ChristmasTree.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(ChristmasTree)

bool ChristmasTree::HoldObject(InteractiveObject* objectToHold) {
    int index = -1;
    if (!objectToHold || !GetFreeIndex(index)) return false;
    SetupObjectToHold(objectToHold, index);
    if (objectToHold->gameObject()->CompareTag(kLightTag)) {
        for (auto* ps : objectToHold->GetComponentsInChildren<engine::ParticleSystem>(true))
            {
                // Switched on before Play, so an ornament may carry its light effect inactive
                // until it is hung. The loop ends after the first system found.
                ps->gameObject()->SetActive(true);
                ps->Play(true);
                break;
            }
    }
    if (treeParticle) {
        treeParticle->transform()->SetPosition(objectToHold->transform()->position());
        treeParticle->Play(true);
    }
    if (starParticle) starParticle->Play(true);
    return true;
}

}  // namespace nookery
