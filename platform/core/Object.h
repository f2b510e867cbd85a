#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace hh {

class GameObject;
class Component;

// Base of everything that lives in a scene: it owns the life token its Ref handles share.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Life() const { return life_; }
    // False once the engine has removed the object; true until the end of the frame of Destroy.
    bool IsAlive() const { return life_->alive; }
    std::int64_t InstanceId() const { return instanceId_; }

protected:
    explicit Object(std::shared_ptr<LifeToken> sharedLife);

private:
    friend class Engine;
    std::shared_ptr<LifeToken> life_;
    std::int64_t instanceId_;
};

// Marks the object for removal at the end of the frame (or after `delay` seconds of game time).
// Destroying a GameObject removes its children and components with it.
void Destroy(GameObject& object, float delay = 0.0f);
void Destroy(Component& component, float delay = 0.0f);
void Destroy(const Ref<GameObject>& object, float delay = 0.0f);

// Moves the object's root, with all its children, into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace hh
