/*
 * Registers the shared test types so scene and asset text can name them.
 */
#include "TestComponents.h"

ENGINE_REGISTER_INLINE(coretest::Recorder)
ENGINE_REGISTER_INLINE(coretest::SpecialRecorder)
ENGINE_REGISTER_INLINE(coretest::Spawner)
ENGINE_REGISTER_INLINE(coretest::FruitBox)
