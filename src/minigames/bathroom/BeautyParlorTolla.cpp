/*
 * Dresses Tolla with the items dropped on her and deals new items to the trays. Two rigs show her
 * from the back and the front, and an item changes either their slots or separate scene objects
 * laid over them. Each item type has a pool: a used item goes back into its pool and another of
 * the same type comes out, preferably one the current challenge asks for. A drop also advances the
 * challenge, plays the item's particle and triggers an admiring animation.
 */
#include "src/minigames/bathroom/BeautyParlorTolla.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFExtensions.h"
#include "src/core/QFLog.h"
#include "src/minigames/bathroom/BeautyParlorBeautyItem.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/minigames/framework/Minigame.h"
#include "src/minigames/framework/ObjectMovement.h"

namespace nookery {
ENGINE_REGISTER(BeautyParlorTolla)

using Quillforge::QFAudioManager;
using Quillforge::QFLog;

namespace {

// Slot names as the rigs know them; SetSlot passes them on unchanged.
constexpr const char* kHairBack = "Hair_Back";
constexpr const char* kHair = "Hair";
constexpr const char* kFringe = "Hair_fringe";
constexpr const char* kHatBehindFringe = "Hat_behindFringe";

// The last "_"-separated part of a name (the whole name when it has none).
std::string LastPart(const std::string& name) {
    size_t cut = name.rfind('_');
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

// A null sprite gives an empty name, so callers that match names also test the sprite itself.
std::string SpriteName(const engine::Sprite* sprite) { return sprite ? sprite->name() : std::string(); }

}  // namespace

// Prefixes log messages with "scene/object", so that an error can be traced to its set-up.
std::string BeautyParlorTolla::Where() const { return gameObject()->scene().name() + "/" + gameObject()->name; }

void BeautyParlorTolla::Start() {
    if (!TollaSpineRingGirlHair || !TollaSpineNormal)
        QFLog::LogError(Where() + ": TollaSpineRingGirlHair and TollaSpineNormal must both name a rig; "
                                  "the missing view stays as it is");
    // Only the back view gets its shirt set here. With that rig missing, SetSlot does nothing.
    SetSlot(TollaSpineRingGirlHair.get(), kShirtSlot, kShirtBack);
}

// An empty attachment is passed to the rig as no value, which clears the slot. A missing rig is
// skipped silently, so callers need not test for it.
void BeautyParlorTolla::SetSlot(engine::Skeleton* rig, const char* slot, const std::string& attachment) {
    if (!rig) return;
    std::optional<std::string> shown;
    if (!attachment.empty()) shown = attachment;
    // The rig logs what it lacks; say which scene asked, and leave the slot as it was.
    if (!rig->SetAttachment(slot, shown))
        QFLog::LogError(Where() + ": rig \"" + rig->gameObject()->name + "\" cannot show \"" + attachment +
                        "\" in slot \"" + slot + "\"; it keeps what it shows");
}

// Puts the item on both views. The particle is not played here; UseItemOnTolla does that itself,
// at the drop point. The tray's Start passes playSound as false to dress her silently.
void BeautyParlorTolla::SetAttachment(const Item& item, const std::string& forward, const std::string& secondForward,
                                      const std::string& backward, engine::ParticleSystem* particle, bool playSound) {
    (void)particle;
    engine::Skeleton* back = TollaSpineRingGirlHair.get();
    engine::Skeleton* front = TollaSpineNormal.get();
    const std::string spriteName = SpriteName(item.itemSprite);
    std::string sound;
    switch (item.itemType) {
        // A new style shows the rig's own hair again, so the coloured objects over it must go off;
        // a colour chosen earlier is lost with them. The front rig has no back hair to set here.
        case ItemType::HairStyle:
            SetSlot(back, kHairBack, backward);
            SetSlot(back, kHair, forward);
            SetSlot(back, kFringe, secondForward);
            SetSlot(front, kHair, forward);
            SetSlot(front, kFringe, secondForward);
            DisableAll(hairObjects);
            DisableAll(hairBackObjects);
            DisableAll(fringeObjects);
            sound = changeHairSound;
            break;
        case ItemType::PipeCleaner:
            // Pipe cleaners add up: only the matching ones are switched on.
            if (item.notPartOfRig && item.itemSprite)
                for (const auto& o : rigPipecleaners)
                    if (o && o->name == spriteName) o->SetActive(true);
            sound = changeAccessorySound;
            break;
        case ItemType::HeadBand:
            // Unlike pipe cleaners, headbands replace each other: every object that does not match
            // is switched off. For a sprite "Band_Red" the front object is "Band_Red" and the back
            // one "Band_Red_Back".
            if (item.notPartOfRig) {
                for (const auto& o : rigHeadbands)
                    if (o) o->SetActive(item.itemSprite && o->name == spriteName);
                for (const auto& o : backRigHeadbands)
                    if (o) o->SetActive(item.itemSprite && o->name == spriteName + "_Back");
            }
            // Cleared on both views for every headband, whether or not it is part of the rig.
            SetSlot(back, kHatBehindFringe, "");
            SetSlot(front, kHatBehindFringe, "");
            sound = changeAccessorySound;
            break;
        case ItemType::HairColor:
            if (item.itemSprite) SetHairColour(item);
            sound = changeHairSound;
            break;
        // The error type changes nothing and plays no sound.
        default:
            return;
    }
    if (playSound) PlaySound(sound);
}

// Needs an item with a sprite, which SetAttachment tests first. A sprite named "Parlor_Hair_Pink"
// switches on every hair object whose name ends in "_Pink" and switches off the others, whatever
// hairstyle they belong to.
void BeautyParlorTolla::SetHairColour(const Item& item) {
    const std::string colour = LastPart(item.itemSprite->name());
    for (const Objects* list : {&hairObjects, &fringeObjects, &hairBackObjects})
        for (const auto& o : *list)
            if (o) o->SetActive(LastPart(o->name) == colour);
    // The coloured objects stand in for the rig's own hair.
    for (engine::Skeleton* rig : {TollaSpineRingGirlHair.get(), TollaSpineNormal.get()}) {
        SetSlot(rig, kHairBack, "");
        SetSlot(rig, kHair, "");
        SetSlot(rig, kFringe, "");
    }
}

void BeautyParlorTolla::UseItemOnTolla(BeautyParlorBeautyItem* tray) {
    if (!tray) return;
    engine::Vector3 at = tray->transform()->position();
    // The held object's position is preferred, and the tray's own is used when nothing is held. It
    // is read now for the particle below.
    if (ObjectMovement* mover = ObjectMovement::IfAvailable())
        if (PickUpDragObject* held = mover->HeldObject()) at = held->transform()->position();
    // This must be a copy: GetCurrentItem returns a reference to the tray's item, which the next
    // line replaces.
    const Item used = tray->GetCurrentItem();
    // The new item is drawn before the challenge progresses, so the draw goes by the steps as they
    // stood before this drop.
    tray->SetCurrentItem(SwapItemInAndOutOfPossibleItems(used));
    SetAttachment(used, used.attachmentNameForward, used.attachmentNameForwardSecond, used.attachmentNameBackward,
                  nullptr, true);
    if (ChallengeManager* challenges = ChallengeManager::IfAvailable())
        if (Minigame* game = Minigame::IfAvailable())
            challenges->ProgressChallengeSpriteList(game->GetChallenge(), {used.itemSprite});
    if (used.particleToPlay) {
        // Keeps the drop's x and y but puts the effect at depth 0.
        used.particleToPlay->transform()->SetPosition({at.x, at.y, 0});
        used.particleToPlay->Play();
    }
    PlayAdmirationAnimation();
}

// With a pool of A and B and C on the tray, drawing A leaves B and C in the pool and returns A. C
// is added only after the draw, so a tray does not get back the item it just gave up unless the
// pool is empty.
BeautyParlorTolla::Item BeautyParlorTolla::SwapItemInAndOutOfPossibleItems(const Item& item) {
    std::optional<Item> next = GetRandomItemFromList(item.itemType);
    // Nothing left to offer: the tray keeps what it has.
    if (!next) return item;
    // The drawn item is a copy, so removing it from the pool does not affect what is returned.
    RemoveItemFromList(*next);
    // An item without a sprite is not put back, so the pool does not gain an entry that would show
    // nothing.
    if (item.itemSprite) AddItemToList(item);
    return *next;
}

// Prefers items that the challenge asks for and gives no value when the type has no pool or the
// pool is empty. If the names are Bob, Bob and Curls and the pool holds both, the draw is over
// three entries, two of them Bob.
std::optional<BeautyParlorTolla::Item> BeautyParlorTolla::GetRandomItemFromList(ItemType type) {
    std::vector<Item>* pool = PoolOf(type);
    if (!pool || pool->empty()) return std::nullopt;
    // The pool sprites the open steps ask for, in step order, each once per asking step.
    std::vector<engine::Sprite*> wanted;
    ChallengeManager* challenges = ChallengeManager::IfAvailable();
    Minigame* game = Minigame::IfAvailable();
    // Without a challenge manager or a minigame the wanted list stays empty and the whole pool is
    // drawn from.
    if (challenges && game) {
        std::vector<engine::Sprite*> sprites = GetSprites(*pool);
        for (const std::string& name : challenges->GetGameObjectNames(game->GetChallenge()))
            for (engine::Sprite* s : sprites)
                if (s && s->name() == name) {
                    wanted.push_back(s);
                    // One match per name is enough; going on would give extra weight to a sprite
                    // that sits in the pool twice.
                    break;
                }
    }
    if (wanted.empty()) return Quillforge::QFExtensions::RandomItem(*pool);
    engine::Sprite* pick = Quillforge::QFExtensions::RandomItem(wanted);
    // Leads from the drawn sprite back to its item. When several items share a sprite, the first
    // in the pool is taken.
    for (const Item& i : *pool)
        if (i.itemSprite == pick) return i;
    return Quillforge::QFExtensions::RandomItem(*pool);
}

// Returns a pointer to the member list itself, so changes through it last. The error type has no
// pool and gives null, which every caller tests.
std::vector<BeautyParlorTolla::Item>* BeautyParlorTolla::PoolOf(ItemType type) {
    switch (type) {
        case ItemType::HairStyle: return &possibleHairStyles;
        case ItemType::PipeCleaner: return &possiblePipeCleaners;
        case ItemType::HeadBand: return &possibleHeadbands;
        case ItemType::HairColor: return &possibleHairColors;
        default: return nullptr;
    }
}

void BeautyParlorTolla::RemoveItemFromList(const Item& item) {
    std::vector<Item>* pool = PoolOf(item.itemType);
    if (!pool) return;
    // Matches by the item's own equality, which ignores the particle, and removes one entry at
    // most.
    auto it = std::find(pool->begin(), pool->end(), item);
    if (it != pool->end()) pool->erase(it);
}

void BeautyParlorTolla::AddItemToList(const Item& item) {
    std::vector<Item>* pool = PoolOf(item.itemType);
    // The search keeps an equal item from entering twice, which would raise its chance in later
    // draws.
    if (pool && std::find(pool->begin(), pool->end(), item) == pool->end()) pool->push_back(item);
}

// Keeps order and length, null sprites included, so users of the list must test each entry.
std::vector<engine::Sprite*> BeautyParlorTolla::GetSprites(const std::vector<Item>& items) {
    std::vector<engine::Sprite*> out;
    out.reserve(items.size());
    for (const Item& i : items) out.push_back(i.itemSprite);
    return out;
}

void BeautyParlorTolla::DisableAll(const Objects& objects) {
    for (const auto& o : objects)
        if (o) o->SetActive(false);
}

void BeautyParlorTolla::PlaySound(const std::string& sound) {
    // An empty name means that no sound is set for this action.
    if (!sound.empty()) QFAudioManager::Play(sound, audioBankName);
}

void BeautyParlorTolla::PlayAdmirationAnimation() {
    // The trigger names come from the back view's controller, or from the front's if there is no
    // back one. Without either there is nothing to play.
    TollaSpineRigAnimationController* names = tollaBackAnimator ? tollaBackAnimator.get() : tollaFrontAnimator.get();
    if (!names) return;
    // One draw serves both views, so back and front show the same reaction when the player sees
    // Tolla from either side.
    const std::string& trigger =
        engine::Random::value() > 0.5f ? names->tollaBeautyParlorAwwTrigger : names->tollaBeautyParlorWowTrigger;
    // Each view is tested on its own, so one missing controller or animator does not stop the
    // other.
    for (TollaSpineRigAnimationController* driver : {tollaBackAnimator.get(), tollaFrontAnimator.get()})
        if (driver && driver->animator) driver->animator->SetTrigger(trigger);
}

}  // namespace nookery
