#pragma once

// The real Gameplay scene in the house, with what the zombie tests need: the player placed by hand,
// the result screens, every zombie of the level, and a walker that plans its way over the navmesh
// on a grid, through the level's objectives to its end, either straight or keeping out of every
// zombie's view cone.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/ai/AI.h"
#include "game/ai/FOVDetection.h"
#include "game/characters/ZombieHandlerScript.h"
#include "game/core/ObjectGrabed.h"
#include "game/core/PlayerManager.h"
#include "game/scenes/HouseBuilder.h"
#include "platform/core/Transform.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/house/DoorType.h"
#include "platform/kits/house/HouseRegistry.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/GameplayFixture.h"

namespace hh::test {

class ZombieLevelsFixture : public GameplayFixture {
protected:
    static constexpr float kCapsuleHalfHeight = 0.92f;

    ZombieLevelsFixture() {
        RegisterHouses();
        nav = &engine->AddSystem<NavMeshSystem>();
        GameplayOptions().levelDataAsset = "data/levels.json";
    }
    void Start(int level) {
        LoadLevel(level);
        Frames(2);
        player = Find("Player");
        ASSERT_NE(player, nullptr);
    }
    // Puts the player's feet there, facing `yaw`.
    void PlacePlayer(glm::vec3 feet, float yaw) {
        feet.y = 0.0f;
        player->transform.SetPosition(feet + glm::vec3(0, kCapsuleHalfHeight, 0));
        Find("CameraParent")->GetComponent<MouseLook>()->SetView(yaw, 0.0f);
    }
    glm::vec3 Feet() const { return player->transform.Position() - glm::vec3(0, kCapsuleHalfHeight, 0); }
    bool FailedShown() const { return IsShown("LevelFailedScreen"); }
    bool CompleteShown() const { return IsShown("LevelCompleteScreen"); }
    double Until(const std::function<bool()>& done, double seconds) {
        for (const double end = Now() + seconds; Now() < end && !done(); Frames(1)) {}
        return Now();
    }

    // Every zombie of the scene, of either kind, whether it is its class's instance or not.
    struct ZombieView {
        GameObject* object = nullptr;
        const bool* running = nullptr;
        const bool* over = nullptr;
        const Transform* eye = nullptr;
        float maxAngle = 0.0f;
        float maxRadius = 0.0f;
    };
    std::vector<ZombieView> Zombies() const {
        std::vector<ZombieView> found;
        for (GameObject* object : engine->ActiveScene().Objects()) {
            if (!object->ActiveInHierarchy()) continue;
            const auto add = [&](auto* zombie, auto* eye) {
                if (!zombie || !eye || !eye->raycastPoint) return;
                found.push_back({object, &zombie->running, &zombie->over, eye->raycastPoint.Get(), eye->maxAngle,
                                 eye->maxRadius});
            };
            add(object->GetComponent<ZombieHandlerScript>(), object->GetComponent<FOVDetection>());
            add(object->GetComponent<ZombieHandlerScript1>(), object->GetComponent<FOVDetection1>());
        }
        return found;
    }
    bool AnyZombieRunsOrKills() const {
        for (const ZombieView& z : Zombies())
            if (*z.running || *z.over) return true;
        return false;
    }
    bool AnyZombieKilled() const {
        for (const ZombieView& z : Zombies())
            if (*z.over) return true;
        return false;
    }
    // The NPCs of the level (the gunman, the butcher) are not what these walks are about.
    void SendTheNpcsAway() {
        for (GameObject* object : engine->ActiveScene().Objects())
            if (object->GetComponent<AI>()) object->SetActive(false);
    }

    // --- The walker's grid: cells of 0.25 m over the house and its yard, walkable where the navmesh is.
    static constexpr float kCell = 0.25f;
    static constexpr float kMinX = -16.0f, kMaxX = 22.0f, kMinZ = -13.0f, kMaxZ = 10.0f;
    static constexpr int kColumns = static_cast<int>((kMaxX - kMinX) / kCell);
    static constexpr int kRows = static_cast<int>((kMaxZ - kMinZ) / kCell);

    glm::vec3 CellCentre(int cell) const {
        return {kMinX + (float(cell % kColumns) + 0.5f) * kCell, 0.0f, kMinZ + (float(cell / kColumns) + 0.5f) * kCell};
    }
    int CellAt(const glm::vec3& p) const {
        const int c = std::clamp(int((p.x - kMinX) / kCell), 0, kColumns - 1);
        const int r = std::clamp(int((p.z - kMinZ) / kCell), 0, kRows - 1);
        return r * kColumns + c;
    }
    // Whether a player standing with their feet at `feet` could be seen by a zombie's eye, with some
    // slack on the cone's edge and its depth: the walker keeps a step away from the cone.
    static bool Visible(const ZombieView& z, const glm::vec3& feet) {
        const glm::vec3 eye = z.eye->Position();
        const glm::vec3 body = feet + glm::vec3(0, kCapsuleHalfHeight, 0);
        const glm::vec3 to = body - eye;
        const float distance = glm::length(to);
        if (distance > z.maxRadius + 1.0f) return false;
        glm::vec3 flat = to / std::max(distance, 1e-4f);
        flat.y = 0.0f;
        const float cosine = glm::dot(z.eye->Forward(), flat) /
                             std::max(glm::length(z.eye->Forward()) * glm::length(flat), 1e-6f);
        if (glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f))) > z.maxAngle + 12.0f) return false;
        // Any of the body's height in sight counts, through any door the player may open on the way.
        for (const float height : {-0.6f, 0.0f, 0.7f}) {
            const glm::vec3 ray = body + glm::vec3(0, height, 0) - eye;
            const float length = glm::length(ray);
            const std::vector<RaycastHit> hits =
                Physics::RaycastAll(eye, ray, length, LayerMask::kEverything, QueryTriggers::Ignore);
            const bool hidden = std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& hit) {
                return hit.distance <= length - 0.45f && hit.collider && !OpensForThePlayer(*hit.collider);
            });
            if (!hidden) return true;
        }
        return false;
    }
    static bool OpensForThePlayer(const Collider& collider) {
        const HouseRegistry* house = HouseRegistry::Find();
        for (const Transform* t = &collider.transform(); t; t = t->Parent())
            if (DoorTypeFromObjectName(t->gameObject().name)) return house && house->IsDoorUnlocked(t->gameObject());
        return false;
    }
    struct Grid {
        std::vector<char> walkable;
        std::vector<char> watched;  // in sight of a zombie
    };
    Grid MakeGrid(bool hide) {
        // Out of the way while the grid is made, so its own capsule hides nothing.
        const glm::vec3 was = player->transform.Position();
        player->transform.SetPosition({0, -50, 0});
        Frames(1);
        Grid grid;
        grid.walkable.assign(std::size_t(kColumns * kRows), 0);
        grid.watched.assign(grid.walkable.size(), 0);
        const std::vector<ZombieView> zombies = Zombies();
        const NavMeshData* mesh = nav->Mesh();
        for (int cell = 0; cell < kColumns * kRows; ++cell) {
            const glm::vec3 p = CellCentre(cell);
            NavMeshHit hit;
            if (!mesh || !mesh->SamplePosition(p, 0.3f, hit)) continue;
            if (glm::distance(glm::vec2(hit.position.x, hit.position.z), glm::vec2(p.x, p.z)) > 0.02f) continue;
            // Nothing solid where the body would be (a zombie, a locked door, the closed garage
            // doors) but the leaf of an unlocked door, which opens as the player walks up to it.
            std::array<Collider*, 8> inTheWay{};
            const int found = Physics::OverlapSphere(p + glm::vec3(0, 1.0f, 0), 0.25f, inTheWay,
                                                     LayerMask::kEverything, QueryTriggers::Ignore);
            if (std::any_of(inTheWay.begin(), inTheWay.begin() + found, [](const Collider* c) { return !OpensForThePlayer(*c); }))
                continue;
            grid.walkable[std::size_t(cell)] = 1;
            if (hide)
                for (const ZombieView& z : zombies)
                    if (Visible(z, p)) grid.watched[std::size_t(cell)] = 1;
        }
        player->transform.SetPosition(was);
        Frames(1);
        return grid;
    }
    // The cells from `from` to the nearest cell that `goal` accepts, avoiding watched cells; empty
    // when there is no such way.
    std::vector<int> Plan(const Grid& grid, int from, const std::function<bool(const glm::vec3&)>& goal) const {
        const int count = kColumns * kRows;
        std::vector<float> cost(std::size_t(count), std::numeric_limits<float>::infinity());
        std::vector<int> previous(std::size_t(count), -1);
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        cost[std::size_t(from)] = 0.0f;
        open.push({0.0f, from});
        const auto free = [&](int c) { return grid.walkable[std::size_t(c)] && !grid.watched[std::size_t(c)]; };
        while (!open.empty()) {
            const auto [g, cell] = open.top();
            open.pop();
            if (g > cost[std::size_t(cell)]) continue;
            if (cell != from && goal(CellCentre(cell))) {
                std::vector<int> path;
                for (int at = cell; at != -1; at = previous[std::size_t(at)]) path.push_back(at);
                std::reverse(path.begin(), path.end());
                return path;
            }
            const int c = cell % kColumns, r = cell / kColumns;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if ((dr == 0 && dc == 0) || c + dc < 0 || c + dc >= kColumns || r + dr < 0 || r + dr >= kRows)
                        continue;
                    const int next = (r + dr) * kColumns + c + dc;
                    if (!free(next)) continue;
                    // No cutting a corner between two cells that are not free.
                    if (dr != 0 && dc != 0 && (!free(r * kColumns + c + dc) || !free((r + dr) * kColumns + c))) continue;
                    const float step = (dr != 0 && dc != 0) ? 1.4142f : 1.0f;
                    if (g + step < cost[std::size_t(next)]) {
                        cost[std::size_t(next)] = g + step;
                        previous[std::size_t(next)] = cell;
                        open.push({g + step, next});
                    }
                }
            }
        }
        return {};
    }
    // Walks the player along the cells at `speed`, a frame at a time, facing the way it goes; stops
    // early when `stop` says so. Places the player; a walker through the input layer overrides it.
    virtual void Walk(const std::vector<int>& cells, float speed, const std::function<bool()>& stop) {
        const float step = speed / 60.0f;
        glm::vec3 at = Feet();
        for (const int cell : cells) {
            const glm::vec3 to = CellCentre(cell);
            while (glm::distance(at, to) > 1e-3f) {
                if (stop()) return;
                const glm::vec3 d = to - at;
                const float length = glm::length(d);
                at += d * std::min(1.0f, step / length);
                PlacePlayer(at, glm::degrees(std::atan2(d.x, d.z)));
                Frames(1);
            }
        }
    }

    // Whether a player standing at `feet` can use `objective`: nothing between their eyes and it.
    static bool InReach(const glm::vec3& feet, const GameObject& objective) {
        const glm::vec3 eyes = feet + glm::vec3(0, 1.6f, 0);
        const glm::vec3 ray = objective.transform.Position() - eyes;
        RaycastHit hit;
        return !Physics::Raycast(eyes, ray, hit, glm::length(ray), LayerMask::kEverything, QueryTriggers::Ignore) ||
               &hit.gameObject() == &objective || hit.distance > glm::length(ray) - 0.15f;
    }

    // The level played by the walker: each objective in its order (used from within reach), then
    // the open-able object where the level has one, walked at `speed`, keeping out of the zombies'
    // cones when `hide`. False, with the reason in `failure`, when it finds no way.
    bool PlayThrough(bool hide, float speed, std::string& failure) {
        const Grid grid = MakeGrid(hide);
        const auto stopped = [&] { return AnyZombieKilled() || FailedShown() || CompleteShown(); };
        std::vector<Ref<GameObject>> objectives = Setting().Objects;
        for (const Ref<GameObject>& objective : objectives) {
            if (!objective) continue;
            const glm::vec3 at = objective->transform.Position();
            const std::vector<int> path = Plan(grid, CellAt(Feet()), [&](const glm::vec3& p) {
                return glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z)) < 1.6f && InReach(p, *objective);
            });
            if (path.empty()) {
                failure = "no way to " + objective->name;
                return false;
            }
            Walk(path, speed, stopped);
            if (stopped()) return true;
            PlayerManager::instance->GrabButtonPressed(objective);
            Frames(1);
        }
        const GameObject* openable = nullptr;
        for (GameObject* object : engine->ActiveScene().Objects())
            if (object->CompareTag("OpenAbleObject") && object->ActiveInHierarchy()) openable = object;
        if (!PlayerManager::instance->grabed || !openable) return true;
        const glm::vec3 door = openable->transform.Position();
        const std::vector<int> path = Plan(grid, CellAt(Feet()), [&](const glm::vec3& p) {
            return glm::distance(glm::vec2(p.x, p.z), glm::vec2(door.x, door.z)) < 0.5f;
        });
        if (path.empty()) {
            failure = "no way to the open-able object";
            return false;
        }
        Walk(path, speed, stopped);
        if (stopped()) return true;
        Until([&] { return IsShown(Setting().OpenButton->name); }, 0.5);
        if (!IsShown(Setting().OpenButton->name)) {
            failure = "the open button did not show";
            return false;
        }
        Setting().OpenButton->GetComponent<ObjectGrabed>()->ItemPressed();
        return true;
    }

    NavMeshSystem* nav = nullptr;
    GameObject* player = nullptr;
};

}  // namespace hh::test
