#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace hh::test {

// Counts the methods an animation calls on its object by name.
class EventCounter : public Component {
public:
    EventCounter() {
        for (const char* name : {"Left", "Right", "Start"}) ExposeMethod(name, [this, name] { journal.Add(name); });
    }
    Journal journal;
};

// A small rig, "Body" with Hips/Spine/Head below it, and clips that are easy to read back: the
// position clips move Hips, the rotation clip turns Head. The engine steps by exact binary
// fractions of a second (Advance), so times land on keys exactly.
class AnimFixture : public EngineFixture {
protected:
    AnimFixture() {
        body = &engine->CreateObject("Body");
        hips = &engine->CreateObject("Hips");
        spine = &engine->CreateObject("Spine");
        head = &engine->CreateObject("Head");
        hips->transform.SetParent(&body->transform, false);
        spine->transform.SetParent(&hips->transform, false);
        head->transform.SetParent(&spine->transform, false);
        spine->transform.SetLocalPosition({0.0f, 0.5f, 0.0f});
        head->transform.SetLocalPosition({0.0f, 0.4f, 0.0f});
    }

    // Steps the engine by `seconds` in frames of `frame` seconds.
    void Advance(double seconds, double frame = 0.125) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) engine->Step(frame);
    }

    glm::vec3 HipsAt() const { return hips->transform.LocalPosition(); }
    // The head's yaw in degrees, from its local rotation.
    float HeadYaw() const {
        const glm::vec3 forward = head->transform.LocalRotation() * glm::vec3(0, 0, 1);
        return glm::degrees(std::atan2(forward.x, forward.z));
    }

    // Hips slides along x from 0 to `length` over the clip, so x reads back the clip time.
    static std::shared_ptr<AnimationClip> Slide(const std::string& name, float length = 1.0f) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = length;
        clip->Track("Hips").position.Add(0.0f, {0, 0, 0});
        clip->Track("Hips").position.Add(length, {length, 0, 0});
        return clip;
    }
    // Hips held at one place for the whole clip.
    static std::shared_ptr<AnimationClip> Hold(const std::string& name, glm::vec3 at, float length = 1.0f) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = length;
        clip->Track("Hips").position.Add(0.0f, at);
        clip->Track("Hips").position.Add(length, at);
        return clip;
    }
    // Head turns from yaw 0 to `degrees` over one second.
    static std::shared_ptr<AnimationClip> Turn(const std::string& name, float degrees) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = 1.0f;
        clip->Track("Hips/Spine/Head").rotation.Add(0.0f, glm::quat(1, 0, 0, 0));
        clip->Track("Hips/Spine/Head").rotation.Add(1.0f, glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
        return clip;
    }
    // One second with "Left" at 0.25 s and "Right" at 0.75 s.
    static std::shared_ptr<AnimationClip> Steps(const std::string& name) {
        auto clip = Slide(name);
        clip->AddEvent(0.25f, "Left");
        clip->AddEvent(0.75f, "Right");
        return clip;
    }

    GameObject* body = nullptr;
    GameObject* hips = nullptr;
    GameObject* spine = nullptr;
    GameObject* head = nullptr;
};

}  // namespace hh::test
