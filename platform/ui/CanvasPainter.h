#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"

struct ImDrawList;

namespace hh {

class Button;
class Engine;
class Fonts;
class GameObject;
class Graphic;
class UiTextures;

// The screen a frame of the interface is painted for.
struct CanvasView {
    glm::vec2 screenSize{1920.0f, 1080.0f};  // what the canvas lays out on, as the pointer sees it
    float pixelRatio = 1.0f;                 // drawable pixels per screen pixel, for crisp text
    const Button* pressed = nullptr;         // drawn darker while the pointer holds it
};

// One graphic as painted: where its vertices and triangles sit in the draw list, and the screen
// rectangle it was laid out in (origin bottom-left, like the canvas). Pointers hold until those
// objects go.
struct DrawnGraphic {
    const GameObject* object = nullptr;
    const Graphic* graphic = nullptr;
    Rect screenRect;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
};

// Paints the canvases into a Dear ImGui draw list, exactly as the canvas model stacks them: in the
// order of CanvasOrder.h, bottom first, so later siblings and children cover earlier ones. UiSystem
// hit-tests in that same order, so what is seen on top is what is tapped.
//
// Images fill their rectangle in their colour (with their sprite's texture when it names one) up
// to their fill amount; the image on a Button's object is its face, drawn with round corners and
// darker while pressed or not interactable; texts are wrapped inside their rectangle and aligned.
class CanvasPainter {
public:
    CanvasPainter(Fonts& fonts, UiTextures& textures) : fonts_(fonts), textures_(textures) {}

    // Tells the fonts every size the canvases' texts will be painted at, ahead of the frame.
    void RequestFonts(const Engine& engine, const CanvasView& view) const;
    // Appends the canvases to `list`, which must be in a frame of the context owning the fonts.
    std::vector<DrawnGraphic> Paint(const Engine& engine, const CanvasView& view, ImDrawList& list) const;

private:
    Fonts& fonts_;
    UiTextures& textures_;
};

}  // namespace hh
