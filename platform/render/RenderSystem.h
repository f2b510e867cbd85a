#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/render/FrameCapture.h"
#include "platform/render/GraphicsApi.h"
#include "platform/render/LineSegment.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"

namespace hh {

class Window;

struct RenderOptions {
    // Samples per pixel of the scene: 0 or 1 for none, or kSamplesByRenderer for 4 on a GPU and
    // none on a software renderer, where multisampling costs more than the rest of the frame.
    static constexpr int kSamplesByRenderer = -1;
    int msaaSamples = kSamplesByRenderer;
    // The 3D scene's size per side as a share of the frame's, 0.25 to 1; the scene is stretched to
    // the frame and the overlays are drawn at its full size.
    float renderScale = 1.0f;
    // The context of the hidden window an offscreen renderer makes; a window given to the renderer
    // already has its own.
    GraphicsApi offscreenApi = DefaultGraphicsApi();
};

// Draws the scene with OpenGL 3.3 core (or ES 3.0), in the frame's phases:
//
//   OnInput       pumps the window's events; closing the window asks the engine to quit
//   OnRender      every enabled camera's view, in increasing camera depth, then the debug lines
//   OnEndOfFrame  the overlays (the canvas and GUI draw there, after their OnGUI pass has run),
//                 then the frame goes to the window and the buffers are swapped
//
// Overlays run at the end of the frame rather than straight after the scene so that the GUI can
// draw the very frame its OnGUI pass built. Add this system before the input system, so that the
// events pumped here reach input in the same frame.
//
// Each frame is drawn into a buffer of the renderer's own, which keeps the last frame for
// screenshots. Nothing is drawn while the window is minimised. The window (or, offscreen, the
// hidden window the system makes) must outlive the system; its GL context is current throughout.
class RenderSystem : public EngineSystem {
public:
    // Draws into the window, at its drawable size, following it as it is resized.
    explicit RenderSystem(Window& window, RenderOptions options = {});
    // Draws at a fixed size into no visible window, for screenshots and tests. Still needs a
    // display for its GL context: throws WindowError without one.
    explicit RenderSystem(glm::ivec2 offscreenSize, RenderOptions options = {});
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    RenderSettings settings;

    void OnInput() override;
    void OnRender() override;
    void OnEndOfFrame() override;

    // Called with the GL context current and the frame's buffer bound, after the 3D scene, with
    // the size of that buffer in pixels. Overlays run in the order they were added.
    //
    // When the GL context is lost and made anew (SDL's render-device reset, which SDL sends on
    // Android when the EGL context did not outlive a trip to the background), every GL object is
    // gone: each overlay's contextLost lets go of its objects first, then this system makes its own
    // again in the new context, from the meshes and textures it draws (a texture read from a file
    // reads it again); the overlays make theirs again when next drawn. The last frame is gone too.
    int AddOverlay(std::function<void(glm::ivec2 drawableSize)> draw, std::function<void()> contextLost = {});
    void RemoveOverlay(int id);

    // Lines drawn over the next frame's scene, with depth, by the main camera (or the first one
    // drawn); give them again each frame they should stay.
    void DrawLines(const std::vector<LineSegment>& segments);

    // Pixels of the picture drawn: the window's drawable size, or the offscreen size.
    glm::ivec2 FrameSize() const;
    // False until a frame has been drawn.
    bool HasFrame() const { return hasFrame_; }
    // The last frame drawn, overlays included; empty before the first.
    FrameCapture CaptureFrame() const;
    // The last frame as a PNG of FrameSize(); false, with a warning, when there is none yet or the
    // file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path) const;

    const RenderStats& LastFrameStats() const { return stats_; }
    // Samples per pixel the scene is drawn with (0 for none) and its size per side as a share of
    // the frame's, as chosen from the options and the renderer.
    int MsaaSamples() const;
    float RenderScale() const;
    // GL errors raised while drawing, counted at the end of each frame (the overlays' included).
    // Each kind is logged as an error the first time it shows; a healthy run has none.
    int GlErrorCount() const { return glErrorCount_; }
    // Blocks until the GPU has finished all drawing asked of it, for timing.
    void Finish() const;

    Window& TargetWindow() const { return *window_; }
    bool Offscreen() const { return ownedWindow_ != nullptr; }

private:
    struct Gpu;

    void Initialise(RenderOptions options);
    void RemakeGpuObjects();
    void DrawScene(glm::ivec2 size);
    void CheckGlErrors();

    std::unique_ptr<Window> ownedWindow_;
    Window* window_ = nullptr;
    glm::ivec2 offscreenSize_{0};
    std::unique_ptr<Gpu> gpu_;
    RenderOptions options_;
    int resetHandler_ = 0;

    struct Overlay {
        int id;
        std::function<void(glm::ivec2)> draw;
        std::function<void()> contextLost;
    };
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    std::vector<LineSegment> lines_;
    RenderStats stats_;
    int glErrorCount_ = 0;
    std::vector<unsigned int> glErrorsLogged_;
    long long framesDrawn_ = 0;
    bool drewThisFrame_ = false;
    bool hasFrame_ = false;
};

}  // namespace hh
