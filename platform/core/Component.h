#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace hh {

class Collider;
class Transform;
struct Collision;

namespace detail {
// One frame list per per-frame step (FixedUpdate, Update, LateUpdate, OnGUI): list i holds the
// components whose step bit is 1 << i.
enum FrameListIndex : std::size_t { kFixedUpdateList, kUpdateList, kLateUpdateList, kGuiList, kFrameListCount };
inline constexpr std::uint32_t kNoFrameSlot = 0xFFFFFFFFu;
}  // namespace detail

// A piece of behaviour attached to a GameObject. Every lifecycle step is an empty public virtual;
// a component overrides the ones it needs (keep the overrides public: the engine only puts a
// component on its per-frame lists when the class overrides that step).
class Component : public Object {
public:
    ~Component() override;

    // A name of the component's own, for tools and log lines; the object keeps its name.
    std::string label;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // "TypeName on 'object name'", for log lines.
    std::string DisplayName() const;
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;

    // Components live in blocks of their own, one size class each, handed out in creation order:
    // the components a frame walks lie side by side instead of scattered among everything else.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTap() {}
    virtual void OnGUI() {}
    virtual void OnDestroy() {}

    // Resumable tasks. A task ends with its component and whenever its object is switched off.
    TaskHandle StartTask(Task task);
    TaskHandle StartTask(std::string name, Task task);
    void StopTask(std::string_view name);
    void StopTask(const TaskHandle& handle);
    void StopAllTasks();

    // Delayed calls of methods exposed by name.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Calls a method exposed under that name; false when this component has none.
    bool CallMethod(std::string_view method);
    bool HasMethod(std::string_view method) const;

protected:
    Component() = default;
    // Fills this component's table of methods callable by name (delayed calls, messages, scene
    // hooks). Call it from the constructor.
    void ExposeMethod(std::string name, std::function<void()> method);

private:
    friend class GameObject;
    friend class Engine;
    friend class TaskScheduler;

    GameObject* owner_ = nullptr;
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
    // Its entry in each frame list.
    std::uint32_t frameSlots_[detail::kFrameListCount] = {detail::kNoFrameSlot, detail::kNoFrameSlot,
                                                          detail::kNoFrameSlot, detail::kNoFrameSlot};
    int liveTasks_ = 0;
    std::uint8_t steps_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool markedForDestroy_ = false;
    bool removing_ = false;
};

// The class name without namespaces, e.g. "SoundManager".
std::string TypeNameOf(const std::type_info& type);
template <class T>
std::string TypeNameOf() {
    return TypeNameOf(typeid(T));
}

// Which per-frame steps a component class overrides, so that the engine lists it only where needed.
namespace detail {

enum StepBits : std::uint8_t {
    kFixedUpdateStep = 1 << kFixedUpdateList,
    kUpdateStep = 1 << kUpdateList,
    kLateUpdateStep = 1 << kLateUpdateList,
    kGuiStep = 1 << kGuiList,
};

template <class T>
constexpr std::uint8_t StepsOf() {
    using Base = void (Component::*)();
    std::uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Base>) bits |= kFixedUpdateStep;
    if constexpr (!std::is_same_v<decltype(&T::Update), Base>) bits |= kUpdateStep;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Base>) bits |= kLateUpdateStep;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), Base>) bits |= kGuiStep;
    return bits;
}

}  // namespace detail
}  // namespace hh

#include "platform/core/GameObject.h"

namespace hh {

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace hh
