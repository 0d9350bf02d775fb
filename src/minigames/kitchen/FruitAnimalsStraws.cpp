/*
 * Turns a press on the box into a drag of a newly made straw, and the box's release into its drop.
 * strawInstance links the two and blocks another straw until it reads empty.
 */
#include "src/minigames/kitchen/FruitAnimalsStraws.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/minigames/framework/ObjectMovement.h"

namespace nookery {
ENGINE_REGISTER(FruitAnimalsStraws)

void FruitAnimalsStraws::OnPointerDown(engine::ui::PointerEventData& eventData) {
    if (strawInstance || !strawPrefab) return;
    // Beside the box rather than in it: hiding the box must not freeze a straw still falling.
    strawInstance = engine::Instantiate(strawPrefab.get(), transform()->position(), engine::Quaternion::identity(),
                                        transform()->parent());
    strawInstance->gameObject()->SetActive(true);
    if (!pullSound.empty()) Quillforge::QFAudioManager::Play(pullSound, audioBankName, false, 1.0f, 0.1f);
    // The press landed on the box, so the new straw gets it passed on here; otherwise its drag
    // would not begin.
    strawInstance->OnPointerDown(eventData);
}

void FruitAnimalsStraws::OnPointerUp(engine::ui::PointerEventData&) {
    if (auto* mover = ObjectMovement::IfAvailable()) mover->SetHeldObject(nullptr);
    if (strawInstance) strawInstance->DropStraw();
}

}  // namespace nookery
