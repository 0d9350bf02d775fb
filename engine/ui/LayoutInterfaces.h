#pragma once
// The parts of the layout system. The layout pass (LayoutRebuilder.h) runs on every canvas before event
// handling and before drawing each frame:
//   1. layout inputs, horizontal: ILayoutElement::CalculateLayoutInputHorizontal, children before parents;
//   2. controllers, horizontal: ILayoutSelfController then ILayoutGroup SetLayoutHorizontal, parents first;
//   3. and 4. the same vertically (heights may depend on the widths just set, as for wrapped text).
#include <string>

namespace engine::ui {

// Reports sizes to the layout groups above it. A negative value means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    // Of several elements on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

// Sets the sizes and positions of rectangles.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls its children (layout groups).
class ILayoutGroup : public ILayoutController {};

// Controls its own rectangle (fitters); runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

// Leaves its object out of its parent's layout when it says so.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine::ui
