#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace hh {

// The arrow over the player that points at the next objective, in the level's configured order.
class DirectionArrow : public Component {
public:
    static inline Ref<DirectionArrow> Instance;

    Ref<Transform> target;
    int currentObjectNumber = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void nextObject();

private:
    int totalObjects = 0;
};

}  // namespace hh
