#pragma once
// The transform of a user-interface element: a rectangle placed relative to its parent's rectangle.
//
// The anchors (anchorMin, anchorMax: 0..1 of the parent's rectangle) say which part of the parent the
// element follows; the pivot (0..1 of its own rectangle) is the point the anchored position places and
// the element turns and scales about. The size is the anchors' span of the parent plus sizeDelta, so with
// anchors together sizeDelta is the size, and with anchors apart it is how much larger than the span it is.
// offsetMin and offsetMax are the lower-left and upper-right corners' distances from their anchors.
//
// The local position (x, y) follows from these and the parent's rectangle; writing the local or world
// position (a tween, game code) moves the anchored position with it. Values read from scene files:
//   { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//     "anchoredPosition": [0, -20], "sizeDelta": [-40, -40] }
// An object without a "RectTransform" entry keeps its "position" as the anchored position when a user-
// interface component makes its transform a RectTransform.
#include "engine/base/Enum.h"
#include "engine/object/Transform.h"

namespace engine::ui {

class RectTransform : public Transform {
    ENGINE_OBJECT(RectTransform, Transform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    template <class V>
    void Fields(V& v) {
        v("anchorMin", anchorMin_);
        v("anchorMax", anchorMax_);
        v("anchoredPosition", anchoredPosition_);
        v("sizeDelta", sizeDelta_);
        v("pivot", pivot_);
    }

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in local units, around the pivot (x, y: its lower-left corner).
    Rect rect() const;
    // Corners bottom-left, top-left, top-right, bottom-right, in local or world space.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

    // The size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors this axis to one edge of the parent, `inset` from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle transform, or null (a root, or a parent with a plain transform).
    RectTransform* parentRect() const;
    // Brings the local positions of this element and its descendants in line with their anchored
    // positions and their parents' rectangles (done before layout, ray casts and drawing each frame).
    void ForceUpdateRectTransforms();

    void CopyLocalFrom(const Transform& other) override;

private:
    Rect RectIn(Vector2 parentSize) const;
    Rect ParentRectNow() const;
    Vector2 ReferencePoint(const Rect& parentRect) const;  // where the anchors put the pivot in the parent
    void SyncFromTransform() const;  // picks up writes to the local position and parent changes
    void Apply() const;              // writes the local position from the anchored position
    void Apply(const Rect& parentRect) const;
    void ApplyTree() const;
    void ApplyTree(const Rect& parentRect) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};

    // Run time: what the local position was derived from when it was last written.
    mutable bool synced_ = false;
    mutable Vector2 lastReference_;
    mutable Vector2 lastLocal_;
    mutable const Transform* lastParent_ = nullptr;
};

// The transform of `c`'s object as a RectTransform, replacing a plain one (user-interface components
// call this when they wake).
RectTransform* EnsureRectTransform(Component* c);

}  // namespace engine::ui
