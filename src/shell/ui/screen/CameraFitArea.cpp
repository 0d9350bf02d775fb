#include "src/shell/ui/screen/CameraFitArea.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace nookery {

ENGINE_REGISTER(CameraFitArea)

void CameraFitArea::Awake() {
    camera_ = GetComponent<engine::Camera>();
    if (!camera_) engine::Log::Error("CameraFitArea on \"" + gameObject()->name + "\": no camera on the object");
    Fit();
}

void CameraFitArea::LateUpdate() {
    if (engine::Screen::width() != fittedWidth_ || engine::Screen::height() != fittedHeight_) Fit();
}

void CameraFitArea::Fit() {
    fittedWidth_ = engine::Screen::width();
    fittedHeight_ = engine::Screen::height();
    if (!camera_ || fitArea.width <= 0 || fitArea.height <= 0) return;
    float aspect = camera_->aspect();
    if (!(aspect > 0) || !std::isfinite(aspect)) return;
    // Half the view's height at the area's plane: enough for the area's height and, across, its width.
    float halfHeight = std::max(fitArea.height, fitArea.width / aspect) / 2;
    float spare = halfHeight - fitArea.height / 2;
    float align = std::clamp(verticalAlign, 0.0f, 1.0f);
    engine::Vector2 c = fitArea.center();
    // The area sits `align` of the way up the spare height: the view's centre moves the other way.
    float y = c.y + spare * (1 - 2 * align);
    engine::Transform* t = transform();
    engine::Vector3 p = t->position();
    if (camera_->orthographic) {
        camera_->orthographicSize = halfHeight;
        t->SetPosition({c.x, y, p.z});
        return;
    }
    float tanHalf = std::tan(camera_->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    if (!(tanHalf > 0)) return;
    t->SetPosition({c.x, y, planeZ - halfHeight / tanHalf});
}

}  // namespace nookery
