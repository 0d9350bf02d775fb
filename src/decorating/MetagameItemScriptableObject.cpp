#include "src/decorating/MetagameItemScriptableObject.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(MetagameItemScriptableObject)

void MetagameItemScriptableObject::LeftRoomAction() {
    editorVersionLoad.Release();
    realVersionLoad.Release();
    editorSpriteLoad.Release();
    editorVersionLoad = {};
    realVersionLoad = {};
    editorSpriteLoad = {};
}

}  // namespace nookery
