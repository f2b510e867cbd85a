/*
 * Holds the five weapons as tables of plain boxes and cylinders and turns one of them into a
 * hierarchy of scene objects. The still builder does the work: it creates a root under the given
 * transform, adds the five tabled parts, then the smaller details computed from those parts'
 * sizes. The turning variant calls it and adds a Turntable to the root. Both loops subtract the
 * same middle point, so tabled parts and details stay aligned.
 */
#include "game/frontend/WeaponModels.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/frontend/Turntable.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hh {

// The table is a function-local static, built on the first call, so references into it stay valid
// for the rest of the run. WeaponTitle indexes it by the shop's position, so its order has to
// match the shop's weapon list.
const std::array<WeaponModel, 5>& WeaponModels() {
    // Part names are looked up by text: "Body", "Barrel" and "Stock" place the details, and
    // "Stock" also picks the colour. A renamed part still compiles but loses that role.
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
    // Both bounds start far outside any weapon, so the first part replaces them.
    float front = -1e9f;
    float back = 1e9f;
    for (const WeaponPart& part : model.parts) {
        // A cylinder keeps its length in size.y because it is laid down only when built; a box's
        // length along the weapon is size.z.
        const float half = (part.round ? part.size.y : part.size.z) * 0.5f;
        front = std::max(front, part.position.z + half);
        back = std::min(back, part.position.z - half);
    }
    // For the ak47 the barrel ends at 0.44 + 0.21 = 0.65 and the stock at -0.4 - 0.17 = -0.57, so
    // the middle is 0.04. The details are not counted, though the muzzle and butt pad reach
    // slightly further.
    return (front + back) * 0.5f;
}

// Falls back to the first part, the body in every table entry, so the result always refers to a
// real part. The reference points into the model and must not outlive it.
const WeaponPart& PartNamed(const WeaponModel& model, std::string_view name) {
    for (const WeaponPart& part : model.parts)
        if (name == part.name) return part;
    return model.parts[0];
}

// The smaller parts every gun has, fitted to its five main ones: the pistol grip and the trigger
// under the body, the muzzle and the sights, a handguard round the barrel, a pad on the stock.
struct Detail {
    const char* name;
    glm::vec3 position;
    glm::vec3 size;  // a round part: its diameter, its length, its diameter, lying along the weapon
    bool round;
    bool trim;        // in the stock's colour, else in a darker metal
    float rake = 0;   // degrees the part leans back about x
};

// Measures everything from the body, barrel and stock, so a change to those in the table moves the
// details with them. Positions are still about the grip here; the builder shifts them.
std::vector<Detail> DetailsOf(const WeaponModel& model) {
    const WeaponPart& body = PartNamed(model, "Body");
    const WeaponPart& barrel = PartNamed(model, "Barrel");
    const WeaponPart& stock = PartNamed(model, "Stock");
    // For the ak47 the underside is at 0 - 0.06 = -0.06 and the grip line below at 0 - 0.46 * 0.3
    // = -0.138.
    const float under = body.position.y - body.size.y * 0.5f;
    const float top = body.position.y + body.size.y * 0.5f;
    const float grip = body.position.z - body.size.z * 0.3f;
    const float muzzle = barrel.position.z + barrel.size.y * 0.5f;
    const float bore = barrel.size.x;
    // The handguard's centre lies 0.14 barrel lengths ahead of the body and its length is 0.28 of
    // them, so its rear face meets the body's front: on the ak47 it runs from 0.23 to about 0.348.
    // The sights are likewise raised by half their own height to rest on the surface below.
    return {
        {"Grip", {0, under - 0.05f, grip - 0.012f}, {body.size.x * 0.7f, 0.11f, 0.045f}, false, true, 18.0f},
        {"Trigger Guard", {0, under - 0.032f, grip + 0.05f}, {0.012f, 0.008f, 0.075f}, false, false},
        {"Trigger", {0, under - 0.014f, grip + 0.045f}, {0.008f, 0.028f, 0.008f}, false, false, -15.0f},
        {"Muzzle", {0, barrel.position.y, muzzle + 0.015f}, {bore * 1.5f, 0.05f, bore * 1.5f}, true, false},
        {"Front Sight", {0, barrel.position.y + bore * 0.5f + 0.018f, muzzle - 0.06f}, {0.008f, 0.036f, 0.012f}, false, false},
        {"Rear Sight", {0, top + 0.01f, body.position.z - body.size.z * 0.35f}, {0.03f, 0.02f, 0.04f}, false, false},
        {"Handguard",
         {0, barrel.position.y - bore * 0.2f, body.position.z + body.size.z * 0.5f + barrel.size.y * 0.14f},
         {bore * 2.2f, bore * 2.4f, barrel.size.y * 0.28f},
         false,
         true},
        {"Butt Pad", {0, stock.position.y, stock.position.z - stock.size.z * 0.5f - 0.01f}, {stock.size.x * 1.02f, stock.size.y * 1.06f, 0.02f}, false, false},
    };
}

}  // namespace

// The Turntable goes on the root alone; the pieces are its children and turn with it.
GameObject& BuildWeaponModel(Scene& scene, Transform& stand, const WeaponModel& model) {
    GameObject& weapon = BuildStillWeaponModel(scene, stand, model);
    weapon.AddComponent<Turntable>();
    return weapon;
}

GameObject& BuildStillWeaponModel(Scene& scene, Transform& holder, const WeaponModel& model) {
    GameObject& weapon = scene.CreateObject(model.gun);
    weapon.transform.SetParent(&holder, false);
    // Only the length is centred; height and width stay as tabled. With every piece moved back by
    // this, the root's origin falls at the weapon's middle, which is the point it turns about.
    const glm::vec3 middle{0.0f, 0.0f, MiddleAlong(model)};
    for (const WeaponPart& part : model.parts) {
        GameObject& piece = scene.CreateObject(part.name);
        piece.transform.SetParent(&weapon.transform, false);
        piece.transform.SetLocalPosition(part.position - middle);
        Material material;
        // Made a string so that the text is compared, not two pointers.
        const bool stock = std::string(part.name) == "Stock";
        material.colour = glm::vec4(stock ? model.trim : model.metal, 1.0f);
        material.specular = stock ? 0.15f : 0.6f;
        material.smoothness = stock ? 0.3f : 0.7f;
        if (part.round) {
            // Cylinders stand along Y; the weapon's length runs along Z.
            piece.transform.SetLocalEulerAngles({90, 0, 0});
            // The mesh takes a radius, so the diameter is halved; size.z is not read for a round
            // part.
            piece.AddComponent<MeshRenderer>(Mesh::Cylinder(part.size.x * 0.5f, part.size.y, 20), material);
        } else {
            piece.AddComponent<MeshRenderer>(Mesh::Box(part.size), material);
        }
    }
    for (const Detail& detail : DetailsOf(model)) {
        GameObject& piece = scene.CreateObject(detail.name);
        piece.transform.SetParent(&weapon.transform, false);
        piece.transform.SetLocalPosition(detail.position - middle);
        Material material;
        // The darker metal is 0.55 of the weapon's own, so the ak47's 0.3 red becomes 0.165.
        material.colour = glm::vec4(detail.trim ? model.trim : model.metal * 0.55f, 1.0f);
        material.specular = detail.trim ? 0.15f : 0.5f;
        material.smoothness = detail.trim ? 0.3f : 0.6f;
        if (detail.round) {
            piece.transform.SetLocalEulerAngles({90, 0, 0});
            piece.AddComponent<MeshRenderer>(Mesh::Cylinder(detail.size.x * 0.5f, detail.size.y, 16), material);
        } else {
            // Only boxes lean; a rake given to a round detail would have no effect, as its turn is
            // fixed at 90 degrees.
            piece.transform.SetLocalEulerAngles({detail.rake, 0, 0});
            piece.AddComponent<MeshRenderer>(Mesh::Box(detail.size), material);
        }
    }
    return weapon;
}

}  // namespace hh
