// The user interface's methods that saved event calls in scene files can name (PersistentEvent.h), e.g.
//   "onClick": [ { "target": "#6/Slider", "method": "SetValue", "argument": 5 } ]
#include "engine/reflect/Methods.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

ENGINE_METHOD(Selectable, SetInteractable)
ENGINE_METHOD(Selectable, Select)
ENGINE_METHOD(Slider, SetValue)
ENGINE_METHOD(Slider, SetNormalizedValue)
ENGINE_METHOD(Toggle, SetIsOn)
ENGINE_METHOD(Dropdown, SetValue)
ENGINE_METHOD(Dropdown, Show)
ENGINE_METHOD(Dropdown, Hide)
ENGINE_METHOD(ScrollRect, SetHorizontalNormalizedPosition)
ENGINE_METHOD(ScrollRect, SetVerticalNormalizedPosition)
ENGINE_METHOD(ScrollRect, StopMovement)
ENGINE_METHOD(Text, SetText)
ENGINE_METHOD(Image, SetFillAmount)
ENGINE_METHOD(Graphic, SetAlpha)

}  // namespace engine::ui
