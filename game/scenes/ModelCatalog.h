#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/Material.h"

namespace hh {

class GameObject;
class Scene;

// The things of the house drawn as what they are: furniture, props and every level's objectives,
// each a few of the renderer's shapes, made once here and reused wherever one stands.
//
// A model is drawn in metres in its own space: +Y up, its front (a wardrobe's doors, a chair's
// seat edge, a car's bonnet) towards −Z. Each part has a look: "self" is the material of the record
// that placed it (so a wooden and a painted wardrobe share one model), a name of the catalog's own
// palette (gold, bone, wax, …), or else a house material by name.
enum class ModelShape { Box, Cylinder, Sphere, Wedge };

struct ModelPart {
    ModelShape shape = ModelShape::Box;
    glm::vec3 centre{0.0f};
    glm::vec3 size{0.1f};      // a cylinder's and a sphere's diameters in x and z, its height in y
    glm::vec3 rotation{0.0f};  // degrees about x, y, z
    std::string_view look = "self";
};

struct Model {
    std::string name;  // lower case; what a record's name ends with ("kitchen chair 2" is a "chair")
    std::vector<ModelPart> parts;
    glm::vec3 min{0.0f}, max{0.0f};  // the box around the parts
    // The box a record's size fills: the box around all the parts, or around the first few where
    // the rest reach out of it (a shelf's brackets under its board, a tree's branches).
    glm::vec3 fitMin{0.0f}, fitMax{0.0f};
    glm::vec3 Size() const { return fitMax - fitMin; }
};

// The model a record of this name is drawn as: the whole name, then the name without its first
// words one by one, each without a trailing number or a level's own mark ("L3 Radio" is a
// "radio", "Room1 Wall Shelf" a "shelf" if there is no "wall shelf"). Null when none fits.
const Model* FindModel(std::string_view objectName);
// Every model, in the catalog's order.
const std::vector<Model>& Models();

// A house material by name; the model's "self" parts get `self`.
using MaterialLookup = std::function<Material(std::string_view)>;

// Draws `model` into `object`, stretched so that its fitting box fills a box of `size` centred
// `centre` in the object's space (the model's own size keeps its proportions). The parts of one look are one
// mesh: the first look's is drawn by the object itself, the others by children named
// "<object> <look>". Returns the number of meshes drawn.
int BuildModel(Scene& scene, GameObject& object, const Model& model, glm::vec3 centre, glm::vec3 size,
               const Material& self, const MaterialLookup& houseMaterial);

}  // namespace hh
