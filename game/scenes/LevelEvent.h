#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/kits/house/HouseRegistry.h"
#include "platform/physics/Collider.h"

namespace hh {

// A moment of a level bound by the level data to a call by name: once, when the player walks into
// this object's trigger volume (`onEnter`), or `delay` seconds after the level starts, `call` is
// sent to the active object named `target`. A target that is missing, or that answers nothing, is
// logged and the moment passes.
class LevelEvent : public Component {
public:
    bool onEnter = true;
    float delay = 0.0f;  // seconds, when not on entering
    std::string target;
    std::string call;

    LevelEvent() {
        ExposeMethod("Fire", [this] { Fire(); });
    }

    void Start() override {
        if (!onEnter) Invoke("Fire", delay);
    }
    void OnTriggerEnter(Collider& other) override {
        if (onEnter && HouseRegistry::IsPlayer(other)) Fire();
    }

    void Fire() {
        if (fired_) return;
        fired_ = true;
        for (GameObject* object : gameObject().scene().Objects()) {
            if (object->name != target || !object->ActiveInHierarchy()) continue;
            if (object->SendMessage(call)) {
                Debug::Log(gameObject().name + ": " + target + "." + call);
                return;
            }
        }
        Debug::LogWarning(gameObject().name + ": no active \"" + target + "\" answers \"" + call + "\"");
    }

private:
    bool fired_ = false;
};

}  // namespace hh
