#pragma once
// The race wall's clock: counts up from 0 while it is shown, as "minutes:seconds" (two digits each; the
// minutes wrap after 99).
//   { "type": "ScoreboardTimer", "timerText": "#15051/Text" }
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace nookery {

class ScoreboardTimer : public engine::Behaviour {
    ENGINE_OBJECT(ScoreboardTimer, engine::Behaviour)
public:
    engine::Ref<engine::ui::Text> timerText;
    template <class V>
    void Fields(V& v) {
        v("timerText", timerText);
    }

    float timer = 0;

    static std::string Format(float seconds);

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace nookery
