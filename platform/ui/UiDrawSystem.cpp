#include "platform/ui/UiDrawSystem.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/detail/GuiPass.h"

namespace hh {
namespace {

// The panels are sized for a 1080-line screen and fitted to the real one like a canvas.
constexpr glm::vec2 kGuiReference{1920.0f, 1080.0f};
constexpr float kGuiFontSize = 26.0f;

ImGuiContext* CreateContext(ImFontAtlas& atlas) {
    ImGuiContext* context = ImGui::CreateContext(&atlas);
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the panels' layout is worth a file in the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "hh::GuiRenderer";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    return context;
}

}  // namespace

UiDrawSystem::UiDrawSystem()
    : atlas_(std::make_unique<ImFontAtlas>()),
      context_(CreateContext(*atlas_)),
      fonts_(*atlas_),
      painter_(fonts_, textures_) {
    ScaleStyle(1.0f);
}

// The overlay stays registered for good: systems live as long as their engine, and the render
// system, which holds the overlay, calls it only while the engine runs frames.
UiDrawSystem::UiDrawSystem(RenderSystem& render) : UiDrawSystem() {
    render.AddOverlay([this](glm::ivec2 drawableSize) { Draw(drawableSize); }, [this] { renderer_.ReleaseGpuObjects(); });
}

UiDrawSystem::~UiDrawSystem() {
    ImGui::SetCurrentContext(context_);
    if (frameOpen_) detail::CloseGuiPass();
    ImGui::DestroyContext(context_);
}

void UiDrawSystem::SetPixelRatio(float ratio) {
    if (std::isfinite(ratio) && ratio > 0.0f) pixelRatio_ = ratio;
}

CanvasView UiDrawSystem::View() const {
    CanvasView view;
    view.screenSize = screenSize_;
    view.pixelRatio = pixelRatio_;
    if (const Engine* engine = Engine::CurrentOrNull())
        if (const UiSystem* ui = engine->GetSystem<UiSystem>()) view.pressed = ui->PressedButton();
    return view;
}

void UiDrawSystem::ScaleStyle(float scale) {
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 6.0f;
    style.FrameRounding = 4.0f;
    style.ScaleAllSizes(scale);
    ImGui::GetStyle() = style;
    styleScale_ = scale;
}

void UiDrawSystem::OnGuiBegin() {
    const Engine* engine = Engine::CurrentOrNull();
    if (!engine || frameOpen_) return;
    ImGui::SetCurrentContext(context_);
    frameBuilt_ = false;

    const glm::vec2 screen = Screen::Size();
    if (screen.x >= 1.0f && screen.y >= 1.0f) screenSize_ = screen;
    const float guiScale = std::min(screenSize_.x / kGuiReference.x, screenSize_.y / kGuiReference.y);
    if (guiScale != styleScale_) ScaleStyle(guiScale);

    // Every size this frame draws must be in the atlas before the frame opens.
    const int guiPixels = std::max(1, static_cast<int>(std::lround(kGuiFontSize * guiScale * pixelRatio_)));
    painter_.RequestFonts(*engine, View());
    fonts_.Request(FontFace::Regular, guiPixels);
    if (fonts_.Build()) atlas_->SetTexID(reinterpret_cast<ImTextureID>(UiTextures::kFontAtlas));

    ImGuiIO& io = ImGui::GetIO();
    io.FontDefault = fonts_.Find(FontFace::Regular, guiPixels);
    io.FontGlobalScale = io.FontDefault ? kGuiFontSize * guiScale / io.FontDefault->FontSize : 1.0f;
    io.DisplaySize = {screenSize_.x, screenSize_.y};
    io.DisplayFramebufferScale = {pixelRatio_, pixelRatio_};
    io.DeltaTime = std::max(static_cast<float>(engine->GetClock().unscaledDeltaTime), 1e-4f);
    const ScreenPointer pointer = Screen::Pointer();
    io.MousePos = {pointer.position.x, screenSize_.y - pointer.position.y};
    io.MouseDown[0] = pointer.held;
    io.MouseWheel = pointer.scroll;

    ImGui::NewFrame();
    frameOpen_ = true;
    detail::OpenGuiPass();
}

void UiDrawSystem::OnGuiEnd() {
    const Engine* engine = Engine::CurrentOrNull();
    if (!engine || !frameOpen_) return;
    ImGui::SetCurrentContext(context_);
    detail::CloseGuiPass();
    // Painted last but into the list Dear ImGui draws first, so the panels cover the canvases.
    ImDrawList& canvasList = *ImGui::GetBackgroundDrawList();
    drawn_ = painter_.Paint(*engine, View(), canvasList);
    canvasList_ = &canvasList;
    ImGui::Render();
    frameOpen_ = false;
    frameBuilt_ = true;
}

const ImDrawData* UiDrawSystem::FrameData() const {
    if (!frameBuilt_) return nullptr;
    ImGui::SetCurrentContext(context_);
    return ImGui::GetDrawData();
}

bool UiDrawSystem::PointerOverGui() const {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetIO().WantCaptureMouse;
}

void UiDrawSystem::Draw(glm::ivec2 drawableSize) {
    if (drawableSize.y > 0) SetPixelRatio(static_cast<float>(drawableSize.y) / screenSize_.y);
    const ImDrawData* data = FrameData();
    if (!data) return;
    renderer_.Render(*data, drawableSize, *atlas_, fonts_.Generation(), textures_);
}

}  // namespace hh
