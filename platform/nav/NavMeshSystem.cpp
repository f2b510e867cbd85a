#include "platform/nav/NavMeshSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshGate.h"
#include "platform/nav/detail/Crowd.h"
#include "platform/nav/detail/NavMeshDetour.h"
#include "platform/physics/StaticGeometry.h"

namespace hh {
namespace {

// Area numbers Recast leaves for gates: 1 to 62 (63 is plain walkable ground).
constexpr int kMaxGates = 62;

NavGateVolume GateVolume(const NavMeshGate& gate, int id) {
    const Transform& t = gate.transform();
    NavGateVolume volume;
    const glm::vec3 half = gate.size * 0.5f;
    const glm::vec3 signs[4] = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 corner = t.Position() + t.Rotation() * (signs[i] * half);
        volume.corners[static_cast<std::size_t>(i)] = {corner.x, corner.z};
    }
    volume.minY = t.Position().y - half.y;
    volume.maxY = t.Position().y + half.y;
    volume.id = id;
    return volume;
}

// Slots are cheap; start with room for a level's worth of NPCs and double when full.
constexpr int kInitialCrowdCapacity = 64;

const std::vector<glm::vec3>& Empty() {
    static const std::vector<glm::vec3> empty;
    return empty;
}

}  // namespace

NavMeshSystem::NavMeshSystem(NavBakeSettings settings) : settings_(settings) {}

NavMeshSystem::~NavMeshSystem() {
    for (NavMeshAgent* agent : agents_) {
        agent->LeaveCrowd();
        agent->system_ = nullptr;
    }
}

namespace {

// Runs on the worker thread too: it touches nothing but what it is given.
NavMeshSystem::Baked BakeGeometry(const NavGeometry& geometry, const NavBakeSettings& settings) {
    NavMeshSystem::Baked baked;
    const auto start = std::chrono::steady_clock::now();
    baked.mesh = NavMeshData::Bake(geometry, settings, &baked.failure, &baked.warnings);
    baked.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return baked;
}

}  // namespace

bool NavMeshSystem::Bake(const NavGeometry& geometry) {
    AdoptSceneAgents();
    lastBakeAhead_ = false;
    return Install(geometry, BakeGeometry(geometry, settings_));
}

bool NavMeshSystem::Install(const NavGeometry& geometry, Baked baked) {
    for (const std::string& warning : baked.warnings) Log::Warning(warning);
    lastBakeMilliseconds_ = baked.milliseconds;
    Clear();
    if (!baked.mesh) {
        // A scene with no floor at all (a menu) is normal; a failed bake of real geometry is not.
        if (geometry.Empty())
            Log::Info("NavMesh: no static geometry to bake");
        else
            Log::Warning("NavMesh bake failed: " + baked.failure);
        return false;
    }
    mesh_ = std::move(baked.mesh);
    char line[128];
    std::snprintf(line, sizeof(line), "NavMesh baked in %.1f ms%s: %d polygons", lastBakeMilliseconds_,
                  lastBakeAhead_ ? " while loading" : "", mesh_->PolygonCount());
    Log::Info(line);
    ReplaceCrowd(std::max(kInitialCrowdCapacity, static_cast<int>(agents_.size())));
    return true;
}

NavGeometry NavMeshSystem::Collect(const Scene* staged, std::vector<NavMeshGate*>& gates) {
    NavGeometry geometry;
    const Engine* engine = Engine::CurrentOrNull();
    if (!engine) return geometry;
    std::vector<NavMeshGate*> found;
    if (staged) {
        CollectStaticSolidTriangles(*engine, *staged, geometry.vertices, geometry.indices);
        for (const Scene* scene : {&engine->PersistentScene(), staged})
            for (const GameObject* object : engine->ObjectsOf(*scene))
                for (NavMeshGate* gate : object->GetComponents<NavMeshGate>()) found.push_back(gate);
    } else {
        CollectStaticSolidTriangles(*engine, geometry.vertices, geometry.indices);
        found = engine->FindObjectsOfType<NavMeshGate>(true);
    }
    for (NavMeshGate* gate : found) {
        gate->id_ = 0;
        if (static_cast<int>(gates.size()) == kMaxGates) {
            // Said once, when the scene is loaded, not again for the bake ahead of it.
            if (!staged) Log::Warning("NavMesh: more than 62 gates; " + gate->DisplayName() + " is baked as open floor");
            continue;
        }
        gates.push_back(gate);
        gate->id_ = static_cast<int>(gates.size());
        geometry.gates.push_back(GateVolume(*gate, gate->id_));
    }
    return geometry;
}

bool NavMeshSystem::BakeFromScene() {
    std::vector<NavMeshGate*> gates;
    const NavGeometry geometry = Collect(nullptr, gates);
    const bool baked = Bake(geometry);
    if (baked) ApplyGateStates(gates);
    return baked;
}

void NavMeshSystem::ApplyGateStates(const std::vector<NavMeshGate*>& gates) {
    for (NavMeshGate* gate : gates)
        if (gate->state_ != NavGateState::Open) mesh_->SetGateState(gate->id_, gate->state_);
}

void NavMeshSystem::OnStagedWorldComplete(Scene& staged) {
    std::vector<NavMeshGate*> gates;
    auto ahead = std::make_unique<BakeAhead>();
    ahead->scene = &staged;
    ahead->geometry = Collect(&staged, gates);
    ahead->settings = settings_;
    ahead->result = std::async(std::launch::async, BakeGeometry, std::cref(ahead->geometry), ahead->settings);
    // Replacing the bake of a scene that was dropped waits for that bake to end.
    ahead_ = std::move(ahead);
}

bool NavMeshSystem::WorkingAheadFor(const Scene& staged) const {
    return ahead_ && ahead_->scene == &staged &&
           ahead_->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void NavMeshSystem::ReplanShortWalks() {
    for (NavMeshAgent* agent : agents_)
        if (agent->hasDestination_ && agent->status_ == NavPathStatus::Partial) agent->resubmit_ = true;
}

void NavMeshSystem::Clear() {
    for (NavMeshAgent* agent : agents_) agent->LeaveCrowd();
    crowd_.reset();
    mesh_.reset();
}

const std::vector<glm::vec3>& NavMeshSystem::DebugTriangles() const {
    return mesh_ ? mesh_->DebugTriangles() : Empty();
}

const std::vector<glm::vec3>& NavMeshSystem::DebugLines() const { return mesh_ ? mesh_->DebugLines() : Empty(); }

void NavMeshSystem::OnSceneLoaded(Scene& scene) {
    const std::unique_ptr<BakeAhead> ahead = std::move(ahead_);
    std::vector<NavMeshGate*> gates;
    const NavGeometry geometry = Collect(nullptr, gates);
    bool baked = false;
    if (ahead && ahead->scene == &scene && ahead->settings == settings_ && ahead->geometry == geometry) {
        AdoptSceneAgents();
        lastBakeAhead_ = true;
        baked = Install(geometry, ahead->result.get());
    } else {
        // The creation steps changed the fixed world (or nothing was baked ahead): bake what is there.
        baked = Bake(geometry);
    }
    if (baked) ApplyGateStates(gates);
}

void NavMeshSystem::OnNavigation() {
    // Copies: placing an agent may grow the crowd, and that walks the list too.
    const std::vector<NavMeshAgent*> agents = agents_;
    const Transform* focus = focus_.Get();
    hasFocus_ = focus != nullptr;
    if (focus) focusPoint_ = focus->Position();
    for (NavMeshAgent* agent : agents) agent->BeforeCrowdStep();
    const float deltaTime = Time::DeltaTime();
    if (crowd_ && deltaTime > 0.0f) crowd_->Raw().update(deltaTime, nullptr);
    for (NavMeshAgent* agent : agents) agent->AfterCrowdStep(deltaTime);
}

void NavMeshSystem::Register(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    agent.system_ = this;
}

void NavMeshSystem::Unregister(NavMeshAgent& agent) {
    std::erase(agents_, &agent);
    agent.system_ = nullptr;
}

// Agents made before this system was added found no one to register with.
void NavMeshSystem::AdoptSceneAgents() {
    const Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    for (NavMeshAgent* agent : engine->FindObjectsOfType<NavMeshAgent>(true))
        if (!agent->system_) Register(*agent);
}

void NavMeshSystem::ReplaceCrowd(int capacity) {
    for (NavMeshAgent* agent : agents_) agent->LeaveCrowd();
    crowd_.reset();
    if (!mesh_) return;
    // The crowd's own placement search scales with its largest agent; the baked radius is the norm.
    auto crowd = std::make_unique<detail::Crowd>(mesh_->Detour(), capacity, std::max(settings_.agentRadius, 1.0f));
    if (!crowd->Valid()) {
        Log::Error("NavMesh: could not create a crowd of " + std::to_string(capacity) + " agents");
        return;
    }
    crowd_ = std::move(crowd);
}

int NavMeshSystem::AddToCrowd(NavMeshAgent& agent, const glm::vec3& position) {
    if (!crowd_) return -1;
    dtCrowdAgentParams params{};
    params.radius = std::max(agent.radius, 0.01f);
    params.height = std::max(agent.height, 0.01f);
    params.userData = &agent;
    int slot = crowd_->Raw().addAgent(detail::Ptr(position), &params);
    if (slot >= 0) return slot;
    // Full: a bigger crowd takes everyone back, each at the spot it had reached.
    ReplaceCrowd(crowd_->Capacity() * 2);
    if (!crowd_) return -1;
    for (NavMeshAgent* other : agents_)
        if (other != &agent && other->IsActiveAndEnabled()) other->TryPlace();
    return crowd_->Raw().addAgent(detail::Ptr(position), &params);
}

}  // namespace hh
