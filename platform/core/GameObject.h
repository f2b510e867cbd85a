#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace hh {

class Component;
class Engine;
class Scene;

// An entity of a scene: name, tag, physics layer, active flag, a Transform and components.
class GameObject : public Object {
public:
    GameObject(Engine& engine, Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // physics layer, 0 to 31
    Transform transform;

    // A new object in the active scene of the current engine.
    static GameObject& Create(std::string name = "GameObject");
    // First active object with that name / tag in the loaded scenes, or nullptr.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    Scene& scene() const { return *scene_; }
    Engine& engine() const { return *engine_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }
    bool IsMarkedForDestroy() const { return markedForDestroy_; }

    // Creation steps run at once when the object is active in a loaded scene; otherwise when it
    // first becomes so.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the named method on every component that exposes it; false when none does.
    bool SendMessage(std::string_view method);

private:
    friend class Engine;
    friend class Transform;

    Component& Attach(std::unique_ptr<Component> component, std::uint8_t steps);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    Engine* engine_;
    Scene* scene_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool markedForDestroy_ = false;
    bool removing_ = false;
};

}  // namespace hh

#include "platform/core/Component.h"

namespace hh {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), detail::StepsOf<T>());
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->removing_)
            if (T* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (!c->removing_)
            if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform.Children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->Parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace hh
