/*
 * Latches a checkpoint as complete when a collider enters; leaving does not clear it.
 */
#include "src/minigames/fairygarden/LineDrawingNode.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(LineDrawingNode)

void LineDrawingNode::OnTriggerEnter(engine::Collider*) { nodeComplete = true; }

}  // namespace nookery
