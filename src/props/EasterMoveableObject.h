#pragma once
// A sticker for the Easter poster (an ear, an eye, the mouth or the tail).
//   { "type": "EasterMoveableObject", "easterPosterType": "LeftEar", ... }
#include "engine/base/Enum.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {

enum class EasterPosterType { LeftEar = 0, RightEar = 1, LeftEye = 2, RightEye = 3, Mouth = 4, Tail = 5 };
ENGINE_ENUM(EasterPosterType, LeftEar, RightEar, LeftEye, RightEye, Mouth, Tail)

class EasterMoveableObject : public MoveableObject {
    ENGINE_OBJECT(EasterMoveableObject, MoveableObject)
public:
    nookery::EasterPosterType easterPosterType = nookery::EasterPosterType::LeftEar;
    template <class V>
    void Fields(V& v) {
        v("easterPosterType", easterPosterType);
    }
    engine::Vector3 originalScale{1, 1, 1};

    void Start() override;
    nookery::EasterPosterType EasterPosterType() const { return easterPosterType; }
    engine::Vector3 OriginalScale() const { return originalScale; }
};

}  // namespace nookery
