/*
 * Describes one scene and asks the engine for its objects on each call instead of keeping its own
 * list.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

namespace hh {

Scene::Scene(Engine& engine, std::string name, int buildIndex, bool loaded)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex), loaded_(loaded) {}

GameObject& Scene::CreateObject(std::string name) { return engine_->CreateObject(std::move(name), this); }

std::vector<GameObject*> Scene::Objects() const { return engine_->ObjectsOf(*this); }

// Walks the scene's whole object list each time and keeps those whose transform has no parent.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* object : Objects())
        if (!object->transform.Parent()) roots.push_back(object);
    return roots;
}

}  // namespace hh
