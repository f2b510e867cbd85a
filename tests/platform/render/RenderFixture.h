#pragma once

#include <cstdlib>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "support/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace hh::test {

// Building blocks for scenes in code.
inline Camera& AddCamera(Engine& engine, const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f),
                         const glm::vec4& clear = {0.2f, 0.4f, 0.6f, 1.0f}) {
    GameObject& object = engine.CreateObject("Camera");
    object.tag = "MainCamera";
    object.transform.SetPosition(position);
    object.transform.SetEulerAngles(euler);
    Camera& camera = object.AddComponent<Camera>();
    camera.clearColour = clear;
    return camera;
}

inline MeshRenderer& AddBox(Engine& engine, const glm::vec3& position, const glm::vec3& colour,
                            const glm::vec3& size = glm::vec3(1.0f)) {
    GameObject& object = engine.CreateObject("Box");
    object.transform.SetPosition(position);
    Material material;
    material.colour = glm::vec4(colour, 1.0f);
    return object.AddComponent<MeshRenderer>(Mesh::Box(size), material);
}

inline Light& AddLight(Engine& engine, LightType type, const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f),
                       const glm::vec3& colour = glm::vec3(1.0f), float intensity = 1.0f) {
    GameObject& object = engine.CreateObject("Light");
    object.transform.SetPosition(position);
    object.transform.SetEulerAngles(euler);
    Light& light = object.AddComponent<Light>();
    light.type = type;
    light.colour = colour;
    light.intensity = intensity;
    return light;
}

// Whether a missing GL context fails the test rather than skipping it: set where a display was
// made for the tests, so that they cannot pass by skipping.
inline bool DisplayRequired() { return std::getenv("HH_REQUIRE_DISPLAY") != nullptr; }

// A headless engine drawing offscreen at kWidth × kHeight, on the context HH_GL names (ctest runs
// these once on each, under a private Xvfb); the test skips when there is no display or no such
// context to be had.
class RenderFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        try {
            renderer = &engine->AddSystem<RenderSystem>(glm::ivec2(kWidth, kHeight));
        } catch (const WindowError& error) {
            if (DisplayRequired()) FAIL() << "No GL context: " << error.what();
            GTEST_SKIP() << "No GL context: " << error.what();
        }
    }

    // Whatever a test drew, it drew without a GL error, on either context.
    void TearDown() override {
        if (renderer) {
            EXPECT_EQ(renderer->GlErrorCount(), 0) << "on " << renderer->TargetWindow().ContextInfo().version;
        }
    }

    FrameCapture Render() {
        Frames(1);
        return renderer->CaptureFrame();
    }

    // A scene lit only by what the test adds.
    void Darkness() { renderer->settings.ambientColour = glm::vec3(0.0f); }

    RenderSystem* renderer = nullptr;
};

inline std::string ToString(const glm::ivec3& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

inline int Brightness(const glm::ivec3& c) { return (c.r + c.g + c.b) / 3; }

}  // namespace hh::test
