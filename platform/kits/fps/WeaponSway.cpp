/*
 * Turns each frame's look input into two clamped offsets that ease towards their targets.
 */
#include "platform/kits/fps/WeaponSway.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/PlayerInput.h"

namespace hh {

void WeaponSway::Start() {
    if (!input) input = FindObjectOfType<PlayerInput>();
}

void WeaponSway::Update() {
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f || !input) return;
    input->Poll();
    const float side = std::clamp(-input->lookX * swayAmount, -maxSway, maxSway);
    const float raise = std::clamp(-input->lookY * swayAmount, -maxSway, maxSway);
    // Exponential easing closes the same share of the gap however the time is cut into frames: at
    // 6 per second, 0.1 s closes about 45%.
    const float follow = 1.0f - std::exp(-swaySmooth * dt);
    localSide += (side - localSide) * follow;
    localRaise += (raise - localRaise) * follow;
}

}  // namespace hh
