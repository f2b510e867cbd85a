#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace hh {

class Image;
class Object;
class Transform;

// The library's entry point as game code calls it.
class Tweens {
public:
    // Makes sure the current engine has a tween service; one that exists keeps its settings.
    static TweenSystem& Init();
    static TweenSystem& Init(const TweenSettings& settings);

    // Stops every tween of that Transform or Image, leaving it where it is unless `complete`;
    // returns how many were stopped.
    static int Kill(const Object& target, bool complete = false);
    static void KillAll(bool complete = false);

    // A tween of a plain value, handed to `setter` on every update.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
};

// Tweens of one target each, started on the current engine's tween service (created on demand).
// Each reads its start value when it starts running; every Restart repetition starts again from
// that value. A tween whose target is destroyed ends without a word, callbacks included.
Tween ScaleTo(Transform& target, float endUniformScale, float duration);
Tween ScaleTo(Transform& target, const glm::vec3& endLocalScale, float duration);
// Local rotation, turning the shortest way from wherever the target stands at the start.
Tween RotateTo(Transform& target, const glm::vec3& endLocalEulerDegrees, float duration);
Tween MoveTo(Transform& target, const glm::vec3& endLocalPosition, float duration);
// The end is taken within [0, 1]; overshooting curves stop at the image's own limits.
Tween FillTo(Image& target, float endFill, float duration);

}  // namespace hh
