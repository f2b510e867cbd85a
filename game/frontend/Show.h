#pragma once

#include "platform/core/GameObject.h"

namespace hh {

// Showing and hiding scene objects the scene may have left unassigned: a missing reference is
// skipped rather than stopping the rest of a button's steps.
inline void Show(const Ref<GameObject>& object) {
    if (object) object->SetActive(true);
}

inline void Hide(const Ref<GameObject>& object) {
    if (object) object->SetActive(false);
}

}  // namespace hh
