#pragma once

#include <algorithm>
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestSupport.h"
#include "support/EngineFixture.h"

namespace hh::test {

// A headless engine that builds the interface every frame, on a screen of the test's choosing.
class UiDrawFixture : public EngineFixture {
protected:
    UiDrawFixture() { Restart(); }

    // A fresh engine, for cases that must not see each other's objects.
    void Restart(glm::vec2 screen = {1920.0f, 1080.0f}) {
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->AddSystem<Screen>().SetSize(screen);
        input = &engine->AddSystem<InputSystem>();
        ui = &engine->AddSystem<UiSystem>();
        draw = &engine->AddSystem<UiDrawSystem>();
    }

    // Steps one frame and answers what the canvases drew in it.
    const std::vector<DrawnGraphic>& DrawFrame() {
        engine->Step();
        return draw->Drawn();
    }

    std::vector<std::string> DrawnNames() const {
        std::vector<std::string> names;
        for (const DrawnGraphic& d : draw->Drawn()) names.push_back(d.object->name);
        return names;
    }

    const DrawnGraphic* DrawnOf(const GameObject& object) const {
        for (const DrawnGraphic& d : draw->Drawn())
            if (d.object == &object) return &d;
        return nullptr;
    }

    // A vertex in canvas screen coordinates (origin bottom-left), as the layout gives them.
    glm::vec2 Vertex(int index) const {
        const ImDrawVert& v = draw->CanvasList()->VtxBuffer[index];
        return {v.pos.x, Screen::Size().y - v.pos.y};
    }

    // The box around what a graphic really put on screen.
    Rect Bounds(const DrawnGraphic& drawn) const {
        Rect box{glm::vec2(FLT_MAX), glm::vec2(-FLT_MAX)};
        for (int i = drawn.firstVertex; i < drawn.firstVertex + drawn.vertexCount; ++i) {
            box.min = glm::min(box.min, Vertex(i));
            box.max = glm::max(box.max, Vertex(i));
        }
        return box;
    }

    // The area its triangles cover, in square screen pixels.
    float CoveredArea(const DrawnGraphic& drawn) const {
        const ImDrawList& list = *draw->CanvasList();
        float area = 0.0f;
        for (int i = drawn.firstIndex; i + 2 < drawn.firstIndex + drawn.indexCount; i += 3) {
            const glm::vec2 a = Vertex(list.IdxBuffer[i]);
            const glm::vec2 b = Vertex(list.IdxBuffer[i + 1]);
            const glm::vec2 c = Vertex(list.IdxBuffer[i + 2]);
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }

    // Whether a screen point lies in one of a graphic's triangles (its half-pixel fringe included).
    bool Covers(const DrawnGraphic& drawn, glm::vec2 p) const {
        const ImDrawList& list = *draw->CanvasList();
        const auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) { return (b.x - a.x) * (q.y - a.y) - (q.x - a.x) * (b.y - a.y); };
        for (int i = drawn.firstIndex; i + 2 < drawn.firstIndex + drawn.indexCount; i += 3) {
            const glm::vec2 a = Vertex(list.IdxBuffer[i]);
            const glm::vec2 b = Vertex(list.IdxBuffer[i + 1]);
            const glm::vec2 c = Vertex(list.IdxBuffer[i + 2]);
            const float ab = side(a, b, p), bc = side(b, c, p), ca = side(c, a, p);
            if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
        }
        return false;
    }

    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    UiDrawSystem* draw = nullptr;
};

inline Image& AddImage(GameObject& object, glm::vec4 color = glm::vec4(1.0f)) {
    Image& image = object.AddComponent<Image>();
    image.color = color;
    return image;
}

inline Text& AddText(GameObject& object, std::string text, int fontSize, TextAlignment alignment) {
    Text& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    return label;
}

}  // namespace hh::test
