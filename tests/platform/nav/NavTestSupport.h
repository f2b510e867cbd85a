#pragma once

#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "support/EngineFixture.h"

namespace hh::test {

// Axis-aligned footprint of a wall, for "never walked through it" checks.
struct Footprint {
    glm::vec3 center;
    glm::vec3 size;
    bool Contains(const glm::vec3& p, float margin) const {
        return std::abs(p.x - center.x) < size.x * 0.5f + margin && std::abs(p.z - center.z) < size.z * 0.5f + margin;
    }
};

// A 0.2-thick floor slab whose top is at y = 0.
inline void AddFloor(NavGeometry& geometry, const glm::vec3& center, float sizeX, float sizeZ) {
    geometry.AddBox(center - glm::vec3(0.0f, 0.1f, 0.0f), {sizeX, 0.2f, sizeZ});
}

inline Footprint AddWall(NavGeometry& geometry, const glm::vec3& base, const glm::vec3& size) {
    geometry.AddBox(base + glm::vec3(0.0f, size.y * 0.5f, 0.0f), size);
    return {base, size};
}

// Keeps stderr quiet and captures log lines, for tests without an engine fixture.
struct QuietLog {
    QuietLog() { Log::SetEcho(false); }
    ~QuietLog() { Log::SetEcho(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    LogCapture lines;
};

// Test names for tables of cases that carry a `name`.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    std::string name = param.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// Steps frames until `done` answers true; false when `seconds` of game time ran out first.
inline bool StepUntil(Engine& engine, const std::function<bool()>& done, double seconds,
                      const std::function<void()>& eachFrame = {}) {
    const double end = engine.GetClock().gameTime + seconds;
    while (engine.GetClock().gameTime < end) {
        engine.Step();
        if (eachFrame) eachFrame();
        if (done()) return true;
    }
    return false;
}

inline bool Arrived(const NavMeshAgent& agent) {
    return !agent.PathPending() && agent.RemainingDistance() <= agent.stoppingDistance;
}

// A headless engine with the navigation service, agents made on demand.
class NavFixture : public EngineFixture {
protected:
    NavMeshSystem& nav = engine->AddSystem<NavMeshSystem>(NavBakeSettings{});

    void Bake(const NavGeometry& geometry) { ASSERT_TRUE(nav.Bake(geometry)); }

    NavMeshAgent& MakeAgent(const glm::vec3& at, const std::string& name = "Agent") {
        GameObject& object = engine->CreateObject(name);
        object.transform.SetPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }

    bool StepUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& eachFrame = {}) {
        return test::StepUntil(*engine, done, seconds, eachFrame);
    }
};

}  // namespace hh::test
