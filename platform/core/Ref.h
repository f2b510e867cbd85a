#pragma once

#include <compare>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace hh {

// Shared by an engine object and every handle to it; cleared when the object is really removed.
struct LifeToken {
    bool alive = true;
};

// Thrown when code dereferences a handle whose object has been destroyed. The engine catches it
// at the boundary of every lifecycle step, task and delayed call and logs it as an error.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A liveness handle to an engine object (GameObject, Transform, Component or a subclass). It reads
// as empty once its target has been destroyed, whatever other handles still point at it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->Life() : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : target_(other.Get()), life_(other.Get() ? other.Token() : nullptr) {}

    // The target while it lives, else nullptr.
    T* Get() const { return (life_ && life_->alive) ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

    const std::shared_ptr<LifeToken>& Token() const { return life_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        T* target = Get();
        if (!target) throw MissingReferenceError("the object behind this reference has been destroyed or was never set");
        return *target;
    }

    T* target_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

// Downcast, empty when the target is absent or of another type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.Get()));
}

}  // namespace hh
