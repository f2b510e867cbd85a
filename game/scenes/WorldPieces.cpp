// The house's living things: working doors and their keys, lamp switches with their probes,
// lightning and rain, the dust in the torch's beam.
#include "game/scenes/WorldPieces.h"

#include <string>

#include "game/camera/Rotate.h"
#include "game/characters/CharacterAnimations.h"
#include "game/world/LevelDoorLock.h"
#include "game/world/DoorLeaf.h"
#include "game/world/DoorPassage.h"
#include "game/world/DoorTrigger.h"
#include "game/world/Keys.h"
#include "game/world/Lightning.h"
#include "game/world/Lightswitch.h"
#include "game/world/OpenIceCreamDoor.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"
#include "platform/kits/house/HouseRegistry.h"
#include "platform/nav/NavMeshGate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ReflectionProbe.h"

namespace hh {
namespace {

// The volume reaches this far into the rooms on both sides of a door: the door is open by the
// time a walking player reaches it.
constexpr float kDoorVolumeDepth = 3.0f;
// The doorway's stretch of navmesh: across the wall and the clearance kept from it.
constexpr float kGateDepth = 0.8f;
constexpr float kGateHeight = 2.4f;
constexpr glm::vec3 kKeySize{0.22f, 0.06f, 0.02f};
// Walked into, not aimed at: the key's volume reaches from the floor to above the player's waist.
constexpr glm::vec3 kKeyVolume{0.7f, 1.4f, 0.7f};
constexpr float kProbeHeight = 1.4f;
constexpr float kProbeRange = 7.0f;

GameObject& Child(Scene& scene, const std::string& name, Transform& parent, glm::vec3 position) {
    GameObject& object = scene.CreateObject(name);
    object.transform.SetParent(&parent, false);
    object.transform.SetLocalPosition(position);
    return object;
}

}  // namespace

void DressLockableDoor(Scene& scene, const HouseDoorData& door, GameObject& hinge, GameObject& pivot, GameObject& leaf,
                       HouseRegistry* registry) {
    Animator& swing = AddCharacterController(pivot, "door");
    // The leaf sweeps through the world as it swings, and stays out of the navmesh: the doorway's
    // gate says whether agents may pass.
    leaf.AddComponent<Rigidbody>().isKinematic = true;
    leaf.AddComponent<DoorLeaf>().pivot = pivot.transform;

    const glm::vec3 middle{door.width * 0.5f, door.height * 0.5f, 0.0f};
    GameObject& volume = Child(scene, door.name + " Volume", hinge.transform, middle);
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {door.width + 0.2f, door.height, kDoorVolumeDepth};
    volume.AddComponent<DoorTrigger>().animator = swing;

    GameObject& doorway = Child(scene, door.name + " Doorway", hinge.transform, {door.width * 0.5f, 1.0f, 0.0f});
    NavMeshGate& gate = doorway.AddComponent<NavMeshGate>();
    gate.size = {door.width, kGateHeight, kGateDepth};
    DoorPassage& passage = doorway.AddComponent<DoorPassage>();
    passage.door = door.type;
    passage.gate = gate;
    passage.swing = swing;

    if (!registry) return;
    if (registry->doorOpenClips.empty()) {
        // The house's one door sound serves the creak of every door and the garage's shutting.
        if (AudioClipPtr creak = AudioClip::LoadAsset("openDoor")) registry->doorOpenClips.push_back(creak);
        registry->garageDoorSound = AudioClip::LoadAsset("openDoor");
    }
    DoorLock& lock = registry->doorLocks[static_cast<std::size_t>(door.type)];
    lock.locked = door.locked;
    if (door.key) lock.key = PlaceKey(scene, *hinge.transform.Parent(), door.type, *door.key, false);
}

void DressSwingDoor(Scene& scene, const HouseSwingDoorData& door, GameObject& hinge, GameObject& pivot, GameObject& leaf) {
    Animator& swing = AddCharacterController(pivot, "door-opening");
    swing.SetEnabled(false);  // its default state is the opening
    leaf.AddComponent<Rigidbody>().isKinematic = true;
    leaf.AddComponent<DoorLeaf>().pivot = pivot.transform;
    GameObject& volume = Child(scene, door.name + " Volume", hinge.transform, door.volume.center);
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = door.volume.size;
    auto& opener = volume.AddComponent<OpenIceCreamDoor>();
    opener.doorAnimation.push_back(swing);
    opener.doorCol = box;
    opener.isIceCreamDoor = door.iceCream;
    opener.CanOpenDoor = door.canOpen;
}

GameObject& PlaceKey(Scene& scene, Transform& parent, DoorType door, glm::vec3 position, bool locksOnArrival) {
    GameObject& key = Child(scene, std::string(DoorTypeName(door)) + " Key", parent, position);
    Material brass;
    brass.colour = {0.85f, 0.65f, 0.2f, 1.0f};
    brass.emission = {0.25f, 0.18f, 0.04f};  // a glint in the dark, so it can be found
    brass.specular = 0.8f;
    brass.smoothness = 0.8f;
    // The key turns on the spot; its volume stays put.
    GameObject& model = Child(scene, key.name + " Model", key.transform, glm::vec3(0.0f));
    model.AddComponent<MeshRenderer>(Mesh::Box(kKeySize), brass);
    auto& spin = model.AddComponent<rotate>();
    spin.speedX = 0.0f;
    spin.speedY = 90.0f;
    spin.speedZ = 0.0f;
    BoxCollider& volume = key.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = kKeyVolume;
    volume.center = {0.0f, kKeyVolume.y * 0.5f - position.y, 0.0f};
    key.AddComponent<Keys>().doorKeyType = door;
    if (locksOnArrival) key.AddComponent<LevelDoorLock>().door = door;
    return key;
}

void DressLampSwitch(Scene& scene, GameObject& lamp, GameObject& button, const HouseLampData& data, const Material& shade,
                     float glow, Transform& parent) {
    GameObject& probeObject =
        Child(scene, data.name + " Probe", parent, {data.position.x, kProbeHeight, data.position.z});
    ReflectionProbe& probe = probeObject.AddComponent<ReflectionProbe>();
    probe.range = kProbeRange;

    Lightswitch& light = button.AddComponent<Lightswitch>();
    light.lightOn = AudioClip::LoadAsset("lightSwitch");
    light.lightOff = light.lightOn;
    light.probe = probe;
    light.lamp = lamp;
    light.lampsMat = shade;
    light.hasLampsMat = true;
    light.lampsEmissionMat = shade;
    light.lampsEmissionMat.emission = data.colour * glow;
    light.hasLampsEmissionMat = true;
    light.itsOn = data.on;
}

void AddTorchDust(Scene& scene, Transform& torch) {
    GameObject& air = Child(scene, "Torch Dust", torch, {0.0f, 0.0f, 2.2f});
    ParticleSystem& dust = air.AddComponent<ParticleSystem>();
    dust.shape = ParticleShape::Box;
    dust.boxSize = {1.3f, 1.0f, 3.4f};  // inside the beam's cone, from 0.5 m out
    dust.rate = 45.0f;
    dust.maxParticles = 200;
    dust.lifetime = {2.0f, 4.0f};
    dust.speed = {0.01f, 0.05f};
    dust.gravity = {0.0f, -0.004f, 0.0f};
    dust.startSize = {0.006f, 0.014f};
    dust.startColour = {1.0f, 0.95f, 0.85f, 0.55f};
    dust.endColour = {1.0f, 0.95f, 0.85f, 0.0f};
    dust.blend = ParticleBlend::Additive;
}

void PlaceLightning(Scene& scene, Transform& root, const HouseLightningData& data) {
    GameObject& storm = Child(scene, "Lightning", root, glm::vec3(0.0f));
    GameObject& flash = Child(scene, "Lightning Flash", storm.transform, glm::vec3(0.0f));
    flash.transform.SetLocalEulerAngles({data.pitch, data.yaw, 0.0f});
    Light& light = flash.AddComponent<Light>();
    light.type = LightType::Directional;
    light.colour = data.colour;
    light.intensity = data.intensity;
    flash.SetActive(false);
    storm.AddComponent<Lightning>().Light = flash;

    int patch = 0;
    for (const glm::vec3& at : data.rain) {
        GameObject& rain = Child(scene, "Rain " + std::to_string(++patch), storm.transform, at);
        rain.transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // +Z, where drops head, points down
        ParticleSystem& drops = rain.AddComponent<ParticleSystem>();
        drops.shape = ParticleShape::Box;
        drops.boxSize = {4.0f, 4.0f, 0.1f};
        drops.rate = 320.0f;
        drops.maxParticles = 500;
        drops.lifetime = {0.55f, 0.7f};
        drops.speed = {7.0f, 8.5f};
        drops.startSize = {0.025f, 0.035f};
        drops.startColour = {0.7f, 0.75f, 0.85f, 0.55f};
        drops.endColour = {0.7f, 0.75f, 0.85f, 0.35f};
        drops.streak = 0.04f;  // about 0.3 m long at their speed
    }
}

}  // namespace hh
