/*
 * Recolours a build-a-kitty part when a held crayon touches it, together with the same part in the
 * figure's other versions. PartVersions finds those by the object names on the way down from the
 * figure, so the versions must keep matching names and nesting.
 */
#include "src/props/BAKCrayonMoveableObject.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFExtensions.h"
#include "src/props/HolderVersions.h"

namespace nookery {
ENGINE_REGISTER(BAKCrayonMoveableObject)

namespace {
// The path of names from `root` down to `t`.
std::vector<std::string> PathFrom(engine::Transform* root, engine::Transform* t) {
    std::vector<std::string> names;
    for (; t && t != root; t = t->parent()) names.push_back(t->gameObject()->name);
    std::reverse(names.begin(), names.end());
    return names;
}

// Takes the first child with each name; a missing name ends in null, and an empty path gives the
// root itself.
engine::Transform* Follow(engine::Transform* root, const std::vector<std::string>& names) {
    engine::Transform* t = root;
    for (auto& n : names) {
        engine::Transform* next = nullptr;
        for (int i = 0; t && i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->name == n) {
                next = t->GetChild(i);
                break;
            }
        t = next;
    }
    return t;
}
}  // namespace

std::vector<BuildAKittyColorablePart*> BAKCrayonMoveableObject::PartVersions(BuildAKittyColorablePart* part) {
    // The touched part comes first, and stands alone when it has no figure above it.
    std::vector<BuildAKittyColorablePart*> out{part};
    auto* figure = part->GetComponentInParent<InteractiveObject>();
    if (!figure) return out;
    auto path = PathFrom(figure->transform(), part->transform());
    for (InteractiveObject* v : holders::VersionsOf(figure)) {
        if (v == figure) continue;
        if (engine::Transform* t = Follow(v->transform(), path))
            if (auto* p = t->gameObject()->GetComponent<BuildAKittyColorablePart>()) out.push_back(p);
    }
    return out;
}

void BAKCrayonMoveableObject::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(kColourableTag)) return;
    InputHandler* input = InputHandler::IfAvailable();
    if (!input || input->HeldObject() != this) return;
    auto* part = other->gameObject()->GetComponent<BuildAKittyColorablePart>();
    if (!part) return;
    bool changed = false;
    // The call stands before the || so that one change does not short-circuit the recolouring of
    // the remaining parts; a single sound then covers them all.
    for (auto* p : PartVersions(part)) changed = p->ChangePartToColor(crayonColour) || changed;
    if (changed && !clipSounds.empty())
        Quillforge::QFAudioManager::Play(Quillforge::QFExtensions::RandomItem(clipSounds), audioBank);
}

}  // namespace nookery
