#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hh::test {

// Writes every contact event it receives as "enter:Other", "exit:Other", "hit:Other" or "tap".
class ContactRecorder : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;

    // Also written here when set, for objects that do not outlive the test's checks.
    std::vector<std::string>* journal = nullptr;

    void OnTriggerEnter(Collider& other) override { Add("enter:" + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { Add("exit:" + other.gameObject().name); }
    void OnCollisionEnter(const Collision& collision) override {
        Add("hit:" + collision.gameObject().name);
        collisions.push_back(collision);
    }
    void OnTap() override { Add("tap"); }

    void Add(std::string event) {
        if (journal) journal->push_back(gameObject().name + " " + event);
        events.push_back(std::move(event));
    }

    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event ? 1 : 0;
        return n;
    }
};

// An engine with a physics world and builders for the usual shapes.
class PhysicsFixture : public EngineFixture {
protected:
    PhysicsWorld& world = engine->AddSystem<PhysicsWorld>();

    BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool trigger = false) {
        GameObject& object = engine->CreateObject(name);
        object.transform.SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }

    SphereCollider& Sphere(const std::string& name, const glm::vec3& position, float radius, bool trigger = false) {
        GameObject& object = engine->CreateObject(name);
        object.transform.SetPosition(position);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        return sphere;
    }

    // A 40 x 1 x 40 slab whose top is at y = 0.
    BoxCollider& Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    // A player-sized capsule standing with its feet at `feet`.
    CharacterMover& Mover(const glm::vec3& feet, const std::string& name = "Player") {
        GameObject& object = engine->CreateObject(name);
        object.transform.SetPosition(feet);
        auto& mover = object.AddComponent<CharacterMover>();
        mover.radius = 0.4f;
        mover.height = 1.8f;
        mover.center = {0, 0.9f, 0};
        return mover;
    }

    static ContactRecorder& Recorder(Component& on) { return on.gameObject().AddComponent<ContactRecorder>(); }
};

}  // namespace hh::test
