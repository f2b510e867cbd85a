#pragma once

#include <functional>

#include "platform/core/Ref.h"

namespace hh {

// A listener that calls one operation of a component, as a scene editor binds a button or an
// event to it; skipped once the component is gone.
template <class T>
std::function<void()> Call(T& target, void (T::*operation)()) {
    Ref<T> ref(target);
    return [ref, operation] {
        if (ref) ((*ref).*operation)();
    };
}

}  // namespace hh
