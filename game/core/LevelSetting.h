#pragma once

#include <vector>

#include "platform/core/GameObject.h"

namespace hh {

// One level's configuration: what to collect, the scenery and path of its own, its open button.
struct LevelSetting {
    float LevelTime = 0.0f;
    Ref<GameObject> PlayerPos;
    bool isFindObjects = false;
    std::vector<Ref<GameObject>> Objects;  // grabbed in this order; the arrow follows it
    std::vector<Ref<GameObject>> EnvironemtnObjects;
    Ref<GameObject> wayPoint;
    Ref<GameObject> OpenButton;
};

}  // namespace hh
