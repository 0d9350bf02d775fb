#pragma once
// The test house layer of the shell harness (shelltest).
#include "HouseTestUtil.h"
