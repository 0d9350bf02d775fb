#pragma once
// After its first step (one frame later) the second renderer sorts just above the first; used on
// decorating items whose parts must stay in order.
//   { "type": "CopySpriteRendererRenderOrderClickEvent", "firstRenderer": "#80/SpriteRenderer",
//     "secondRenderer": "#81/SpriteRenderer", "renderOrderChange": 1, "triggerEvents": [...] }
#include "engine/render/SpriteRenderer.h"
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class CopySpriteRendererRenderOrderClickEvent : public ClickEvent {
    ENGINE_OBJECT(CopySpriteRendererRenderOrderClickEvent, ClickEvent)
public:
    engine::Ref<engine::SpriteRenderer> firstRenderer;
    engine::Ref<engine::SpriteRenderer> secondRenderer;
    int renderOrderChange = 1;
    template <class V>
    void Fields(V& v) {
        v("firstRenderer", firstRenderer);
        v("secondRenderer", secondRenderer);
        v("renderOrderChange", renderOrderChange);
    }
    void AddExtraFunctionsToTriggers() override;

private:
    void CopyOrder(InteractiveObject* obj);
    engine::Routine CopyOrderNextFrame();
};

}  // namespace nookery
