#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/ui/UiDrawSystem.h"
#include "UiDrawFixture.h"

namespace hh::test {
namespace {

int PixelsApart(const FrameCapture& a, const FrameCapture& b) {
    if (a.size != b.size) return -1;
    int apart = 0;
    for (int y = 0; y < a.size.y; ++y)
        for (int x = 0; x < a.size.x; ++x)
            if (a.At(x, y) != b.At(x, y)) ++apart;
    return apart;
}

// As a phone does when its EGL context does not outlive a trip to the background: the old context
// goes with every GL object in it, SDL makes a new one for the window, makes it current and says so
// with a render-device reset. A textured box read from a file (whose pixels the renderer let go
// once uploaded) and the interface (a sprite and a text, the font's atlas) are drawn again exactly
// as before, with no GL error.
TEST(RenderOverlayTest, ANewGlContextGetsTheSceneAndTheInterfaceDrawnAsBefore) {
    Log::SetEcho(false);
    Engine engine;
    RenderSystem* render = nullptr;
    try {
        render = &engine.AddSystem<RenderSystem>(glm::ivec2(320, 180), RenderOptions{0});
    } catch (const WindowError& e) {
        Log::SetEcho(true);
        if (std::getenv("HH_REQUIRE_DISPLAY")) FAIL() << e.what();
        GTEST_SKIP() << e.what();
    }
    engine.AddSystem<Screen>().SetSize({320, 180});
    engine.AddSystem<InputSystem>();
    engine.AddSystem<UiDrawSystem>(*render);
    render->settings.ambientColour = glm::vec3(1.0f);  // the texture as it is

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("hh_lost_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const unsigned char pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const std::string file = (folder / "quadrants.png").string();
    ASSERT_TRUE(stbi_write_png(file.c_str(), 2, 2, 4, pixels, 2 * 4));

    GameObject& eye = engine.CreateObject("Camera");
    eye.tag = "MainCamera";
    eye.transform.SetPosition({0, 0, -2.5f});
    eye.AddComponent<Camera>().clearColour = {0.2f, 0.2f, 0.2f, 1.0f};
    Material material;
    material.texture = Texture::Load(file);
    ASSERT_TRUE(material.texture);
    engine.CreateObject("Box").AddComponent<MeshRenderer>(Mesh::Box(glm::vec3(1.0f)), material);
    GameObject& canvas = MakeCanvas(engine, "Canvas");
    AddImage(MakeBox(canvas, "sprite", {200, 200}, {300, 300})).sprite = MakeSprite("quadrants", file, {2, 2});
    AddText(MakeBox(canvas, "words", {1400, 900}, {900, 200}), "LOST", 120, TextAlignment::MiddleCenter);

    engine.RunFrames(2);
    const FrameCapture before = render->CaptureFrame();
    ASSERT_FALSE(before.Empty());
    EXPECT_FALSE(material.texture->HoldsPixels()) << "let go once uploaded, so the new context reads the file again";

    Window& window = render->TargetWindow();
    void* const old = window.NativeContext();
    SDL_GL_MakeCurrent(window.NativeHandle(), nullptr);
    SDL_GL_DeleteContext(old);
    ASSERT_NE(SDL_GL_CreateContext(window.NativeHandle()), nullptr) << SDL_GetError();
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    window.PumpEvents();
    EXPECT_NE(window.NativeContext(), old);
    EXPECT_FALSE(render->HasFrame());

    engine.RunFrames(2);
    const FrameCapture after = render->CaptureFrame();
    std::filesystem::remove_all(folder);
    EXPECT_EQ(PixelsApart(before, after), 0);
    EXPECT_EQ(render->GlErrorCount(), 0);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace hh::test
