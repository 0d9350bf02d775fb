#pragma once
// The small-scene layer of the shell harness (tapchains).
#include "HouseTestUtil.h"
