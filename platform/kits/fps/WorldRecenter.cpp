/*
 * Checks the player's horizontal distance late in the frame and, past the threshold, shifts the
 * scene's roots and then reports the shift.
 */
#include "platform/kits/fps/WorldRecenter.h"

#include <glm/geometric.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace hh {

void WorldRecenter::LateUpdate() {
    const glm::vec3 position = transform().Position();
    if (glm::length(glm::vec3(position.x, 0.0f, position.z)) > threshold) Recenter();
}

void WorldRecenter::Recenter() {
    const glm::vec3 position = transform().Position();
    // Height is left alone: a player at (1200, 5, 300) gives a shift of (-1200, 0, -300).
    const glm::vec3 shift(-position.x, 0.0f, -position.z);
    for (GameObject* root : gameObject().scene().RootObjects())
        root->transform.SetPosition(root->transform.Position() + shift);
    recenterTime = Time::GameTime();
    onRecentered.Invoke(shift);
}

}  // namespace hh
