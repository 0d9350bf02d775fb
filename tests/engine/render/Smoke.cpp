/*
 * Compiles against the render service header and passes without running it.
 */
#include <gtest/gtest.h>
#include "engine/render/RenderService.h"
TEST(RenderSmoke, Builds) { SUCCEED(); }
