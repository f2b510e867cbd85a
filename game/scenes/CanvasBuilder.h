#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CompactLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh {

// Small helpers for laying out canvas objects in a scene builder, in 1920×1080 reference units.
class CanvasBuilder {
public:
    explicit CanvasBuilder(Scene& scene) : scene_(scene) {}

    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = scene_.CreateObject(name);
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        return object;
    }

    // A rectangle pinned at `anchor` (a fraction of the parent), offset by `position`, of `size`.
    GameObject& Rect(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
        GameObject& object = scene_.CreateObject(name);
        object.transform.SetParent(&parent.transform, false);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return object;
    }

    // A rectangle that fills its parent.
    GameObject& Fill(const std::string& name, GameObject& parent) {
        GameObject& object = Rect(name, parent, {0, 0}, {0, 0}, {0, 0});
        RectTransform& rect = *object.GetComponent<RectTransform>();
        rect.anchorMax = {1, 1};
        return object;
    }

    Image& AddImage(GameObject& object, glm::vec4 color) {
        Image& image = object.AddComponent<Image>();
        image.color = color;
        return image;
    }

    Text& AddText(GameObject& object, std::string text, int fontSize,
                  TextAlignment alignment = TextAlignment::MiddleCenter) {
        Text& label = object.AddComponent<Text>();
        label.text = std::move(text);
        label.fontSize = fontSize;
        label.alignment = alignment;
        label.raycastTarget = false;  // labels never catch the pointer from their button
        return label;
    }

    // A button with a face and a label, calling `onClick`.
    Button& MakeButton(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, const std::string& label, std::function<void()> onClick) {
        GameObject& object = Rect(name, parent, anchor, position, size);
        AddImage(object, {0.16f, 0.14f, 0.18f, 0.92f});
        Button& button = object.AddComponent<Button>();
        if (onClick) button.onClick.AddPersistentListener(std::move(onClick));
        AddText(Fill(name + " Label", object), label, 40);
        return button;
    }

    // The object's place on a small screen, kept by the nearest CompactLayout on it or above it, or
    // else by one added to its root canvas. The object keeps its own place on every other screen.
    void Compact(GameObject& object, const CompactPlace& landscape, const std::optional<CompactPlace>& portrait = {}) {
        CompactLayout* layout = nullptr;
        GameObject* root = &object;
        for (Transform* t = &object.transform; t && !layout; t = t->Parent()) {
            layout = t->gameObject().GetComponent<CompactLayout>();
            if (t->gameObject().GetComponent<Canvas>()) root = &t->gameObject();
        }
        if (!layout) layout = &root->AddComponent<CompactLayout>();
        if (RectTransform* rect = object.GetComponent<RectTransform>()) layout->Place(*rect, landscape, portrait);
    }
    // A part of the canvas (a panel) whose smallest touch target, in canvas units, is smaller than the
    // canvas's 130: it and what is placed under it after this go compact on their own, on the
    // screens where that target would come out under 48 dp.
    void CompactGroup(GameObject& object, float smallestTargetUnits) {
        object.AddComponent<CompactLayout>().smallestTargetUnits = smallestTargetUnits;
    }

private:
    Scene& scene_;
};

}  // namespace hh
