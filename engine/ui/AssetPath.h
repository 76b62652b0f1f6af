#pragma once
// Asset lookup lives in the engine core now; kept so UI code can keep its include.
#include "engine/core/AssetPath.h"
