#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshData.h"

namespace hh {

class NavMeshAgent;
class NavMeshGate;

namespace detail {
class Crowd;
}

// The navigation service: bakes the navmesh from the static solid colliders whenever a scene has
// loaded, and moves every NavMeshAgent once per frame as one crowd, so that they steer around
// each other. Without a navmesh (nothing walkable in the scene) agents stay where they are and
// report that they are off the navmesh.
//
// A scene loaded in the background is baked ahead, on a worker thread, from the moment its fixed
// world is in place; its load takes that bake when the scene's geometry is still exactly what was
// baked, and bakes again at once otherwise, so the navmesh is the same either way.
class NavMeshSystem : public EngineSystem {
public:
    explicit NavMeshSystem(NavBakeSettings settings = {});
    ~NavMeshSystem() override;
    NavMeshSystem(const NavMeshSystem&) = delete;
    NavMeshSystem& operator=(const NavMeshSystem&) = delete;

    const NavBakeSettings& Settings() const { return settings_; }
    // Takes effect at the next bake.
    void SetSettings(const NavBakeSettings& settings) { settings_ = settings; }

    // Replaces the navmesh; agents re-place themselves on the new one and keep their destinations.
    // False, with the navmesh cleared, when nothing walkable came out.
    bool Bake(const NavGeometry& geometry);
    // Bakes from the static solid colliders of the loaded scenes, with their NavMeshGates (at most
    // 62; each closed one is closed on the new navmesh at once).
    bool BakeFromScene();
    void Clear();

    bool HasNavMesh() const { return mesh_ != nullptr; }
    const NavMeshData* Mesh() const { return mesh_.get(); }
    NavMeshData* MutableMesh() { return mesh_.get(); }
    // A gate opened to agents: those whose walk ended short of their destination plan again
    // (an agent at the end of a partial path would otherwise wait there for good).
    void ReplanShortWalks();
    double LastBakeMilliseconds() const { return lastBakeMilliseconds_; }
    // Whether the navmesh in place was baked ahead on the worker thread.
    bool LastBakeWasAhead() const { return lastBakeAhead_; }
    int AgentCount() const { return static_cast<int>(agents_.size()); }

    // For debug drawing; empty without a navmesh. See NavMeshData.
    const std::vector<glm::vec3>& DebugTriangles() const;
    const std::vector<glm::vec3>& DebugLines() const;

    // How much care the crowd takes by distance from its focus (the player): within `near` every
    // agent steers round the others as its obstacleAvoidance asks, minding neighbours within 12 of
    // its radii; out to `far` at most at the Low level, within 8 radii; beyond it with no avoidance
    // sampling, minding only neighbours within 4 radii (enough to keep apart) and straightening its
    // path by the planner's own slow rounds. Without a focus every agent gets the full care.
    struct CrowdDetail {
        float near = 20.0f;
        float far = 40.0f;
    };
    void SetFocus(Ref<Transform> focus) { focus_ = std::move(focus); }
    const Transform* Focus() const { return focus_.Get(); }
    void SetCrowdDetail(const CrowdDetail& detail) { detail_ = detail; }
    const CrowdDetail& Detail() const { return detail_; }

    void OnNavigation() override;
    void OnSceneLoaded(Scene& scene) override;
    void OnStagedWorldComplete(Scene& staged) override;
    bool WorkingAheadFor(const Scene& staged) const override;

    // What a bake made, wherever it ran.
    struct Baked {
        std::unique_ptr<NavMeshData> mesh;
        std::string failure;
        std::vector<std::string> warnings;
        double milliseconds = 0.0;
    };

private:
    friend class NavMeshAgent;

    // A bake running ahead for a staged scene, with what it was given.
    struct BakeAhead {
        const Scene* scene = nullptr;
        NavGeometry geometry;
        NavBakeSettings settings;
        std::future<Baked> result;
    };

    // The geometry and gates of the loaded scenes, or, given `staged`, of the persistent scene and
    // `staged` as they will be once it is switched in; numbers the gates.
    static NavGeometry Collect(const Scene* staged, std::vector<NavMeshGate*>& gates);
    bool Install(const NavGeometry& geometry, Baked baked);
    // Gives the freshly baked mesh the gates' states where they are not open.
    void ApplyGateStates(const std::vector<NavMeshGate*>& gates);

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void AdoptSceneAgents();
    void ReplaceCrowd(int capacity);
    // A crowd slot for an agent at `position`, growing the crowd when it is full; -1 on failure.
    int AddToCrowd(NavMeshAgent& agent, const glm::vec3& position);
    detail::Crowd* CrowdOrNull() const { return crowd_.get(); }

    NavBakeSettings settings_;
    std::unique_ptr<NavMeshData> mesh_;
    std::unique_ptr<detail::Crowd> crowd_;
    std::vector<NavMeshAgent*> agents_;
    Ref<Transform> focus_;
    CrowdDetail detail_;
    // Where the focus stood at this frame's navigation (valid while hasFocus_).
    glm::vec3 focusPoint_{0.0f};
    bool hasFocus_ = false;
    double lastBakeMilliseconds_ = 0.0;
    bool lastBakeAhead_ = false;
    std::unique_ptr<BakeAhead> ahead_;
};

}  // namespace hh
