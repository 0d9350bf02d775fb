/*
 * Finds audio banks by name, picks clips from their groups and frees the samples they hold.
 */
#include "src/core/QFAudioBank.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "src/core/QFExtensions.h"

namespace Quillforge {

ENGINE_REGISTER(QFAudioBank)

void QFAudioBank::AudioGroup::RemoveClip(const AudioGroupClip* entry) {
    for (size_t i = clips.size(); i-- > 0;)
        if (&clips[i] == entry) {
            // Matched by address, so an equal copy removes nothing, and pointers to later entries
            // go stale.
            clips.erase(clips.begin() + static_cast<long>(i));
            return;
        }
}

QFAudioBank* QFAudioBank::LoadBank(const std::string& name) {
    if (name.empty()) return nullptr;
    return engine::Resources::Load<QFAudioBank>(kFolder + name);
}

const QFAudioBank::AudioGroupClip* QFAudioBank::GetRandomClip(const std::string& groupName) const {
    // The first group with the name decides: if it is empty the result is null, even when a later
    // group shares the name.
    for (auto& g : groups)
        if (g.name == groupName) return g.clips.empty() ? nullptr : &QFExtensions::RandomItem(g.clips);
    return nullptr;
}

void QFAudioBank::UnloadBank() {
    for (auto& g : groups)
        for (auto& c : g.clips)
            if (c.clip) c.clip->UnloadAudioData();
}

}  // namespace Quillforge
