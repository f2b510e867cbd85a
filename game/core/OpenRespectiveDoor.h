#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace hh {

// Opens a set of door leaves by turning each to its open rotation over 1.5 s. The main-door opener
// opens at the start of every level above 1; the others when anything enters their volume; the
// level's open button opens the opener created last.
class OpenRespectiveDoor : public Component {
public:
    static inline Ref<OpenRespectiveDoor> Instance;
    static constexpr float kOpenSeconds = 1.5f;

    std::vector<Ref<GameObject>> Doors;
    std::vector<glm::vec3> DoorOpenPositions;  // Euler angles in degrees, one per leaf
    bool CanOpenDoor = false;
    bool mainDoor = false;

    OpenRespectiveDoor();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void opendoors();
};

}  // namespace hh
