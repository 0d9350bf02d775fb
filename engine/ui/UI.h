#pragma once
// The user-interface toolkit in one include, and how its parts fit.
//
// A canvas (Canvas.h) roots a tree of RectTransforms (RectTransform.h); graphics on them (Image, RawImage,
// Text) are drawn in hierarchy order, clipped by masks (Mask, RectMask2D) and faded by canvas groups
// (CanvasGroup). Layout groups and fitters place and size rectangles before event handling and drawing
// each frame (LayoutInterfaces.h). Controls (Button, Toggle, Slider, Dropdown, ScrollRect) are selectables
// (Selectable.h) with saved event calls (PersistentEvent.h).
//
// A scene's event system (EventSystem.h) asks the ray casters what is under each pointer: a canvas's
// GraphicRaycaster, a camera's PhysicsRaycaster for world objects. Any component becomes clickable by
// implementing handler interfaces (EventHandlers.h) on an object that is hit: under a canvas, an object
// with a graphic (raycastTarget on) or one of its ancestors; in the world, an object with a collider (or an
// ancestor) seen by a camera with a PhysicsRaycaster.
//
//   class Lamp : public engine::Behaviour, public engine::ui::IPointerClickHandler {
//       ENGINE_OBJECT(Lamp, engine::Behaviour)
//   public:
//       void OnPointerClick(engine::ui::PointerEventData&) override { on = !on; }
//       bool on = false;
//   };
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputButtons.h"
#include "engine/ui/LanguageSwitch.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UITween.h"
#include "engine/ui/VerticalLayoutGroup.h"
