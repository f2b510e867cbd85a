#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GuiRenderer.h"
#include "platform/ui/UiTextures.h"

struct ImDrawData;
struct ImDrawList;
struct ImFontAtlas;
struct ImGuiContext;

namespace hh {

class RenderSystem;

// Draws the interface: the canvases, then the immediate-mode panels of the components' OnGUI on
// top, as one Dear ImGui frame.
//
// The frame is built in the GUI pass, with no GPU involved: OnGuiBegin readies the fonts the
// canvases' texts need and opens the Dear ImGui frame, so OnGUI code can use Gui; OnGuiEnd paints
// the canvases beneath those panels and closes the frame. Draw puts the frame on screen with the GL
// context current; given a RenderSystem, the system draws as one of its overlays, which run at the
// end of the frame, after the 3D scene and after this frame's GUI pass. Without one (headless runs,
// tests) frames are still built, and can be counted and measured.
//
// The canvases are laid out on Screen::Size(), the screen the pointer and UiSystem see, read anew
// each frame, so a resized window is laid out for its new shape from the next frame on; Draw
// stretches that over the drawable and keeps the drawable-to-screen ratio, so the next frame
// rasterises its texts for the pixels they really cover.
class UiDrawSystem : public EngineSystem {
public:
    UiDrawSystem();
    // Draws in the render system's overlay, which it must not outlive.
    explicit UiDrawSystem(RenderSystem& render);
    ~UiDrawSystem() override;
    UiDrawSystem(const UiDrawSystem&) = delete;
    UiDrawSystem& operator=(const UiDrawSystem&) = delete;

    void OnGuiBegin() override;
    void OnGuiEnd() override;

    // Draws the last frame built into the framebuffer bound now; nothing before the first frame or
    // while a frame is being built.
    void Draw(glm::ivec2 drawableSize);
    // Frees the GL objects while their context is still current.
    void ReleaseGpuObjects() { renderer_.ReleaseGpuObjects(); }

    // The last frame built: the canvases' list first, then the panels' windows; null before the
    // first frame and during the GUI pass.
    const ImDrawData* FrameData() const;
    // What the canvases drew in the last frame, bottom first, and the list they drew it into.
    const std::vector<DrawnGraphic>& Drawn() const { return drawn_; }
    const ImDrawList* CanvasList() const { return frameBuilt_ ? canvasList_ : nullptr; }
    // True when the pointer is over a panel, so a tap there is meant for the panel.
    bool PointerOverGui() const;

    // Drawable pixels per screen pixel; Draw updates it, a renderer that knows better may set it.
    float PixelRatio() const { return pixelRatio_; }
    void SetPixelRatio(float ratio);

private:
    CanvasView View() const;
    void ScaleStyle(float scale);

    std::unique_ptr<ImFontAtlas> atlas_;
    ImGuiContext* context_ = nullptr;
    Fonts fonts_;
    UiTextures textures_;
    CanvasPainter painter_;
    GuiRenderer renderer_;
    std::vector<DrawnGraphic> drawn_;
    const ImDrawList* canvasList_ = nullptr;
    glm::vec2 screenSize_{1920.0f, 1080.0f};
    float pixelRatio_ = 1.0f;
    float styleScale_ = 1.0f;
    bool frameOpen_ = false;
    bool frameBuilt_ = false;
};

}  // namespace hh
