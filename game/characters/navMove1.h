#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace hh {

class GameObject;
class NavMeshAgent;
class PathContainer;
class Transform;

// Walks a character along the waypoints of a path container with its navigation agent, firing the
// waypoint's hook on each arrival; at the end of the list it stops, loops (walking back to the
// first waypoint with closeLoop, else jumping there), ping-pongs or carries on in a shuffled order.
// Travel order is path order, or the reverse with `reverse`; the hooks always go by path order.
//
// In random order a waypoint's index is read from its name, "Waypoint <index>". The shuffle draws
// from the engine's seeded random numbers, so a seeded run repeats. A one-waypoint path in random
// order stays on its waypoint.
class navMove1 : public Component {
public:
    enum class LoopType : std::int32_t { none = 0, loop = 1, pingPong = 2, random = 3 };

    Ref<PathContainer> pathContainer;
    Ref<GameObject> waypointManager;  // for the scene; no step reads it
    bool onStart = false;
    bool moveToPath = false;
    bool reverse = false;
    int startPoint = 0;    // in path order
    int currentPoint = 0;  // in travel order
    bool closeLoop = false;
    bool updateRotation = true;
    // One hook per waypoint, in path order; an empty entry fires nothing.
    std::vector<std::shared_ptr<EventHook<>>> events;
    LoopType loopType = LoopType::none;
    std::vector<Ref<Transform>> waypoints;  // the working copy, in travel order

    navMove1();

    void Awake() override;
    void Start() override;

    void StartMove();
    void Stop();
    void GoToWaypoint(int index);  // in path order
    void Pause(float seconds);     // seconds <= 0: until Resume
    void Resume();
    void Reverse();
    void SetPath(Ref<PathContainer> newPath);
    void ResetToStart();
    void ChangeSpeed(float value);

    bool Waiting() const { return waiting; }

private:
    Task Move();
    Task NextWaypoint();
    Task WaitForDestination();
    Task ReachedEnd();
    Task Wait(float secs);
    void OnWaypointChange(int index);
    void RandomizeWaypoints();
    void PlaceOn(const Transform& waypoint);
    int Count() const { return static_cast<int>(waypoints.size()); }

    bool repeat = false;
    Ref<NavMeshAgent> agent;
    int rndIndex = 0;
    bool waiting = false;
};

}  // namespace hh
