#pragma once

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace hh::test {

// A headless engine with one object to tween. Scale tweens here are uniform, so the x axis speaks
// for all three.
class TweenFixture : public EngineFixture {
protected:
    Transform& NewTransform(const char* name, float scale = 1.0f) {
        Transform& t = engine->CreateObject(name).transform;
        t.SetLocalScale(glm::vec3(scale));
        return t;
    }
    static float Scale(const Transform& t) { return t.LocalScale().x; }

    Transform& box = NewTransform("box");
};

}  // namespace hh::test
