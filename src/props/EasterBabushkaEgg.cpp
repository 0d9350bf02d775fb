/*
 * Each tap moves the egg one look forward, throws out copies of that step's top and bottom shell
 * templates and raises the force for the next tap. Once the looks run out, the same tap throws the
 * candy and destroys the egg. The step counter and the force are fields, so each tap builds on the
 * one before.
 */
#include "src/props/EasterBabushkaEgg.h"

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(EasterBabushkaEgg)

engine::GameObject* EasterBabushkaEgg::SpawnEggShell(engine::GameObject* templateObject, engine::Vector3 force) {
    if (!templateObject) return nullptr;
    engine::Transform* parent = moveableParentTransform ? moveableParentTransform.get() : transform()->parent();
    engine::GameObject* shell = engine::Instantiate(templateObject, parent, false);
    if (!shell) return nullptr;
    shell->transform()->SetPosition(transform()->position());
    shell->SetActive(true);
    if (auto* body = shell->GetComponentInChildren<engine::Rigidbody>()) body->AddForce({force.x, force.y}, engine::ForceMode::Impulse);
    return shell;
}

void EasterBabushkaEgg::Interact() {
    if (gameObject()->IsPendingDestroy() || states.empty()) return;
    // With three states, taps one and two show states[1] and states[2]. Tap three makes the index
    // 3, which matches no look, so all are hidden and the egg ends.
    ++currentStateIndex;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i]) states[i]->SetActive(static_cast<int>(i) == currentStateIndex);
    auto shell = static_cast<size_t>(currentStateIndex - 1);
    const engine::Vector3 up{0, 1, 0}, left{-1, 0, 0}, right{1, 0, 0};
    if (shell < eggShellTops.size())
        SpawnEggShell(eggShellTops[shell].get(), (up + left) * spawnForce);
    else
        engine::Log::Warning(this, "eggShellTops has no entry {}: no shell top flies off", shell);
    if (shell < eggShellBottoms.size())
        SpawnEggShell(eggShellBottoms[shell].get(), (up + right) * spawnForce);
    else
        engine::Log::Warning(this, "eggShellBottoms has no entry {}: no shell bottom flies off", shell);
    // Raised before the candy launch: from 2 with a step of 1, three taps throw shells at 2, 3 and
    // 4, and the candy at 5.
    spawnForce += addSpawnForce;
    if (currentStateIndex < static_cast<int>(states.size())) return;
    if (moffinCandy) {
        engine::GameObject* candy = SpawnEggShell(moffinCandy.get(), up * spawnForce);
        (void)candy;
    }
    engine::Destroy(gameObject());
}

}  // namespace nookery
