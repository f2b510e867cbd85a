/*
 * Runs the drawing side of a frame in three steps: OnInput pumps window events, OnRender draws the
 * scene through each camera into a frame target, and OnEndOfFrame lays the overlays on top, shows
 * the result and collects GL errors. drewThisFrame_ links the last two, so a skipped frame is
 * neither overlaid nor swapped. The renderer's GL objects sit together in one Gpu, so a lost
 * context is handled by dropping it and running Initialise again with the saved options.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Window.h"
#include "platform/render/detail/FrameTarget.h"
#include "platform/render/detail/LineBatch.h"
#include "platform/render/detail/ParticleBatch.h"
#include "platform/render/detail/ProbeSet.h"
#include "platform/render/detail/ScenePass.h"
#include "platform/render/detail/SceneLights.h"

namespace hh {
namespace {

// GPU copies of meshes and textures nobody holds any more are freed this often.
constexpr long long kPurgeEveryFrames = 300;

// A camera's share of the screen, in whole pixels.
struct PixelRect {
    // The bottom-left corner, as glViewport and glScissor take it.
    glm::ivec2 origin;
    glm::ivec2 size;
};

PixelRect ViewportPixels(const Camera& camera, glm::ivec2 screen) {
    const glm::vec2 s(screen);
    const glm::vec2 from = glm::clamp(glm::vec2(camera.viewport.x, camera.viewport.y), 0.0f, 1.0f) * s;
    const glm::vec2 to = glm::clamp(glm::vec2(camera.viewport.x + camera.viewport.z, camera.viewport.y + camera.viewport.w),
                                    0.0f, 1.0f) * s;
    // The two edges are rounded rather than the size, so cameras sharing an edge leave no gap and
    // do not overlap: on a screen 101 pixels wide, two halves cover 0 to 51 and 51 to 101.
    const glm::ivec2 origin(std::lround(from.x), std::lround(from.y));
    const glm::ivec2 end(std::lround(to.x), std::lround(to.y));
    return {origin, end - origin};
}

const char* GlErrorName(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "an unknown GL error";
    }
}

}  // namespace

// What the renderer keeps in the GL context, made and freed as one; the context must be current
// both times. The scene receives the address of `probes` in the constructor's body, when every
// member exists, and a Gpu has to stay where it was built for that address to hold.
struct RenderSystem::Gpu {
    Gpu(bool es, int samples, float scale) : target(samples, scale), scene(es), lines(es), particles(es) {
        scene.UseProbes(&probes);
    }

    detail::FrameTarget target;
    detail::ScenePass scene;
    detail::LineBatch lines;
    detail::SceneLights lights;
    detail::ProbeSet probes;
    detail::ParticleBatch particles;
};

RenderSystem::RenderSystem(Window& window, RenderOptions options) : window_(&window) { Initialise(options); }

// The hidden window is there for its GL context. Frames take their size from offscreenSize_, at
// least 1 × 1, and not from the window.
RenderSystem::RenderSystem(glm::ivec2 offscreenSize, RenderOptions options)
    : ownedWindow_(std::make_unique<Window>(
          WindowConfig{.size = offscreenSize, .visible = false, .vsync = false, .api = options.offscreenApi})),
      window_(ownedWindow_.get()),
      offscreenSize_(glm::max(offscreenSize, glm::ivec2(1))) {
    Initialise(options);
}

RenderSystem::~RenderSystem() {
    // The handler captures `this`, so it must be gone before the renderer is. GL objects can only
    // be deleted in their own context, hence MakeCurrent before the reset.
    window_->RemoveEventHandler(resetHandler_);
    window_->MakeCurrent();
    gpu_.reset();
}

void RenderSystem::Initialise(RenderOptions options) {
    options_ = options;
    // RemakeGpuObjects calls Initialise again, so the handler is added only the first time; a
    // second one would remake everything twice for each reset.
    if (!resetHandler_)
        resetHandler_ = window_->AddEventHandler([this](const SDL_Event& event) {
            if (event.type == SDL_RENDER_DEVICE_RESET) RemakeGpuObjects();
        });
    window_->MakeCurrent();
    const GraphicsContextInfo& context = window_->ContextInfo();
    int samples = options.msaaSamples;
    const bool software = IsSoftwareRenderer(context.renderer);
    // Left to the renderer, a software rasteriser gets no multisampling and other renderers get 4
    // samples. An explicit count is passed on unchanged.
    if (samples == RenderOptions::kSamplesByRenderer) samples = software ? 0 : 4;
    gpu_ = std::make_unique<Gpu>(context.es, samples, options.renderScale);
    gpu_->scene.BlendMipLevels(!software);
    gpu_->scene.SrgbInShader(software);
    gpu_->probes.FinishEachFace(software);
}

int RenderSystem::MsaaSamples() const { return gpu_->target.Samples(); }

float RenderSystem::RenderScale() const { return gpu_->target.SceneScale(); }

void RenderSystem::OnInput() {
    // An offscreen renderer has no window anyone can use; pumping would only take events meant for
    // a real one.
    if (Offscreen()) return;
    window_->PumpEvents();
    if (window_->QuitRequested())
        if (Engine* engine = Engine::CurrentOrNull()) engine->RequestQuit();
}

void RenderSystem::OnRender() {
    // Cleared ahead of the early returns, so that OnEndOfFrame does nothing after a minimised or
    // empty frame.
    drewThisFrame_ = false;
    if (!Offscreen() && window_->IsMinimised()) return;
    const glm::ivec2 size = FrameSize();
    if (size.x <= 0 || size.y <= 0) return;
    window_->MakeCurrent();
    DrawScene(size);
    // Lines last for one drawn frame. Those queued during a skipped frame are kept for the next
    // one that is drawn.
    lines_.clear();
    drewThisFrame_ = true;
}

void RenderSystem::DrawScene(glm::ivec2 size) {
    stats_ = {};
    gpu_->target.Resize(size);
    gpu_->target.BindForScene();
    // Cameras share out the scene's pixels, which are fewer than the frame's at a render scale.
    const glm::ivec2 frameSize = size;
    size = gpu_->target.SceneSize();

    // The GUI drew last frame with state of its own; start from a known one.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    // glClear obeys the write masks as well as the scissor box, so they have to be opened before
    // the clear below; with depth writes off, the old depth would stay.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // A copy, because the sort must not reorder the shared list.
    std::vector<Camera*> cameras = Camera::AllEnabled();
    // Cameras with a higher depth draw later, over the earlier ones; the stable sort keeps cameras
    // of equal depth in their AllEnabled order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Lines are drawn through one camera only: the main one if it is enabled, otherwise the first
    // to draw. With no cameras it is null and no lines are drawn.
    Camera* lineCamera = Camera::Main();
    if (std::find(cameras.begin(), cameras.end(), lineCamera) == cameras.end())
        lineCamera = cameras.empty() ? nullptr : cameras.front();

    gpu_->lights.Gather(Light::AllEnabled());
    stats_.lights = gpu_->lights.Count();
    // Reflection probes asked for a picture take it first, into framebuffers of their own.
    if (gpu_->probes.Capture(gpu_->scene, MeshRenderer::AllEnabled(), gpu_->lights, settings, stats_)) {
        // The viewport needs no such repair, since each camera sets its own below.
        gpu_->target.BindForScene();
        glEnable(GL_CULL_FACE);
    }

    // glViewport does not limit glClear but the scissor box does; without it one camera's clear
    // would wipe the pictures of the others.
    glEnable(GL_SCISSOR_TEST);
    for (Camera* camera : cameras) {
        const PixelRect rect = ViewportPixels(*camera, size);
        // A viewport wholly off the screen is clamped to nothing. Skipping it also keeps a zero
        // height out of the aspect ratio below.
        if (rect.size.x <= 0 || rect.size.y <= 0) continue;
        glViewport(rect.origin.x, rect.origin.y, rect.size.x, rect.size.y);
        glScissor(rect.origin.x, rect.origin.y, rect.size.x, rect.size.y);
        if (camera->clearFlags == CameraClear::SolidColour) {
            // The clear colour is written as it is: it is already the sRGB value that should show.
            const glm::vec4& c = camera->clearColour;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (camera->clearFlags == CameraClear::DepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }

        const Transform& t = camera->transform();
        detail::CameraView view;
        // The aspect ratio is that of the camera's own rectangle: the left half of a 1280 × 720
        // scene gives 640 / 720, about 0.89.
        view.viewProjection = camera->ProjectionMatrix(static_cast<float>(rect.size.x) / static_cast<float>(rect.size.y)) *
                              camera->ViewMatrix();
        view.position = t.Position();
        view.forward = t.Forward();
        view.cullingMask = camera->cullingMask;
        gpu_->scene.Draw(view, MeshRenderer::AllEnabled(), gpu_->lights, settings, stats_);
        const detail::ParticleView particleView{view.viewProjection, view.position, view.forward, t.Right(), t.Up(),
                                                view.cullingMask};
        gpu_->particles.Draw(particleView, ParticleSystem::AllEnabled(), stats_);
        if (camera == lineCamera) stats_.drawCalls += gpu_->lines.Draw(lines_, view.viewProjection);
        ++stats_.cameras;
    }
    // Left on, the last camera's scissor box would go on clipping what follows, the overlays
    // included.
    glDisable(GL_SCISSOR_TEST);
    gpu_->target.FinishScene();
    glViewport(0, 0, frameSize.x, frameSize.y);

    if (++framesDrawn_ % kPurgeEveryFrames == 0) gpu_->scene.Purge();
}

void RenderSystem::OnEndOfFrame() {
    if (!drewThisFrame_) return;
    drewThisFrame_ = false;
    const glm::ivec2 size = gpu_->target.Size();
    window_->MakeCurrent();
    gpu_->target.BindForOverlays();
    glViewport(0, 0, size.x, size.y);
    // An overlay may remove itself, or another, while it runs.
    const std::vector<Overlay> overlays = overlays_;
    for (const Overlay& overlay : overlays) {
        // An overlay that throws a std::exception is logged and the ones after it still draw.
        try {
            overlay.draw(size);
        } catch (const std::exception& error) {
            Log::Error(std::string("An overlay failed: ") + error.what());
        }
    }
    if (!Offscreen()) {
        // Framebuffer 0 is the window's own. An offscreen frame stays in the target, where
        // CaptureFrame reads it.
        gpu_->target.BlitTo(0, window_->DrawableSize());
        window_->SwapBuffers();
    }
    CheckGlErrors();
    hasFrame_ = true;
}

void RenderSystem::CheckGlErrors() {
    // GL keeps one flag per kind of error; a bounded loop, in case a lost context keeps raising.
    for (int i = 0; i < 8; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) return;
        // Each error raises the count, but each kind is logged once, so one that returns every
        // frame does not flood the log.
        ++glErrorCount_;
        if (std::find(glErrorsLogged_.begin(), glErrorsLogged_.end(), error) != glErrorsLogged_.end()) continue;
        glErrorsLogged_.push_back(error);
        Log::Error(std::string("GL error ") + GlErrorName(error) + " while drawing frame " +
                   std::to_string(framesDrawn_) + " on " + window_->ContextInfo().version);
    }
}

int RenderSystem::AddOverlay(std::function<void(glm::ivec2 drawableSize)> draw, std::function<void()> contextLost) {
    // Ids come from a running counter and are not handed out again on removal, so an old id cannot
    // remove a newer overlay. Overlays draw in the order they were added, later ones on top.
    const int id = nextOverlayId_++;
    overlays_.push_back({id, std::move(draw), std::move(contextLost)});
    return id;
}

void RenderSystem::RemakeGpuObjects() {
    Log::Warning("The GL context was lost and made anew: the renderer and the interface make their objects again");
    window_->MakeCurrent();
    // Everything lets go of its old objects before anything is made in the new context, so no old
    // name can reach a new object that happens to have the same one.
    for (const Overlay& overlay : overlays_)
        if (overlay.contextLost) overlay.contextLost();
    gpu_.reset();
    // Letting go of names the new context never made may raise errors of their own (a program's);
    // they are not errors of drawing.
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // The last picture went with the old target, so captures come back empty until another frame
    // has ended.
    hasFrame_ = false;
    // options_ still holds the sample setting as it was asked for, so a count left to the renderer
    // is chosen afresh for the new context.
    Initialise(options_);
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::DrawLines(const std::vector<LineSegment>& segments) {
    lines_.insert(lines_.end(), segments.begin(), segments.end());
}

glm::ivec2 RenderSystem::FrameSize() const { return Offscreen() ? offscreenSize_ : window_->DrawableSize(); }

FrameCapture RenderSystem::CaptureFrame() const {
    FrameCapture capture;
    // Set at the end of a frame, so the first picture on offer already has its overlays. Before
    // that the capture is returned empty.
    if (!hasFrame_) return capture;
    window_->MakeCurrent();
    const std::vector<std::uint8_t> rgba = gpu_->target.ReadPixels();
    capture.size = gpu_->target.Size();
    const auto width = static_cast<std::size_t>(capture.size.x);
    const auto height = static_cast<std::size_t>(capture.size.y);
    capture.rgb.resize(width * height * 3);
    // GL reads the bottom row first; pictures start at the top.
    for (std::size_t y = 0; y < height; ++y) {
        // In a picture 100 rows high, row 0 comes from GL's row 99. Four bytes are read and three
        // written for each pixel, as alpha is dropped.
        const std::uint8_t* from = rgba.data() + (height - 1 - y) * width * 4;
        std::uint8_t* to = capture.rgb.data() + y * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            to[x * 3 + 0] = from[x * 4 + 0];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    return capture;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) const {
    if (!hasFrame_) {
        Log::Warning("No frame has been drawn yet, so there is no screenshot for " + path.string());
        return false;
    }
    return CaptureFrame().SavePng(path);
}

void RenderSystem::Finish() const {
    window_->MakeCurrent();
    // Blocks until the GPU has carried out every command given so far, so a time measured after it
    // covers the drawing and not just the queueing.
    glFinish();
}

}  // namespace hh
