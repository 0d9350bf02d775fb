#pragma once
// A pot that takes coins: a dropped coin (an object showing the coin template's sprite) touching it is
// taken (a "full" step on the pot, "MoffinAwesome", the next look) and destroyed; a tap on step 0 empties
// a full pot (the "empty" step, the next look). An AlwaysEmpty pot takes coins but is never full.
//   { "type": "GoldPotEvent", "triggerEvents": ["Steps/FairyGarden/GoldPotTap"], "repeatListWhenFinished": true,
//     "GameobjectsToSwapBetween": [1201, 1202], "BinEmptyEvent": "Steps/FairyGarden/GoldPotEmpty",
//     "BinFullEvent": "Steps/FairyGarden/GoldPotFull", "CoinPrefab": "Props/Spawned_Coin", "PlayAudioOnDeposit": true }
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/object/Event.h"
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class GoldPotEvent : public ClickEvent {
    ENGINE_OBJECT(GoldPotEvent, ClickEvent)
public:
    std::vector<engine::Ref<engine::GameObject>> GameobjectsToSwapBetween;  // the pot's looks
    engine::AssetRef<Step> BinEmptyEvent;
    engine::AssetRef<Step> BinFullEvent;
    engine::Ref<engine::GameObject> CoinPrefab;
    bool PlayAudioOnDeposit = false;
    std::string AudioBankSFX;
    std::string AudioClipSFX;
    bool AlwaysEmpty = false;
    template <class V>
    void Fields(V& v) {
        v("GameobjectsToSwapBetween", GameobjectsToSwapBetween);
        v("BinEmptyEvent", BinEmptyEvent);
        v("BinFullEvent", BinFullEvent);
        v("CoinPrefab", CoinPrefab);
        v("PlayAudioOnDeposit", PlayAudioOnDeposit);
        v("AudioBankSFX", AudioBankSFX);
        v("AudioClipSFX", AudioClipSFX);
        v("AlwaysEmpty", AlwaysEmpty);
        v("isGoldPotFull", isGoldPotFull);
        v("swapIndex", swapIndex);
    }
    bool isGoldPotFull = false;  // kept in the fields, so a new room copy starts as its original is
    int swapIndex = 0;

    // Run-time state.
    engine::Ref<Step> binEmptyInstance;
    engine::Ref<Step> binFullInstance;
    engine::Sprite* coinSprite = nullptr;

    engine::Event<> onGivenCoin;

    void Start() override;
    void OnDestroy() override;
    void AddExtraFunctionsToTriggers() override;
    Step* GetEventInstance(Step* asset) override;
    // Each physics step while a collider touches the pot.
    virtual void OnContact(engine::Collider* other);
    void OnTriggerStay(engine::Collider* other) override { OnContact(other); }
    void EmptyBin(InteractiveObject* obj);
    void SwapGameObjects();
};

}  // namespace nookery
