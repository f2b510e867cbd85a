/*
 * Gives each object an id and a life token, and passes destroy and persistence requests on to the
 * object's engine.
 */
#include "platform/core/Object.h"

#include <atomic>

#include "platform/core/Engine.h"

namespace hh {
namespace {

std::int64_t NextInstanceId() {
    static std::atomic<std::int64_t> next{1};
    return next++;
}

}  // namespace

Object::Object() : life_(std::make_shared<LifeToken>()), instanceId_(NextInstanceId()) {}
// Objects built on one token share its fate: the first to be destroyed empties the handles to the
// others too.
Object::Object(std::shared_ptr<LifeToken> sharedLife) : life_(std::move(sharedLife)), instanceId_(NextInstanceId()) {}
// Handles co-own the token, so they can still read this flag after the object's memory is gone.
Object::~Object() { life_->alive = false; }

void Destroy(GameObject& object, float delay) { object.engine().MarkForDestroy(object, delay); }
void Destroy(Component& component, float delay) { component.gameObject().engine().MarkForDestroy(component, delay); }
void Destroy(const Ref<GameObject>& object, float delay) {
    if (GameObject* target = object.Get()) Destroy(*target, delay);
}

void DontDestroyOnLoad(GameObject& object) { object.engine().MoveToPersistentScene(object); }

}  // namespace hh
