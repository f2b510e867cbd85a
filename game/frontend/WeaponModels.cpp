#include "game/frontend/WeaponModels.h"

#include <algorithm>
#include <string>

#include "game/frontend/Turntable.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hh {

const std::array<WeaponModel, 5>& WeaponModels() {
    static const std::array<WeaponModel, 5> models{{
        {"ak47",
         "AK-47",
         0,
         {0.3f, 0.3f, 0.32f},
         {0.45f, 0.24f, 0.11f},
         {{{"Body", {0, 0, 0}, {0.08f, 0.12f, 0.46f}, false},
           {"Barrel", {0, 0.025f, 0.44f}, {0.03f, 0.42f, 0.03f}, true},
           {"Stock", {0, -0.02f, -0.4f}, {0.06f, 0.11f, 0.34f}, false},
           {"Magazine", {0, -0.15f, 0.1f}, {0.05f, 0.2f, 0.09f}, false},
           {"Scope", {0, 0.08f, 0.2f}, {0.02f, 0.05f, 0.03f}, false}}}},
        {"m4",
         "M4",
         500,
         {0.26f, 0.26f, 0.28f},
         {0.18f, 0.18f, 0.18f},
         {{{"Body", {0, 0, 0}, {0.08f, 0.13f, 0.42f}, false},
           {"Barrel", {0, 0.02f, 0.4f}, {0.03f, 0.38f, 0.03f}, true},
           {"Stock", {0, -0.01f, -0.36f}, {0.06f, 0.1f, 0.3f}, false},
           {"Magazine", {0, -0.15f, 0.08f}, {0.05f, 0.19f, 0.08f}, false},
           {"Scope", {0, 0.11f, 0.02f}, {0.05f, 0.2f, 0.05f}, true}}}},
        {"sniper",
         "SNIPER",
         900,
         {0.24f, 0.28f, 0.23f},
         {0.34f, 0.36f, 0.3f},
         {{{"Body", {0, 0, 0}, {0.08f, 0.11f, 0.5f}, false},
           {"Barrel", {0, 0.02f, 0.62f}, {0.028f, 0.75f, 0.028f}, true},
           {"Stock", {0, -0.03f, -0.44f}, {0.06f, 0.14f, 0.38f}, false},
           {"Magazine", {0, -0.12f, 0.06f}, {0.05f, 0.12f, 0.1f}, false},
           {"Scope", {0, 0.12f, 0.04f}, {0.07f, 0.34f, 0.07f}, true}}}},
        {"shotgun",
         "SHOTGUN",
         1200,
         {0.28f, 0.27f, 0.27f},
         {0.4f, 0.23f, 0.11f},
         {{{"Body", {0, 0, 0}, {0.09f, 0.12f, 0.36f}, false},
           {"Barrel", {0, 0.035f, 0.46f}, {0.05f, 0.6f, 0.05f}, true},
           {"Stock", {0, -0.03f, -0.38f}, {0.07f, 0.13f, 0.38f}, false},
           {"Magazine", {0, -0.02f, 0.42f}, {0.04f, 0.46f, 0.04f}, true},
           {"Scope", {0, 0.09f, 0.6f}, {0.015f, 0.03f, 0.02f}, false}}}},
        {"mp5",
         "MP5",
         1500,
         {0.24f, 0.24f, 0.26f},
         {0.15f, 0.15f, 0.16f},
         {{{"Body", {0, 0, 0}, {0.07f, 0.12f, 0.34f}, false},
           {"Barrel", {0, 0.02f, 0.28f}, {0.035f, 0.22f, 0.035f}, true},
           {"Stock", {0, 0.01f, -0.28f}, {0.05f, 0.06f, 0.24f}, false},
           {"Magazine", {0, -0.15f, 0.1f}, {0.045f, 0.2f, 0.07f}, false},
           {"Scope", {0, 0.09f, -0.02f}, {0.02f, 0.04f, 0.12f}, false}}}},
    }};
    return models;
}

namespace {

// The parts are placed about the grip; the model turns about its middle, so that a long barrel
// never swings out of view.
float MiddleAlong(const WeaponModel& model) {
    float front = -1e9f;
    float back = 1e9f;
    for (const WeaponPart& part : model.parts) {
        const float half = (part.round ? part.size.y : part.size.z) * 0.5f;
        front = std::max(front, part.position.z + half);
        back = std::min(back, part.position.z - half);
    }
    return (front + back) * 0.5f;
}

}  // namespace

GameObject& BuildWeaponModel(Scene& scene, Transform& stand, const WeaponModel& model) {
    GameObject& weapon = BuildStillWeaponModel(scene, stand, model);
    weapon.AddComponent<Turntable>();
    return weapon;
}

GameObject& BuildStillWeaponModel(Scene& scene, Transform& holder, const WeaponModel& model) {
    GameObject& weapon = scene.CreateObject(model.gun);
    weapon.transform.SetParent(&holder, false);
    const glm::vec3 middle{0.0f, 0.0f, MiddleAlong(model)};
    for (const WeaponPart& part : model.parts) {
        GameObject& piece = scene.CreateObject(part.name);
        piece.transform.SetParent(&weapon.transform, false);
        piece.transform.SetLocalPosition(part.position - middle);
        Material material;
        const bool stock = std::string(part.name) == "Stock";
        material.colour = glm::vec4(stock ? model.trim : model.metal, 1.0f);
        material.specular = stock ? 0.15f : 0.6f;
        material.smoothness = stock ? 0.3f : 0.7f;
        if (part.round) {
            // Cylinders stand along Y; the weapon's length runs along Z.
            piece.transform.SetLocalEulerAngles({90, 0, 0});
            piece.AddComponent<MeshRenderer>(Mesh::Cylinder(part.size.x * 0.5f, part.size.y, 20), material);
        } else {
            piece.AddComponent<MeshRenderer>(Mesh::Box(part.size), material);
        }
    }
    return weapon;
}

}  // namespace hh
