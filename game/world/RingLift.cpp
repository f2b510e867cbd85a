#include "game/world/RingLift.h"

#include "platform/core/PingPong.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hh {

void RingLift::Start() {
    min = transform().Position().y;
    max = min + kTravel;
}

void RingLift::Update() { Place(); }

// Inside a physics step the game time is the step's.
void RingLift::FixedUpdate() { Place(); }

void RingLift::Place() {
    const glm::vec3 at = transform().Position();
    transform().SetPosition({at.x, HeightAt(Time::GameTime()), at.z});
}

float RingLift::HeightAt(float t) const { return min + PingPong(2.0f * t, max - min); }

}  // namespace hh
