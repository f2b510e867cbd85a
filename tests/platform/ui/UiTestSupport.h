#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hh::test {

inline GameObject& MakeCanvas(Engine& engine, std::string name, int sortingOrder = 0) {
    GameObject& object = engine.CreateObject(std::move(name));
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return object;
}

// A child of `parent` pinned by its centre to the parent's bottom-left corner, so that positions
// read as canvas units from that corner.
inline GameObject& MakeBox(GameObject& parent, std::string name, glm::vec2 center, glm::vec2 size) {
    GameObject& object = parent.engine().CreateObject(std::move(name));
    object.transform.SetParent(&parent.transform, false);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = center;
    rect.sizeDelta = size;
    return object;
}

}  // namespace hh::test
