#pragma once

#include <vector>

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

// The children of a carousel's object, each hidden but the first: the screens that page through
// a list of models start on the first one.
inline std::vector<Ref<GameObject>> ChildrenShowingFirst(const Transform& parent) {
    std::vector<Ref<GameObject>> children;
    for (Transform* child : parent.Children()) children.emplace_back(child->gameObject());
    for (const Ref<GameObject>& child : children) Hide(child);
    if (!children.empty()) Show(children.front());
    return children;
}

// Shows or hides entry `index` of the list; an index outside it changes nothing.
inline void ShowEntry(const std::vector<Ref<GameObject>>& list, int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    if (shown)
        Show(list[static_cast<std::size_t>(index)]);
    else
        Hide(list[static_cast<std::size_t>(index)]);
}

// Steps `index` by `delta` around a list of `count` entries.
inline int WrapIndex(int index, int delta, int count) {
    if (count <= 0) return index;
    return ((index + delta) % count + count) % count;
}

}  // namespace hh
