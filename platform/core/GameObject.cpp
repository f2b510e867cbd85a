/*
 * Keeps an object's scene pointer and cached active flag in step with its place in the transform
 * tree, and passes its components to the engine. SetActive and a parent change both lead to
 * RefreshActiveInHierarchy, which walks down the tree and has the engine awaken or refresh the
 * components it meets. The static lookups go through the current engine.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace hh {

GameObject::GameObject(Engine& engine, Scene& scene, std::string objectName)
    : name(std::move(objectName)), transform(*this), engine_(&engine), scene_(&scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) { return Engine::Current().CreateObject(std::move(name)); }

GameObject* GameObject::Find(std::string_view name) { return Engine::Current().FindObject(name); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
    const auto found = Engine::Current().FindObjectsWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Engine::Current().FindObjectsWithTag(tag);
}

// The component is owned and stored before Register, because its creation steps can run at once
// and may already look it up on this object. `ref` outlives a growing vector, as the component
// itself is on the heap.
Component& GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t steps) {
    component->owner_ = this;
    component->steps_ = steps;
    Component& ref = *component;
    components_.push_back(std::move(component));
    engine_->ComponentsChanged();
    engine_->Register(ref);
    return ref;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    // A child lives in its parent's scene, so it loads, survives and unloads with it.
    if (const Transform* parent = transform.Parent()) {
        Scene* parentScene = parent->gameObject().scene_;
        if (parentScene != scene_) {
            std::vector<Transform*> stack{&transform};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                t->gameObject().scene_ = parentScene;
                for (Transform* child : t->Children()) stack.push_back(child);
            }
        }
    }
    RefreshActiveInHierarchy();
}

// An unchanged result ends the walk: under an inactive parent, SetActive(true) on a child only
// sets its own flag, and its subtree stays off.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform.Parent();
    const bool nowActive = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (nowActive == activeInHierarchy_) return;
    activeInHierarchy_ = nowActive;
    if (nowActive) {
        // Parents first: each component gets its creation step, then its enable step.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            // Reached by index, since a component's steps may add others and so reallocate the
            // vector.
            Component& c = *components_[i];
            if (!c.awoken_)
                engine_->Awaken(c);
            else
                engine_->RefreshEnabled(c);
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            engine_->RefreshEnabled(c);
            // Stopped after the refresh, so tasks started during it end too.
            engine_->Tasks().StopAllOf(c);
        }
    }
    // A copy, as those steps may also change the list of children.
    const std::vector<Transform*> children = transform.Children();
    for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

bool GameObject::SendMessage(std::string_view method) {
    bool answered = false;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->removing_ && components_[i]->CallMethod(method)) answered = true;
    return answered;
}

}  // namespace hh
