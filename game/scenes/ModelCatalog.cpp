// The furniture, props and objectives of the house, each a handful of the renderer's shapes.
#include "game/scenes/ModelCatalog.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hh {
namespace {

// The catalog's own paints, for what no house material covers. Colours are sRGB.
struct Look {
    // The key that a ModelPart's look is compared with, letter for letter. A look that is not in
    // the table, such as "darkwood" or "earth", is asked of the house materials instead, and
    // "self" never gets this far.
    std::string_view name;
    glm::vec3 colour;
    float specular = 0.0f;
    float smoothness = 0.5f;
    // Brightness of the paint's own. It makes a flame or a lens look lit, but no light source is
    // created for it here.
    glm::vec3 emission{0.0f};
};

// FindLook takes the first match, so names must stay unique. A name in this table also wins over a
// house material of the same name, because BuildModel asks here first; adding one changes every
// part that uses that look.
const Look kPalette[] = {
    {"white", {0.85f, 0.84f, 0.8f}, 0.2f, 0.5f},
    {"black", {0.04f, 0.04f, 0.045f}, 0.3f, 0.6f},
    {"rubber", {0.05f, 0.05f, 0.05f}, 0.05f, 0.2f},
    {"dark", {0.08f, 0.065f, 0.055f}},
    {"steel", {0.6f, 0.62f, 0.66f}, 0.7f, 0.8f},
    {"chrome", {0.8f, 0.82f, 0.85f}, 0.9f, 0.9f},
    {"gold", {0.92f, 0.7f, 0.22f}, 0.9f, 0.8f},
    {"brass", {0.7f, 0.55f, 0.25f}, 0.7f, 0.7f},
    {"wax", {0.92f, 0.88f, 0.76f}, 0.1f, 0.3f},
    {"flame", {1.0f, 0.8f, 0.4f}, 0.0f, 0.5f, {1.0f, 0.6f, 0.2f}},
    {"bone", {0.82f, 0.77f, 0.64f}, 0.1f, 0.3f},
    {"paper", {0.88f, 0.85f, 0.75f}},
    {"leather", {0.34f, 0.15f, 0.08f}, 0.2f, 0.4f},
    {"red", {0.62f, 0.07f, 0.05f}, 0.3f, 0.6f},
    {"velvet", {0.45f, 0.04f, 0.09f}},
    {"flesh", {0.78f, 0.6f, 0.52f}, 0.15f, 0.4f},
    {"blood", {0.45f, 0.02f, 0.02f}, 0.5f, 0.7f},
    {"fur", {0.52f, 0.33f, 0.16f}},
    {"fur light", {0.78f, 0.6f, 0.4f}},
    {"pink", {0.85f, 0.48f, 0.58f}},
    {"hair", {0.3f, 0.17f, 0.07f}},
    {"blue", {0.14f, 0.3f, 0.68f}, 0.3f, 0.6f},
    {"green glass", {0.1f, 0.34f, 0.14f}, 0.8f, 0.9f},
    {"olive", {0.3f, 0.33f, 0.16f}},
    {"cork", {0.62f, 0.46f, 0.28f}},
    {"sepia", {0.62f, 0.5f, 0.34f}},
    {"lens", {1.0f, 1.0f, 0.85f}, 0.5f, 0.9f, {0.6f, 0.55f, 0.35f}},
    {"glow", {0.95f, 0.85f, 0.6f}, 0.0f, 0.5f, {0.35f, 0.28f, 0.15f}},
    {"headlight", {0.95f, 0.92f, 0.75f}, 0.8f, 0.9f, {0.25f, 0.23f, 0.15f}},
    {"taillight", {0.7f, 0.05f, 0.05f}, 0.8f, 0.9f, {0.12f, 0.0f, 0.0f}},
    {"window glass", {0.07f, 0.09f, 0.11f}, 0.9f, 0.9f},
    {"worktop", {0.55f, 0.53f, 0.5f}, 0.3f, 0.6f},
    {"book red", {0.45f, 0.1f, 0.08f}},
    {"book green", {0.12f, 0.3f, 0.15f}},
    {"book blue", {0.12f, 0.16f, 0.38f}},
    {"book brown", {0.42f, 0.27f, 0.12f}},
    {"book cream", {0.75f, 0.68f, 0.5f}},
    {"paint", {0.2f, 0.45f, 0.75f}, 0.4f, 0.7f},
    {"water", {0.2f, 0.25f, 0.28f}, 0.8f, 0.9f},
    {"enamel", {0.88f, 0.88f, 0.86f}, 0.5f, 0.8f},
    {"oil stain", {0.3f, 0.3f, 0.29f}, 0.2f, 0.5f},
};

// Null is a normal answer: it tells BuildModel to ask the house for the material. Any other result
// points into the constant table, so it stays valid.
const Look* FindLook(std::string_view name) {
    for (const Look& look : kPalette)
        if (look.name == name) return &look;
    return nullptr;
}

// Writing the parts down: a box, a cylinder, a sphere or a wedge at a centre with a size.
ModelPart B(glm::vec3 c, glm::vec3 s, std::string_view look = "self", glm::vec3 r = glm::vec3(0.0f)) {
    // In all four helpers c is the centre, s the full extent along the part's own axes before it
    // is turned, and r the turn in degrees as Turn reads it. A part that names no look gets
    // "self", the material of the record that is drawn.
    return {ModelShape::Box, c, s, r, look};
}
// The cylinder's axis is its y, so the size reads diameter, height, diameter. To lie down it must
// be turned: {0, 0, 90} points the axis along x, as for a car's wheel, and {90, 0, 0} along z, as
// for a clock face.
ModelPart C(glm::vec3 c, glm::vec3 s, std::string_view look = "self", glm::vec3 r = glm::vec3(0.0f)) {
    return {ModelShape::Cylinder, c, s, r, look};
}
// Three different sizes make an ellipsoid: {0.16, 0.22, 0.06} is the flat oval of the mask's face.
ModelPart S(glm::vec3 c, glm::vec3 s, std::string_view look = "self", glm::vec3 r = glm::vec3(0.0f)) {
    return {ModelShape::Sphere, c, s, r, look};
}
ModelPart W(glm::vec3 c, glm::vec3 s, std::string_view look = "self", glm::vec3 r = glm::vec3(0.0f)) {
    return {ModelShape::Wedge, c, s, r, look};
}

// glm::rotate multiplies on the right, so the product is Z times Y times X, and a part is turned
// about x first, then y, then z. Made and MeshesFor both go through here, which keeps the measured
// bounds in step with the drawn shape. Bar relies on the order too, with its lean on x and its
// heading on y.
glm::mat3 Turn(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    glm::mat4 turn = glm::rotate(glm::mat4(1.0f), r.z, glm::vec3(0, 0, 1));
    turn = glm::rotate(turn, r.y, glm::vec3(0, 1, 0));
    return glm::mat3(glm::rotate(turn, r.x, glm::vec3(1, 0, 0)));
}

// `fitting` parts from the first are what a record's box holds; 0: all of them.
Model Made(std::string name, std::vector<ModelPart> parts, std::size_t fitting = 0) {
    // The bounds start inside out, at 1e9 for a minimum and -1e9 for a maximum, so the first part
    // replaces them wherever it lies. The arguments are moved into the model here; from now on
    // only model.parts holds the parts.
    Model model{std::move(name), std::move(parts), glm::vec3(1e9f), glm::vec3(-1e9f), glm::vec3(1e9f), glm::vec3(-1e9f)};
    if (fitting == 0) fitting = model.parts.size();
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& part = model.parts[i];
        const glm::mat3 turn = Turn(part.rotation);
        // Half the size of the upright box round the turned part: each column of the turn is one
        // of the part's axes, and its absolute values say how far that axis reaches along x, y and
        // z. The torch's barrel, {0.05, 0.2, 0.05} turned 90 degrees about z, gives halves of 0.1,
        // 0.025 and 0.025. Cylinders and spheres are measured by their box, so a slanted one can
        // count larger than it is.
        const glm::vec3 half = glm::abs(turn[0]) * part.size.x * 0.5f + glm::abs(turn[1]) * part.size.y * 0.5f +
                               glm::abs(turn[2]) * part.size.z * 0.5f;
        model.min = glm::min(model.min, part.centre - half);
        model.max = glm::max(model.max, part.centre + half);
        // Later parts still widen min and max, but not the fitted box. The count runs from the
        // front of the list, so the parts that are to fit must be written before the ornaments.
        if (i >= fitting) continue;
        model.fitMin = glm::min(model.fitMin, part.centre - half);
        model.fitMax = glm::max(model.fitMax, part.centre + half);
    }
    return model;
}

// A round bar of `diameter` from `start`, leaning `lean` degrees from upright towards +Z and then
// turned `heading` degrees about the vertical: a branch, a strut.
ModelPart Bar(glm::vec3 start, float lean, float heading, float length, float diameter, std::string_view look = "self") {
    const float l = glm::radians(lean);
    const float h = glm::radians(heading);
    // This is where Turn({lean, heading, 0}) carries the upright axis. The formula and the turn
    // given to C must agree, or the bar would swing about its middle and leave `start`.
    const glm::vec3 direction{std::sin(l) * std::sin(h), std::cos(l), std::sin(l) * std::cos(h)};
    // A cylinder is placed by its centre, so the centre goes half the length along the direction.
    // With lean 90, heading 0 and length 2 the direction is +Z, and the centre is `start` plus 1
    // on z.
    return C(start + direction * (length * 0.5f), {diameter, length, diameter}, look, {lean, heading, 0.0f});
}

// Four legs of `size` under the corners of a top `width` by `depth`, set in by `inset`.
void Legs(std::vector<ModelPart>& parts, float width, float depth, float inset, glm::vec3 size, float bottom = 0.0f,
          std::string_view look = "self") {
    // The inset is measured to the middle of a leg, and half the leg's height above `bottom` puts
    // its foot there. For the table, 1.6 by 0.9 with an inset of 0.1 and legs 0.7 high, the legs
    // stand at 0.7 either way on x and 0.35 on z, and end at 0.7, just where the table top begins.
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f})
            parts.push_back(B({x * (width * 0.5f - inset), bottom + size.y * 0.5f, z * (depth * 0.5f - inset)}, size, look));
}

// A flat ring of `count` short bars round the z axis: a finger ring, a key ring.
void Ring(std::vector<ModelPart>& parts, glm::vec3 centre, float radius, float bar, std::string_view look, int count = 10) {
    for (int i = 0; i < count; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(count);
        const float a = glm::radians(angle);
        // The side of a regular polygon drawn round a circle of `radius`, plus half a bar so that
        // neighbours overlap at the corners. For the finger ring, radius 0.032 with 12 bars of
        // 0.008, that is about 0.017 + 0.004 = 0.021. The count must be at least 3, since the
        // tangent has no usable value for 2.
        const float length = 2.0f * radius * std::tan(glm::pi<float>() / static_cast<float>(count)) + bar * 0.5f;
        // Turning the bar by the same angle as its place on the circle lays its long y axis along
        // the tangent.
        parts.push_back(B(centre + glm::vec3(std::cos(a) * radius, std::sin(a) * radius, 0.0f), {bar, length, bar}, look,
                          {0.0f, 0.0f, angle}));
    }
}

// Upright panelled doors across a front at z, each with a knob; `rows` drawers instead when asked.
void Fronts(std::vector<ModelPart>& parts, float left, float right, float bottom, float top, float z, int count,
            bool drawers, std::string_view knob = "brass") {
    // Taken off each front's width and height as a whole, so half falls on each side and two
    // neighbours stand 0.012 apart.
    const float gap = 0.012f;
    // Doors share the width and take the full height; drawers share the height and take the full
    // width. The wardrobe's two doors over 1.86 get 0.93 each, and the five drawers of the chest
    // over 1.36 get 0.272 each.
    const float across = drawers ? (right - left) : (right - left) / static_cast<float>(count);
    const float up = drawers ? (top - bottom) / static_cast<float>(count) : (top - bottom);
    for (int i = 0; i < count; ++i) {
        const float x0 = drawers ? left : left + across * static_cast<float>(i);
        const float y0 = drawers ? bottom + up * static_cast<float>(i) : bottom;
        // The z passed in is the front face of the body behind. The front is 0.02 thick and
        // centred 0.01 before that face, towards -Z, so its back touches the body. The raised
        // panel reaches 0.005 beyond the front, and the knob further still.
        const glm::vec3 middle{x0 + across * 0.5f, y0 + up * 0.5f, z - 0.01f};
        parts.push_back(B(middle, {across - gap, up - gap, 0.02f}));
        parts.push_back(B(middle + glm::vec3(0, 0, -0.012f), {across * 0.7f, up * (drawers ? 0.55f : 0.8f), 0.006f}));
        // Even doors have the knob on their +X side and odd ones on their -X side, so doors 0 and
        // 1 meet at their knobs like a pair. Drawers have it in the middle.
        const float knobX = drawers ? 0.0f : (i % 2 == 0 ? across * 0.38f : -across * 0.38f);
        const float knobY = drawers ? 0.0f : 0.0f;
        parts.push_back(S(middle + glm::vec3(knobX, knobY, -0.03f), glm::vec3(0.035f), knob));
    }
}

// A model is a list of parts in its own space, with y up and the front, where it has one, towards
// -Z. The sizes written here are only the usual ones: MeshesFor stretches them to the size asked
// for, so what counts then is the parts' proportions and which of them are fitted.
std::vector<Model> MakeModels() {
    std::vector<Model> models;
    // FindModel compares lower-case words joined by single spaces, without numbers at the end or a
    // level mark at the front. A name added here in another form would not be found.
    const auto add = [&](std::string name, std::vector<ModelPart> parts, std::size_t fitting = 0) {
        models.push_back(Made(std::move(name), std::move(parts), fitting));
    };

    // ---- The objectives and props: small, in their own sizes.
    add("torch", {C({-0.02f, 0.032f, 0}, {0.05f, 0.2f, 0.05f}, "black", {0, 0, 90}),
                  C({0.1f, 0.032f, 0}, {0.064f, 0.05f, 0.064f}, "steel", {0, 0, 90}),
                  C({0.127f, 0.032f, 0}, {0.052f, 0.006f, 0.052f}, "lens", {0, 0, 90}),
                  B({0.0f, 0.06f, 0}, {0.03f, 0.012f, 0.016f}, "red"),
                  B({-0.09f, 0.032f, 0}, {0.02f, 0.054f, 0.054f}, "steel")});
    // The hair is a ball slightly wider than the head but set back by 0.01, so it covers the crown
    // and the back and leaves the face free: the head reaches z -0.0375, the hair only -0.029.
    add("doll", {C({-0.018f, 0.02f, 0}, {0.018f, 0.04f, 0.018f}, "white"), C({0.018f, 0.02f, 0}, {0.018f, 0.04f, 0.018f}, "white"),
                 B({-0.018f, 0.004f, -0.006f}, {0.022f, 0.008f, 0.032f}, "black"),
                 B({0.018f, 0.004f, -0.006f}, {0.022f, 0.008f, 0.032f}, "black"),
                 C({0, 0.085f, 0}, {0.11f, 0.09f, 0.09f}, "pink"), C({0, 0.145f, 0}, {0.06f, 0.05f, 0.05f}, "pink"),
                 B({-0.05f, 0.125f, 0}, {0.016f, 0.07f, 0.016f}, "flesh", {0, 0, -20}),
                 B({0.05f, 0.125f, 0}, {0.016f, 0.07f, 0.016f}, "flesh", {0, 0, 20}),
                 S({0, 0.2f, 0}, glm::vec3(0.075f), "flesh"), S({0, 0.212f, 0.01f}, {0.082f, 0.07f, 0.078f}, "hair"),
                 S({-0.015f, 0.205f, -0.035f}, glm::vec3(0.012f), "black"), S({0.015f, 0.205f, -0.035f}, glm::vec3(0.012f), "black"),
                 S({0, 0.183f, -0.035f}, {0.018f, 0.008f, 0.008f}, "red")});
    // The paper block is lower than the leather by 0.005 above and below, and reaches 0.002 past
    // it at +X, away from the spine. That strip is what shows as the edge of the pages; the rest
    // of the paper is inside the leather.
    add("book", {B({0, 0.022f, 0}, {0.17f, 0.044f, 0.23f}, "leather"), B({0.006f, 0.022f, 0}, {0.162f, 0.034f, 0.222f}, "paper"),
                 B({-0.082f, 0.022f, 0}, {0.012f, 0.046f, 0.23f}, "leather"),
                 B({0.0f, 0.0445f, -0.04f}, {0.1f, 0.002f, 0.03f}, "gold")});
    // The discs on the front are cylinders turned 90 degrees about x, so their second size is the
    // thickness along z. The aerial's turn of -25 about z leans it towards +X.
    add("radio", {B({0, 0.08f, 0}, {0.28f, 0.16f, 0.11f}, "wood"), C({-0.05f, 0.08f, -0.056f}, {0.1f, 0.006f, 0.1f}, "dark", {90, 0, 0}),
                  B({0.075f, 0.1f, -0.056f}, {0.08f, 0.035f, 0.006f}, "paper"),
                  C({0.06f, 0.045f, -0.058f}, {0.025f, 0.01f, 0.025f}, "brass", {90, 0, 0}),
                  C({0.095f, 0.045f, -0.058f}, {0.025f, 0.01f, 0.025f}, "brass", {90, 0, 0}),
                  B({0, 0.17f, 0}, {0.12f, 0.02f, 0.02f}, "black"),
                  C({0.1f, 0.25f, 0.03f}, {0.006f, 0.2f, 0.006f}, "chrome", {0, 0, -25})});
    add("candle", {C({0, 0.007f, 0}, {0.11f, 0.014f, 0.11f}, "brass"), C({0, 0.025f, 0}, {0.045f, 0.03f, 0.045f}, "brass"),
                   C({0, 0.1f, 0}, {0.036f, 0.13f, 0.036f}, "wax"), C({0, 0.17f, 0}, {0.004f, 0.012f, 0.004f}, "black"),
                   S({0, 0.188f, 0}, {0.014f, 0.03f, 0.014f}, "flame"),
                   B({0.062f, 0.016f, 0}, {0.03f, 0.008f, 0.012f}, "brass")});
    add("bell", {C({0, 0.03f, 0}, {0.12f, 0.06f, 0.12f}, "brass"), C({0, 0.004f, 0}, {0.13f, 0.008f, 0.13f}, "brass"),
                 S({0, 0.06f, 0}, {0.11f, 0.08f, 0.11f}, "brass"), C({0, 0.12f, 0}, {0.022f, 0.06f, 0.022f}, "darkwood"),
                 S({0, 0.155f, 0}, glm::vec3(0.035f), "darkwood")});
    add("mask", {S({0, 0.12f, 0}, {0.16f, 0.22f, 0.06f}, "white"), S({-0.035f, 0.14f, -0.026f}, {0.04f, 0.025f, 0.02f}, "black"),
                 S({0.035f, 0.14f, -0.026f}, {0.04f, 0.025f, 0.02f}, "black"),
                 W({0, 0.105f, -0.03f}, {0.025f, 0.04f, 0.02f}, "white", {0, 180, 0}),
                 S({0, 0.06f, -0.024f}, {0.05f, 0.012f, 0.02f}, "red"),
                 S({-0.045f, 0.17f, -0.02f}, {0.02f, 0.01f, 0.01f}, "gold"), S({0.045f, 0.17f, -0.02f}, {0.02f, 0.01f, 0.01f}, "gold"),
                 B({0, 0.006f, 0.01f}, {0.08f, 0.012f, 0.06f}, "darkwood"), B({0, 0.03f, 0.02f}, {0.012f, 0.05f, 0.012f}, "darkwood")});
    add("clock", {B({0, 0.1f, 0}, {0.17f, 0.18f, 0.09f}, "darkwood"), C({0, 0.21f, 0}, {0.17f, 0.09f, 0.09f}, "darkwood", {90, 0, 0}),
                  C({0, 0.125f, -0.046f}, {0.12f, 0.006f, 0.12f}, "white", {90, 0, 0}),
                  C({0, 0.125f, -0.047f}, {0.13f, 0.004f, 0.13f}, "brass", {90, 0, 0}),
                  B({0, 0.145f, -0.051f}, {0.006f, 0.045f, 0.003f}, "black"),
                  B({0.017f, 0.125f, -0.051f}, {0.035f, 0.006f, 0.003f}, "black"),
                  B({-0.06f, 0.005f, 0}, {0.03f, 0.01f, 0.08f}, "brass"), B({0.06f, 0.005f, 0}, {0.03f, 0.01f, 0.08f}, "brass")});
    add("skull", {S({0, 0.1f, 0.01f}, {0.14f, 0.13f, 0.17f}, "bone"), B({0, 0.04f, -0.04f}, {0.085f, 0.05f, 0.07f}, "bone"),
                  S({-0.032f, 0.09f, -0.066f}, {0.038f, 0.035f, 0.03f}, "black"),
                  S({0.032f, 0.09f, -0.066f}, {0.038f, 0.035f, 0.03f}, "black"),
                  W({0, 0.06f, -0.074f}, {0.018f, 0.022f, 0.01f}, "black", {0, 180, 0}),
                  B({0, 0.035f, -0.076f}, {0.06f, 0.012f, 0.006f}, "white"),
                  B({0, 0.012f, -0.035f}, {0.075f, 0.024f, 0.065f}, "bone")});
    add("gun", {B({0, 0.13f, 0}, {0.032f, 0.034f, 0.19f}, "black"), B({0, 0.11f, 0.0f}, {0.028f, 0.014f, 0.17f}, "steel"),
                B({0, 0.055f, 0.06f}, {0.03f, 0.11f, 0.05f}, "darkwood", {-15, 0, 0}),
                B({0, 0.085f, -0.01f}, {0.008f, 0.03f, 0.04f}, "black"),
                C({0, 0.13f, -0.097f}, {0.014f, 0.004f, 0.014f}, "dark", {90, 0, 0}),
                B({0, 0.15f, -0.085f}, {0.006f, 0.008f, 0.006f}, "black")});
    add("ammo", {B({0, 0.035f, 0}, {0.11f, 0.07f, 0.075f}, "olive"), B({0, 0.035f, -0.038f}, {0.07f, 0.035f, 0.002f}, "paper"),
                 C({-0.02f, 0.085f, -0.01f}, {0.012f, 0.03f, 0.012f}, "brass"), S({-0.02f, 0.102f, -0.01f}, {0.012f, 0.016f, 0.012f}, "brass"),
                 C({0.0f, 0.085f, -0.01f}, {0.012f, 0.03f, 0.012f}, "brass"), S({0.0f, 0.102f, -0.01f}, {0.012f, 0.016f, 0.012f}, "brass"),
                 C({0.02f, 0.085f, -0.01f}, {0.012f, 0.03f, 0.012f}, "brass"), S({0.02f, 0.102f, -0.01f}, {0.012f, 0.016f, 0.012f}, "brass")});
    {
        // The ring stands in the slit of its box: its middle is at 0.078 and its radius is 0.032,
        // so the lowest bar reaches down to 0.042, just under the slit's top at 0.043. The stone
        // begins at 0.112 and so overlaps the top bar, which ends at 0.114. Moving one of them
        // means moving the others.
        std::vector<ModelPart> ring{B({0, 0.02f, 0}, {0.09f, 0.04f, 0.07f}, "velvet"),
                                    B({0, 0.041f, 0}, {0.07f, 0.004f, 0.01f}, "dark"),
                                    S({0, 0.123f, 0}, {0.026f, 0.022f, 0.022f}, "lens")};
        Ring(ring, {0, 0.078f, 0}, 0.032f, 0.008f, "gold", 12);
        add("ring", std::move(ring));
    }
    // The two sepia strokes slope down to the middle by 28 degrees each and meet at about y 0.064,
    // behind the red seal at 0.065. Together they give the V of an envelope's flap.
    add("letter", {B({0, 0.06f, 0}, {0.2f, 0.12f, 0.005f}, "paper"),
                   B({-0.048f, 0.09f, -0.003f}, {0.11f, 0.003f, 0.002f}, "sepia", {0, 0, -28}),
                   B({0.048f, 0.09f, -0.003f}, {0.11f, 0.003f, 0.002f}, "sepia", {0, 0, 28}),
                   C({0, 0.065f, -0.004f}, {0.03f, 0.004f, 0.03f}, "red", {90, 0, 0}),
                   B({0, 0.004f, 0.03f}, {0.14f, 0.008f, 0.06f}, "darkwood")});
    add("photo", {B({0, 0.1f, 0}, {0.16f, 0.2f, 0.015f}, "gold"), B({0, 0.1f, -0.006f}, {0.125f, 0.165f, 0.006f}, "sepia"),
                  S({0, 0.125f, -0.01f}, {0.04f, 0.05f, 0.004f}, "dark"), S({0, 0.06f, -0.01f}, {0.08f, 0.07f, 0.004f}, "dark"),
                  B({0, 0.09f, 0.04f}, {0.03f, 0.18f, 0.008f}, "darkwood", {-25, 0, 0})});
    add("lamp", {C({0, 0.01f, 0}, {0.12f, 0.02f, 0.12f}, "brass"), C({0, 0.1f, 0}, {0.016f, 0.17f, 0.016f}, "brass"),
                 C({0, 0.2f, 0}, {0.17f, 0.11f, 0.17f}, "glow"), C({0, 0.258f, 0}, {0.12f, 0.006f, 0.12f}, "glow"),
                 S({0, 0.17f, 0}, glm::vec3(0.045f), "lens")});
    add("box", {B({0, 0.05f, 0}, {0.2f, 0.1f, 0.14f}, "darkwood"), B({0, 0.115f, 0}, {0.21f, 0.03f, 0.15f}, "wood"),
                B({0, 0.095f, -0.072f}, {0.03f, 0.035f, 0.004f}, "brass"),
                B({-0.09f, 0.065f, 0}, {0.012f, 0.13f, 0.152f}, "brass"), B({0.09f, 0.065f, 0}, {0.012f, 0.13f, 0.152f}, "brass")});
    add("coin", {C({0, 0.045f, 0.0f}, {0.08f, 0.008f, 0.08f}, "gold", {80, 0, 0}),
                 C({0, 0.045f, -0.005f}, {0.055f, 0.004f, 0.055f}, "brass", {80, 0, 0}),
                 C({0.05f, 0.004f, 0.01f}, {0.05f, 0.008f, 0.05f}, "gold"), C({0.052f, 0.012f, 0.012f}, {0.05f, 0.008f, 0.05f}, "gold"),
                 C({0.049f, 0.02f, 0.009f}, {0.05f, 0.008f, 0.05f}, "gold"), B({0, 0.004f, 0.004f}, {0.05f, 0.008f, 0.03f}, "darkwood")});
    add("bottle", {C({0, 0.08f, 0}, {0.075f, 0.16f, 0.075f}, "green glass"), S({0, 0.16f, 0}, {0.075f, 0.05f, 0.075f}, "green glass"),
                   C({0, 0.2f, 0}, {0.026f, 0.07f, 0.026f}, "green glass"), C({0, 0.24f, 0}, {0.022f, 0.02f, 0.022f}, "cork"),
                   C({0, 0.08f, 0}, {0.077f, 0.06f, 0.077f}, "paper")});
    {
        std::vector<ModelPart> crown{C({0, 0.03f, 0}, {0.16f, 0.06f, 0.16f}, "gold"), S({0, 0.05f, 0}, {0.14f, 0.09f, 0.14f}, "velvet")};
        for (int i = 0; i < 6; ++i) {
            // The added 90 degrees put the first point at the front: for i = 0 the cosine is 0 and
            // the sine 1, so it stands at z -0.076. The others follow in steps of 60 degrees.
            const float a = glm::radians(60.0f * static_cast<float>(i) + 90.0f);
            const glm::vec3 rim{std::cos(a) * 0.076f, 0.0f, -std::sin(a) * 0.076f};
            crown.push_back(B(rim + glm::vec3(0, 0.075f, 0), {0.035f, 0.035f, 0.008f}, "gold",
                              {0.0f, 60.0f * static_cast<float>(i), 45.0f}));
            crown.push_back(S(rim + glm::vec3(0, 0.104f, 0), glm::vec3(0.014f), "white"));
            // The jewels sit 1.04 times further out, at 0.079 against the band's radius of 0.08,
            // so about half of each shows. Red and blue alternate all the way round only because
            // the count is even.
            crown.push_back(S(rim * 1.04f + glm::vec3(0, 0.03f, 0), glm::vec3(0.016f), i % 2 ? "blue" : "red"));
        }
        add("crown", std::move(crown));
    }
    // The sword stands on its point. The tip is a square turned 45 degrees: its diagonal, 0.026
    // times 1.414, is about 0.037 and so nearly the blade's width of 0.036, which makes the two
    // run into each other.
    add("sword", {B({0, 0.22f, 0}, {0.036f, 0.4f, 0.007f}, "chrome"), B({0, 0.02f, 0}, {0.026f, 0.026f, 0.006f}, "chrome", {0, 0, 45}),
                  B({0, 0.22f, -0.004f}, {0.006f, 0.38f, 0.002f}, "steel"),
                  B({0, 0.43f, 0}, {0.17f, 0.022f, 0.028f}, "brass"), C({0, 0.49f, 0}, {0.022f, 0.1f, 0.022f}, "leather"),
                  S({0, 0.55f, 0}, glm::vec3(0.035f), "brass"), B({0, 0.005f, 0.03f}, {0.1f, 0.01f, 0.08f}, "darkwood")});
    // A turn of 80 degrees rather than 90 leaves the disc leaning by 10. The gold cross is made of
    // boxes, which are upright to begin with, so -10 puts them in the same plane.
    add("shield", {C({0, 0.15f, 0}, {0.28f, 0.022f, 0.28f}, "red", {80, 0, 0}),
                   C({0, 0.15f, 0.004f}, {0.3f, 0.016f, 0.3f}, "steel", {80, 0, 0}),
                   S({0, 0.152f, -0.012f}, {0.07f, 0.07f, 0.04f}, "steel"),
                   B({0, 0.15f, -0.009f}, {0.035f, 0.27f, 0.008f}, "gold", {-10, 0, 0}),
                   B({0, 0.15f, -0.009f}, {0.27f, 0.035f, 0.008f}, "gold", {-10, 0, 0})});
    // Two balls over a square that stands on its corner. The square's half diagonal is 0.06, so
    // from a centre at 0.066 its point comes down to 0.006 and meets the dish, whose top is at
    // 0.008.
    add("heart", {S({-0.033f, 0.105f, 0}, {0.075f, 0.075f, 0.07f}, "blood"), S({0.033f, 0.105f, 0}, {0.075f, 0.075f, 0.07f}, "blood"),
                  B({0, 0.066f, 0}, {0.085f, 0.085f, 0.065f}, "blood", {0, 0, 45}),
                  C({0.012f, 0.15f, 0.01f}, {0.025f, 0.05f, 0.025f}, "blood", {0, 0, -15}),
                  C({-0.02f, 0.145f, 0.012f}, {0.018f, 0.04f, 0.018f}, "blood", {0, 0, 20}),
                  C({0, 0.004f, 0}, {0.13f, 0.008f, 0.13f}, "white")});
    // The iris and the pupil each stand 0.002 further out than what lies behind: the ball ends at
    // z -0.05, the iris at -0.052 and the pupil at -0.054. Pushed back by more than that, they
    // would vanish.
    add("eye", {C({0, 0.005f, 0}, {0.13f, 0.01f, 0.13f}, "white"), S({0, 0.06f, 0}, glm::vec3(0.1f), "enamel"),
                S({0, 0.065f, -0.042f}, {0.05f, 0.05f, 0.02f}, "blue"), S({0, 0.065f, -0.05f}, {0.022f, 0.022f, 0.008f}, "black"),
                B({0.03f, 0.075f, -0.035f}, {0.02f, 0.002f, 0.002f}, "blood", {0, 30, 20}),
                B({-0.032f, 0.05f, -0.033f}, {0.022f, 0.002f, 0.002f}, "blood", {0, -30, -15}),
                C({0, 0.05f, 0.06f}, {0.022f, 0.05f, 0.022f}, "blood", {80, 0, 0})});
    {
        std::vector<ModelPart> hand{C({0, 0.025f, 0}, {0.06f, 0.05f, 0.045f}, "flesh"), C({0, 0.002f, 0}, {0.058f, 0.004f, 0.043f}, "blood"),
                                    B({0, 0.095f, 0}, {0.085f, 0.095f, 0.028f}, "flesh"),
                                    B({-0.058f, 0.085f, 0}, {0.02f, 0.06f, 0.02f}, "flesh", {0, 0, 35})};
        const float lengths[] = {0.06f, 0.07f, 0.065f, 0.05f};
        for (int i = 0; i < 4; ++i) {
            // Four fingers, 0.02 apart and 0.017 wide, centred on the palm. Lifting each by half
            // its own length keeps the roots level at 0.142, just inside the palm's upper edge,
            // while the tips differ.
            const float x = -0.03f + 0.02f * static_cast<float>(i);
            hand.push_back(B({x, 0.142f + lengths[i] * 0.5f, 0}, {0.017f, lengths[i], 0.019f}, "flesh"));
        }
        add("hand", std::move(hand));
    }
    {
        std::vector<ModelPart> keys{B({0, 0.035f, 0}, {0.04f, 0.07f, 0.016f}, "black"),
                                    C({0, 0.05f, -0.009f}, {0.016f, 0.004f, 0.016f}, "red", {90, 0, 0}),
                                    C({0, 0.025f, -0.009f}, {0.016f, 0.004f, 0.016f}, "steel", {90, 0, 0}),
                                    B({0.05f, 0.03f, 0}, {0.02f, 0.06f, 0.004f}, "chrome"),
                                    B({0.05f, 0.07f, 0}, {0.032f, 0.026f, 0.005f}, "chrome"),
                                    B({0.055f, 0.015f, 0}, {0.008f, 0.006f, 0.004f}, "chrome")};
        Ring(keys, {0.025f, 0.095f, 0}, 0.02f, 0.004f, "chrome", 10);
        add("car keys", std::move(keys));
    }
    // The teddy sits with its legs out in front, arms at its sides.
    add("teddy bear", {S({0, 0.09f, 0.01f}, {0.17f, 0.18f, 0.14f}, "fur"), S({0, 0.09f, -0.05f}, {0.11f, 0.12f, 0.04f}, "fur light"),
                       S({0, 0.22f, 0}, {0.14f, 0.13f, 0.13f}, "fur"), S({0, 0.205f, -0.06f}, {0.06f, 0.045f, 0.05f}, "fur light"),
                       S({0, 0.215f, -0.083f}, {0.022f, 0.016f, 0.012f}, "black"),
                       S({-0.03f, 0.24f, -0.058f}, glm::vec3(0.016f), "black"), S({0.03f, 0.24f, -0.058f}, glm::vec3(0.016f), "black"),
                       S({-0.055f, 0.285f, 0}, {0.05f, 0.05f, 0.025f}, "fur"), S({0.055f, 0.285f, 0}, {0.05f, 0.05f, 0.025f}, "fur"),
                       S({-0.095f, 0.11f, -0.01f}, {0.05f, 0.12f, 0.05f}, "fur", {0, 0, -25}),
                       S({0.095f, 0.11f, -0.01f}, {0.05f, 0.12f, 0.05f}, "fur", {0, 0, 25}),
                       S({-0.05f, 0.03f, -0.07f}, {0.06f, 0.06f, 0.11f}, "fur"), S({0.05f, 0.03f, -0.07f}, {0.06f, 0.06f, 0.11f}, "fur"),
                       S({-0.05f, 0.03f, -0.125f}, {0.045f, 0.05f, 0.01f}, "fur light"),
                       S({0.05f, 0.03f, -0.125f}, {0.045f, 0.05f, 0.01f}, "fur light"),
                       B({0, 0.165f, -0.055f}, {0.05f, 0.02f, 0.01f}, "red")});
    // The shapes are solid, so the hollow of the cup is only suggested: a dark disc whose top,
    // 0.0915, is just above that of the blue rim, 0.091. Lowered by more than the difference it
    // would disappear in the rim.
    add("tin cup", {C({0, 0.045f, 0}, {0.08f, 0.09f, 0.08f}, "enamel"), C({0, 0.088f, 0}, {0.082f, 0.006f, 0.082f}, "blue"),
                    C({0, 0.0885f, 0}, {0.07f, 0.006f, 0.07f}, "dark"),
                    B({0.048f, 0.07f, 0}, {0.018f, 0.008f, 0.008f}, "blue"), B({0.048f, 0.025f, 0}, {0.018f, 0.008f, 0.008f}, "blue"),
                    B({0.057f, 0.047f, 0}, {0.008f, 0.052f, 0.008f}, "blue")});
    add("paint can", {C({0, 0.085f, 0}, {0.16f, 0.17f, 0.16f}, "steel"), C({0, 0.08f, 0}, {0.162f, 0.1f, 0.162f}, "paint"),
                      C({0, 0.172f, 0}, {0.15f, 0.006f, 0.15f}, "paint"), B({0.081f, 0.13f, -0.02f}, {0.004f, 0.05f, 0.012f}, "paint"),
                      B({0, 0.09f, -0.081f}, {0.07f, 0.04f, 0.003f}, "white"),
                      B({0, 0.19f, 0}, {0.16f, 0.004f, 0.004f}, "steel", {0, 0, 0}),
                      B({-0.078f, 0.18f, 0}, {0.004f, 0.022f, 0.004f}, "steel"), B({0.078f, 0.18f, 0}, {0.004f, 0.022f, 0.004f}, "steel")});

    // ---- Furniture: drawn at a usual size and stretched to the size its record gives.
    {
        // The head of the bed is at +Z, where the pillows lie. Only the mattress names no look, so
        // the record's material colours that and not the frame or the covers.
        std::vector<ModelPart> bed{B({0, 0.27f, 0}, {2.0f, 0.14f, 2.1f}, "darkwood"), B({0, 0.4f, -0.05f}, {1.9f, 0.16f, 1.96f}),
                                   B({-0.45f, 0.51f, 0.78f}, {0.7f, 0.08f, 0.38f}, "white"),
                                   B({0.45f, 0.51f, 0.78f}, {0.7f, 0.08f, 0.38f}, "white"),
                                   B({0, 0.49f, -0.33f}, {1.96f, 0.06f, 1.4f}, "velvet"),
                                   B({0, 0.38f, -1.03f}, {1.98f, 0.2f, 0.02f}, "velvet"),
                                   B({0, 0.5f, 1.03f}, {2.0f, 0.1f, 0.04f}, "darkwood")};
        Legs(bed, 2.0f, 2.1f, 0.05f, {0.09f, 0.2f, 0.09f}, 0.0f, "darkwood");
        add("bed", std::move(bed));
    }
    {
        std::vector<ModelPart> wardrobe{B({0, 1.05f, 0.015f}, {1.9f, 1.82f, 0.57f}), B({0, 1.98f, 0}, {1.9f, 0.04f, 0.6f}),
                                        B({0, 0.07f, 0.03f}, {1.8f, 0.14f, 0.52f}, "dark")};
        // The z given to Fronts is the front face of the body: a centre of 0.015 less half of 0.57
        // is about -0.27. The other pieces that call Fronts keep the same rule. If a body's depth
        // or centre changes, its z must follow, or the doors float before it or sink in.
        Fronts(wardrobe, -0.93f, 0.93f, 0.16f, 1.94f, -0.27f, 2, false);
        add("wardrobe", std::move(wardrobe));
    }
    {
        std::vector<ModelPart> drawers{B({0, 0.78f, 0.01f}, {1.0f, 1.44f, 0.48f}), B({0, 1.48f, 0}, {1.0f, 0.04f, 0.5f}),
                                       B({0, 0.03f, 0.02f}, {0.94f, 0.06f, 0.44f}, "dark")};
        Fronts(drawers, -0.48f, 0.48f, 0.08f, 1.44f, -0.23f, 5, true);
        add("chest of drawers", std::move(drawers));
    }
    {
        std::vector<ModelPart> stand{B({0, 0.37f, 0.01f}, {0.5f, 0.36f, 0.48f}), B({0, 0.58f, 0}, {0.52f, 0.04f, 0.5f})};
        Legs(stand, 0.5f, 0.48f, 0.03f, {0.05f, 0.2f, 0.05f});
        Fronts(stand, -0.23f, 0.23f, 0.2f, 0.55f, -0.23f, 2, true);
        add("nightstand", std::move(stand));
    }
    {
        std::vector<ModelPart> board{B({0, 0.48f, 0.01f}, {1.6f, 0.72f, 0.48f}), B({0, 0.88f, 0}, {1.62f, 0.04f, 0.5f})};
        Legs(board, 1.6f, 0.48f, 0.04f, {0.06f, 0.12f, 0.06f});
        // Three calls divide the front into equal widths of 0.52: a door, a stack of three
        // drawers, a door. Each call counts its own fronts from 0.
        Fronts(board, -0.78f, -0.26f, 0.14f, 0.84f, -0.23f, 1, false);
        Fronts(board, -0.26f, 0.26f, 0.14f, 0.84f, -0.23f, 3, true);
        Fronts(board, 0.26f, 0.78f, 0.14f, 0.84f, -0.23f, 1, false);
        add("sideboard", std::move(board));
    }
    {
        std::vector<ModelPart> table{B({0, 0.725f, 0}, {1.6f, 0.05f, 0.9f}), B({0, 0.65f, 0}, {1.44f, 0.1f, 0.74f})};
        Legs(table, 1.6f, 0.9f, 0.1f, {0.07f, 0.7f, 0.07f});
        add("table", std::move(table));
    }
    {
        std::vector<ModelPart> desk{B({0, 0.725f, 0}, {1.4f, 0.05f, 0.7f}), B({-0.17f, 0.65f, 0.0f}, {0.9f, 0.1f, 0.6f}),
                                    B({0.46f, 0.35f, 0.01f}, {0.44f, 0.7f, 0.64f})};
        Fronts(desk, 0.25f, 0.67f, 0.02f, 0.68f, -0.31f, 3, true);
        Legs(desk, 1.4f, 0.7f, 0.06f, {0.06f, 0.7f, 0.06f});
        add("desk", std::move(desk));
    }
    {
        std::vector<ModelPart> bench{B({0, 0.86f, 0}, {3.0f, 0.08f, 0.6f}), B({0, 0.2f, 0.02f}, {2.8f, 0.03f, 0.5f}),
                                     B({-1.3f, 0.93f, -0.2f}, {0.16f, 0.06f, 0.12f}, "steel"),
                                     B({-1.3f, 0.92f, -0.29f}, {0.04f, 0.04f, 0.1f}, "steel"),
                                     B({0.6f, 0.91f, -0.1f}, {0.3f, 0.02f, 0.05f}, "steel")};
        Legs(bench, 3.0f, 0.6f, 0.06f, {0.09f, 0.82f, 0.09f});
        add("workbench", std::move(bench));
    }
    {
        std::vector<ModelPart> chair{B({0, 0.445f, 0}, {0.45f, 0.05f, 0.45f}), B({0, 0.8f, 0.2f}, {0.41f, 0.09f, 0.03f}),
                                     B({0, 0.62f, 0.2f}, {0.41f, 0.05f, 0.03f})};
        Legs(chair, 0.45f, 0.45f, 0.025f, {0.04f, 0.42f, 0.04f});
        chair.push_back(B({-0.2f, 0.67f, 0.2f}, {0.04f, 0.46f, 0.04f}));
        chair.push_back(B({0.2f, 0.67f, 0.2f}, {0.04f, 0.46f, 0.04f}));
        add("chair", std::move(chair));
    }
    {
        std::vector<ModelPart> chair{C({0, 0.23f, 0}, {0.05f, 0.36f, 0.05f}, "chrome"), B({0, 0.45f, 0}, {0.47f, 0.08f, 0.45f}),
                                     B({0, 0.72f, 0.2f}, {0.44f, 0.4f, 0.06f}), B({0, 0.5f, 0.22f}, {0.05f, 0.16f, 0.03f}, "black")};
        for (int i = 0; i < 5; ++i) {
            // Five feet, 72 degrees apart. Each bar is 0.26 long with its middle 0.12 out along
            // its own heading, so it runs from just behind the column's axis to 0.25, and the
            // castor sits near its end at 0.24.
            const float angle = 72.0f * static_cast<float>(i);
            const float a = glm::radians(angle);
            chair.push_back(B({std::sin(a) * 0.12f, 0.04f, std::cos(a) * 0.12f}, {0.03f, 0.03f, 0.26f}, "black", {0, angle, 0}));
            chair.push_back(S({std::sin(a) * 0.24f, 0.02f, std::cos(a) * 0.24f}, glm::vec3(0.04f), "black"));
        }
        add("desk chair", std::move(chair));
    }
    {
        std::vector<ModelPart> chair{B({0, 0.22f, 0.0f}, {0.8f, 0.24f, 0.8f}), B({0, 0.4f, -0.06f}, {0.58f, 0.12f, 0.66f}),
                                     B({0, 0.58f, 0.31f}, {0.8f, 0.48f, 0.18f}), B({-0.34f, 0.5f, -0.02f}, {0.12f, 0.32f, 0.76f}),
                                     B({0.34f, 0.5f, -0.02f}, {0.12f, 0.32f, 0.76f})};
        Legs(chair, 0.8f, 0.8f, 0.06f, {0.06f, 0.1f, 0.06f}, 0.0f, "darkwood");
        add("armchair", std::move(chair));
    }
    {
        std::vector<ModelPart> sofa{B({0, 0.22f, 0.0f}, {2.2f, 0.24f, 0.9f}), B({0, 0.58f, 0.35f}, {2.2f, 0.44f, 0.2f}),
                                    B({-1.03f, 0.49f, -0.02f}, {0.14f, 0.3f, 0.86f}), B({1.03f, 0.49f, -0.02f}, {0.14f, 0.3f, 0.86f})};
        for (const float x : {-0.64f, 0.0f, 0.64f}) sofa.push_back(B({x, 0.4f, -0.08f}, {0.62f, 0.12f, 0.7f}));
        Legs(sofa, 2.2f, 0.9f, 0.08f, {0.06f, 0.1f, 0.06f}, 0.0f, "darkwood");
        add("sofa", std::move(sofa));
    }
    {
        std::vector<ModelPart> shelves{B({-0.98f, 1.1f, 0}, {0.04f, 2.2f, 0.35f}), B({0.98f, 1.1f, 0}, {0.04f, 2.2f, 0.35f}),
                                       B({0, 2.18f, 0}, {2.0f, 0.04f, 0.35f}), B({0, 0.05f, 0}, {1.92f, 0.1f, 0.35f}),
                                       B({0, 1.1f, 0.165f}, {1.92f, 2.1f, 0.02f}, "dark")};
        const std::string_view colours[] = {"book red", "book green", "book blue", "book brown", "book cream"};
        // Compartments are counted from the bottom, 0.42 apart. The lowest stands on the plinth,
        // so boards are added from row 1 on, each with its upper face at y. Books fill rows 0 to
        // 3, and the top row stays empty.
        for (int row = 0; row < 5; ++row) {
            const float y = 0.1f + 0.42f * static_cast<float>(row);
            if (row > 0) shelves.push_back(B({0, y - 0.015f, 0.0f}, {1.92f, 0.03f, 0.33f}));
            float x = -0.93f;
            // x is the left edge of the next book. The limit of 0.88 leaves room for the widest
            // one: 0.08 more still comes to less than 0.96, the inner face of the side panel.
            for (int i = 0; x < 0.88f && row < 4; ++i) {
                // Colour, width and height come from the row and the position by remainders, not
                // from chance, so the bookcase looks the same in every run. Widths are 0.04 to
                // 0.08 and heights 0.24 to 0.36, which stays below the 0.39 free under the next
                // board.
                const int pick = (row * 7 + i * 3) % 5;
                const float width = 0.04f + 0.02f * static_cast<float>((i + row) % 3);
                const float height = 0.24f + 0.04f * static_cast<float>((i * 5 + row) % 4);
                // i still goes up on `continue`, so a gap is left once and the loop moves on. In
                // row 0 the gaps come at i = 4 and then 13.
                if ((i + row * 2) % 9 == 4) {
                    x += 0.14f;  // a gap where books lean
                    continue;
                }
                shelves.push_back(B({x + width * 0.5f, y + height * 0.5f, 0.02f}, {width - 0.004f, height, 0.24f}, colours[pick]));
                x += width;
            }
        }
        add("bookcase", std::move(shelves));
    }
    {
        // Four walls stand round a raised floor block, so the tub is really hollow. The water is a
        // thin sheet whose top, 0.282, lies just over the block's at 0.28.
        std::vector<ModelPart> tub{B({-0.36f, 0.36f, 0}, {0.08f, 0.48f, 2.4f}), B({0.36f, 0.36f, 0}, {0.08f, 0.48f, 2.4f}),
                                   B({0, 0.36f, -1.16f}, {0.64f, 0.48f, 0.08f}), B({0, 0.36f, 1.16f}, {0.64f, 0.48f, 0.08f}),
                                   B({0, 0.2f, 0}, {0.64f, 0.16f, 2.24f}), B({0, 0.281f, 0}, {0.6f, 0.002f, 2.2f}, "water"),
                                   C({0, 0.66f, -1.12f}, {0.05f, 0.12f, 0.05f}, "chrome"),
                                   B({0, 0.7f, -1.06f}, {0.03f, 0.03f, 0.14f}, "chrome"),
                                   C({-0.12f, 0.63f, -1.14f}, {0.05f, 0.06f, 0.05f}, "chrome"),
                                   C({0.12f, 0.63f, -1.14f}, {0.05f, 0.06f, 0.05f}, "chrome")};
        for (const float x : {-0.3f, 0.3f})
            for (const float z : {-1.0f, 1.0f}) tub.push_back(S({x, 0.06f, z}, glm::vec3(0.12f), "brass"));
        add("bathtub", std::move(tub));
    }
    add("toilet", {B({0, 0.17f, -0.06f}, {0.24f, 0.34f, 0.32f}), C({0, 0.38f, -0.08f}, {0.38f, 0.1f, 0.46f}),
                   C({0, 0.44f, -0.08f}, {0.4f, 0.025f, 0.48f}, "white"), C({0, 0.4335f, -0.1f}, {0.26f, 0.002f, 0.3f}, "water"),
                   B({0, 0.6f, 0.21f}, {0.42f, 0.36f, 0.18f}), B({0, 0.79f, 0.21f}, {0.44f, 0.03f, 0.2f}),
                   C({0, 0.81f, 0.21f}, {0.05f, 0.012f, 0.05f}, "chrome")});
    add("sink", {C({0, 0.38f, 0.05f}, {0.16f, 0.76f, 0.16f}), B({0, 0.82f, 0}, {0.6f, 0.16f, 0.5f}),
                 B({0, 0.9f, -0.02f}, {0.44f, 0.004f, 0.32f}, "water"),
                 C({0, 0.95f, 0.19f}, {0.04f, 0.1f, 0.04f}, "chrome"), B({0, 0.99f, 0.14f}, {0.025f, 0.025f, 0.1f}, "chrome"),
                 C({-0.12f, 0.92f, 0.2f}, {0.04f, 0.04f, 0.04f}, "chrome"), C({0.12f, 0.92f, 0.2f}, {0.04f, 0.04f, 0.04f}, "chrome")});
    {
        // A run of cupboards under a worktop with a sink and a hob: as long as the kitchen's counter.
        const float length = 7.9f;
        std::vector<ModelPart> counter{B({0, 0.48f, 0.02f}, {length, 0.76f, 0.56f}), B({0, 0.05f, 0.04f}, {length - 0.04f, 0.1f, 0.5f}, "dark"),
                                       B({0, 0.88f, 0}, {length, 0.04f, 0.6f}, "worktop"),
                                       B({-1.2f, 0.901f, -0.02f}, {0.7f, 0.004f, 0.42f}, "steel"),
                                       B({-1.2f, 0.902f, -0.02f}, {0.6f, 0.004f, 0.34f}, "water"),
                                       C({-1.2f, 0.95f, 0.22f}, {0.04f, 0.1f, 0.04f}, "chrome"),
                                       B({-1.2f, 0.995f, 0.16f}, {0.03f, 0.025f, 0.14f}, "chrome"),
                                       B({1.6f, 0.902f, -0.01f}, {0.6f, 0.006f, 0.5f}, "black")};
        for (const float x : {1.45f, 1.75f})
            for (const float z : {-0.13f, 0.11f}) counter.push_back(C({x, 0.906f, z}, {0.18f, 0.004f, 0.18f}, "steel"));
        // The doors share 7.9 less 0.02 at each end, so each is about 0.605 wide. If the length
        // changes, this count decides how wide they look.
        const int doors = 13;
        Fronts(counter, -length * 0.5f + 0.02f, length * 0.5f - 0.02f, 0.11f, 0.85f, -0.26f, doors, false, "chrome");
        add("counter", std::move(counter));
    }
    add("fridge", {B({0, 0.9f, 0.02f}, {0.7f, 1.8f, 0.66f}), B({0, 1.37f, -0.32f}, {0.68f, 0.84f, 0.04f}),
                   B({0, 0.5f, -0.32f}, {0.68f, 0.88f, 0.04f}), B({-0.29f, 1.12f, -0.36f}, {0.03f, 0.3f, 0.03f}, "chrome"),
                   B({-0.29f, 0.78f, -0.36f}, {0.03f, 0.3f, 0.03f}, "chrome"), B({0, 0.03f, 0.02f}, {0.66f, 0.06f, 0.6f}, "dark")});
    add("plant stand", {B({0, 0.02f, 0}, {0.35f, 0.04f, 0.35f}), C({0, 0.75f, 0}, {0.09f, 1.42f, 0.09f}),
                        C({0, 0.1f, 0}, {0.16f, 0.12f, 0.16f}), B({0, 1.48f, 0}, {0.33f, 0.04f, 0.33f}),
                        C({0, 1.44f, 0}, {0.16f, 0.06f, 0.16f})});
    // The dial is two discs: the brass one is wider, 0.36 against 0.32, and the white one stands
    // 0.002 further out, so brass shows only as a rim. The hands lie in front of both.
    add("grandfather clock", {B({0, 0.2f, 0}, {0.5f, 0.4f, 0.4f}), B({0, 1.0f, 0.02f}, {0.4f, 1.2f, 0.34f}),
                              B({0, 1.8f, 0}, {0.5f, 0.4f, 0.4f}), B({0, 1.02f, -0.16f}, {0.22f, 0.7f, 0.02f}, "window glass"),
                              C({0, 0.9f, -0.165f}, {0.12f, 0.01f, 0.12f}, "brass", {90, 0, 0}),
                              B({0, 1.12f, -0.165f}, {0.012f, 0.45f, 0.006f}, "brass"),
                              C({0, 1.8f, -0.205f}, {0.32f, 0.01f, 0.32f}, "white", {90, 0, 0}),
                              C({0, 1.8f, -0.203f}, {0.36f, 0.01f, 0.36f}, "brass", {90, 0, 0}),
                              B({0, 1.85f, -0.212f}, {0.012f, 0.11f, 0.004f}, "black"),
                              B({0.04f, 1.8f, -0.212f}, {0.08f, 0.012f, 0.004f}, "black"),
                              B({0, 1.98f, 0}, {0.46f, 0.04f, 0.36f})});
    add("toy chest", {B({0, 0.27f, 0}, {1.0f, 0.54f, 0.6f}), B({0, 0.57f, 0}, {1.02f, 0.06f, 0.62f}),
                      B({0, 0.3f, -0.302f}, {0.98f, 0.08f, 0.01f}, "red"), B({0, 0.5f, -0.312f}, {0.08f, 0.1f, 0.02f}, "brass"),
                      B({-0.45f, 0.3f, -0.302f}, {0.04f, 0.56f, 0.01f}, "red"), B({0.45f, 0.3f, -0.302f}, {0.04f, 0.56f, 0.01f}, "red")});
    {
        std::vector<ModelPart> horse{B({-0.15f, 0.06f, 0}, {0.04f, 0.04f, 0.6f}), B({0.15f, 0.06f, 0}, {0.04f, 0.04f, 0.6f}),
                                     S({0, 0.55f, 0.03f}, {0.22f, 0.22f, 0.5f}, "white"),
                                     B({0, 0.69f, -0.24f}, {0.11f, 0.28f, 0.12f}, "white", {-30, 0, 0}),
                                     B({0, 0.82f, -0.33f}, {0.1f, 0.12f, 0.24f}, "white", {15, 0, 0}),
                                     B({0, 0.76f, -0.2f}, {0.03f, 0.3f, 0.1f}, "hair", {-30, 0, 0}),
                                     S({0, 0.56f, 0.3f}, {0.04f, 0.2f, 0.06f}, "hair", {35, 0, 0}),
                                     B({0, 0.655f, 0.05f}, {0.24f, 0.03f, 0.2f}, "red"),
                                     S({-0.045f, 0.85f, -0.37f}, glm::vec3(0.02f), "black"),
                                     S({0.045f, 0.85f, -0.37f}, glm::vec3(0.02f), "black"),
                                     B({0, 0.7f, -0.3f}, {0.4f, 0.02f, 0.02f}, "darkwood")};
        for (const float x : {-1.0f, 1.0f}) {
            horse.push_back(B({x * 0.15f, 0.1f, -0.37f}, {0.04f, 0.04f, 0.18f}, "self", {-25, 0, 0}));
            horse.push_back(B({x * 0.15f, 0.1f, 0.37f}, {0.04f, 0.04f, 0.18f}, "self", {25, 0, 0}));
            for (const float z : {-1.0f, 1.0f})
                horse.push_back(B({x * 0.1f, 0.27f, z * 0.2f}, {0.035f, 0.42f, 0.035f}, "white", {z * 12.0f, 0, -x * 10.0f}));
        }
        add("rocking horse", std::move(horse));
    }
    add("oil drum", {C({0, 0.45f, 0}, {0.6f, 0.9f, 0.6f}), C({0, 0.3f, 0}, {0.615f, 0.03f, 0.615f}),
                     C({0, 0.6f, 0}, {0.615f, 0.03f, 0.615f}), C({0, 0.895f, 0}, {0.56f, 0.012f, 0.56f}, "dark"),
                     C({0.15f, 0.905f, 0.1f}, {0.06f, 0.012f, 0.06f}, "steel")});
    add("garbage bin", {C({0, 0.33f, 0}, {0.43f, 0.66f, 0.43f}), C({0, 0.68f, 0}, {0.45f, 0.04f, 0.45f}),
                        S({0, 0.69f, 0}, {0.44f, 0.05f, 0.44f}), B({0, 0.72f, 0}, {0.14f, 0.02f, 0.03f}, "black"),
                        C({0, 0.2f, 0}, {0.44f, 0.02f, 0.44f}), C({0, 0.45f, 0}, {0.44f, 0.02f, 0.44f})});
    add("coat rack", {C({0, 0.9f, 0}, {0.05f, 1.78f, 0.05f}), C({0, 0.02f, 0}, {0.3f, 0.04f, 0.3f}),
                      S({0, 1.79f, 0}, glm::vec3(0.07f)), B({0.08f, 1.65f, 0}, {0.16f, 0.025f, 0.025f}, "self", {0, 0, 30}),
                      B({-0.08f, 1.65f, 0}, {0.16f, 0.025f, 0.025f}, "self", {0, 0, -30}),
                      B({0, 1.6f, 0.08f}, {0.025f, 0.025f, 0.16f}, "self", {-30, 0, 0}),
                      C({0.1f, 1.3f, 0.0f}, {0.2f, 0.55f, 0.15f}, "leather")});
    add("umbrella stand", {C({0, 0.4f, 0}, {0.3f, 0.8f, 0.3f}), C({0, 0.795f, 0}, {0.26f, 0.012f, 0.26f}, "dark"),
                           C({0.04f, 0.9f, 0}, {0.02f, 0.3f, 0.02f}, "black", {0, 0, -8}),
                           B({0.075f, 1.05f, 0}, {0.08f, 0.02f, 0.02f}, "leather")});
    // Wall shelves: the board is the record's box, its iron brackets hang under it against the wall
    // behind (+Z).
    {
        std::vector<ModelPart> shelf{B({0, 0, 0}, {1.0f, 0.05f, 0.3f}), B({0, 0.0f, -0.148f}, {1.0f, 0.035f, 0.006f})};
        for (const float x : {-0.36f, 0.36f}) {
            shelf.push_back(B({x, -0.11f, 0.142f}, {0.03f, 0.2f, 0.016f}, "black"));
            shelf.push_back(B({x, -0.033f, 0.0f}, {0.03f, 0.016f, 0.27f}, "black"));
            shelf.push_back(B({x, -0.095f, 0.075f}, {0.02f, 0.19f, 0.016f}, "black", {-45, 0, 0}));
        }
        // Only the board is fitted. If the brackets, which reach down to -0.21, counted too, a
        // record's height would be shared between board and brackets, and the board would come out
        // too thin and off its place.
        add("shelf", std::move(shelf), 1);
    }
    {
        // A board for keys: hooks along its front edge, a back plate up the wall.
        std::vector<ModelPart> rack{B({0, 0, 0}, {1.0f, 0.05f, 0.3f}), B({0, 0.17f, 0.14f}, {1.0f, 0.3f, 0.02f}),
                                    B({0, 0.33f, 0.13f}, {1.02f, 0.03f, 0.04f})};
        for (int i = 0; i < 6; ++i) {
            // Six hooks, 0.16 apart, from -0.4 to 0.4. Each is a peg lying along z out of the back
            // plate, with a short upright at its outer end.
            const float x = -0.4f + 0.16f * static_cast<float>(i);
            rack.push_back(C({x, 0.12f, 0.11f}, {0.012f, 0.04f, 0.012f}, "brass", {90, 0, 0}));
            rack.push_back(C({x, 0.13f, 0.09f}, {0.012f, 0.025f, 0.012f}, "brass"));
        }
        for (const float x : {-0.24f, 0.24f}) {
            rack.push_back(B({x, -0.11f, 0.142f}, {0.03f, 0.2f, 0.016f}, "black"));
            rack.push_back(B({x, -0.095f, 0.075f}, {0.02f, 0.19f, 0.016f}, "black", {-45, 0, 0}));
        }
        add("key rack", std::move(rack), 1);
    }
    {
        std::vector<ModelPart> board{B({-0.96f, 0.575f, 0}, {0.08f, 1.15f, 0.1f}), B({0.96f, 0.575f, 0}, {0.08f, 1.15f, 0.1f}),
                                     S({-0.96f, 1.165f, 0}, glm::vec3(0.07f)), S({0.96f, 1.165f, 0}, glm::vec3(0.07f)),
                                     B({0, 1.07f, 0}, {1.84f, 0.1f, 0.09f}), B({0, 0.62f, 0.01f}, {1.84f, 0.8f, 0.04f}),
                                     B({0, 0.2f, 0}, {1.84f, 0.06f, 0.07f})};
        for (const float x : {-0.6f, 0.0f, 0.6f}) board.push_back(B({x, 0.62f, -0.015f}, {0.5f, 0.6f, 0.02f}));
        add("headboard", std::move(board));
    }
    // The glass is the part that names no look, so the record's material is the mirror itself,
    // while the wood and brass round it are fixed. The model is centred on its middle and does not
    // stand on y 0.
    add("mirror", {B({0, 0, 0.004f}, {0.5f, 0.7f, 0.012f}, "darkwood"), B({0, 0, -0.003f}, {0.43f, 0.63f, 0.004f}),
                   B({0, 0.33f, -0.004f}, {0.5f, 0.04f, 0.01f}, "brass"), B({0, -0.33f, -0.004f}, {0.5f, 0.04f, 0.01f}, "brass"),
                   B({-0.23f, 0, -0.004f}, {0.04f, 0.7f, 0.01f}, "brass"), B({0.23f, 0, -0.004f}, {0.04f, 0.7f, 0.01f}, "brass")});
    add("lamp stand", {C({0, 0.015f, 0}, {0.25f, 0.03f, 0.25f}), C({0, 0.04f, 0}, {0.12f, 0.03f, 0.12f}),
                       C({0, 0.76f, 0}, {0.028f, 1.42f, 0.028f}), C({0, 0.5f, 0}, {0.04f, 0.05f, 0.04f}, "brass"),
                       C({0, 1.48f, 0}, {0.05f, 0.04f, 0.05f}, "brass")});
    {
        // A rug with a border all round and a medallion; a runner with its border along its length.
        std::vector<ModelPart> rug{B({0, 0, 0}, {2.0f, 0.008f, 3.0f}), B({0, 0.002f, 1.42f}, {2.0f, 0.008f, 0.16f}, "velvet"),
                                   B({0, 0.002f, -1.42f}, {2.0f, 0.008f, 0.16f}, "velvet"),
                                   B({-0.92f, 0.002f, 0}, {0.16f, 0.008f, 3.0f}, "velvet"),
                                   B({0.92f, 0.002f, 0}, {0.16f, 0.008f, 3.0f}, "velvet"),
                                   B({0, 0.003f, 0}, {0.6f, 0.008f, 0.6f}, "velvet", {0, 45, 0}),
                                   B({0, 0.004f, 0}, {0.3f, 0.008f, 0.3f}, "book cream", {0, 45, 0})};
        // The border, the medallion and its centre each lie a little higher than the layer under
        // them: their tops are at 0.006, 0.007 and 0.008 over the ground's 0.004. Different layers
        // in one plane would flicker. Only the ground is fitted, so it alone fills the record's
        // box.
        add("rug", std::move(rug), 1);
        add("runner", {B({0, 0, 0}, {4.0f, 0.008f, 1.0f}), B({0, 0.002f, 0.42f}, {4.0f, 0.008f, 0.1f}, "velvet"),
                       B({0, 0.002f, -0.42f}, {4.0f, 0.008f, 0.1f}, "velvet"),
                       B({0, 0.003f, 0.33f}, {4.0f, 0.008f, 0.025f}, "book cream"),
                       B({0, 0.003f, -0.33f}, {4.0f, 0.008f, 0.025f}, "book cream")},
            1);
    }
    add("broken glass", {B({-0.14f, 0.14f, 0.08f}, {0.22f, 0.28f, 0.008f}, "self", {8, 30, 14}),
                         W({0.18f, 0.2f, -0.12f}, {0.008f, 0.4f, 0.16f}, "self", {-12, 50, -6}),
                         W({0.02f, 0.12f, 0.24f}, {0.008f, 0.24f, 0.22f}, "self", {10, 100, 4}),
                         W({-0.26f, 0.09f, -0.2f}, {0.008f, 0.18f, 0.12f}, "self", {-6, -20, 10}),
                         B({0.08f, 0.004f, 0.02f}, {0.12f, 0.006f, 0.08f}, "self", {0, 20, 0}),
                         B({-0.2f, 0.004f, 0.3f}, {0.08f, 0.006f, 0.05f}, "self", {0, -35, 0}),
                         B({0.3f, 0.004f, 0.26f}, {0.1f, 0.006f, 0.06f}, "self", {0, 60, 0}),
                         B({0.28f, 0.004f, -0.3f}, {0.07f, 0.006f, 0.05f}, "self", {0, 10, 0}),
                         B({-0.32f, 0.004f, -0.05f}, {0.09f, 0.006f, 0.06f}, "self", {0, 75, 0}),
                         B({0, 0.004f, -0.34f}, {0.8f, 0.004f, 0.004f}, "rubber"), B({0, 0.004f, 0.38f}, {0.4f, 0.004f, 0.004f}, "rubber")});
    {
        // The trunk fills the record's box; the branches reach out of it.
        std::vector<ModelPart> tree{C({0, 1.6f, 0}, {0.5f, 3.2f, 0.5f}), C({0, 4.4f, 0}, {0.34f, 3.2f, 0.34f}),
                                    C({0, 0.15f, 0}, {0.75f, 0.3f, 0.75f})};
        struct Branch {
            float height, lean, heading, length, diameter;
        };
        // The heights stay below 6.0, where the upper trunk ends, so each branch starts inside the
        // trunk. Lean and heading are degrees, as Bar takes them.
        const Branch branches[] = {{2.4f, 55, 20, 2.0f, 0.18f},  {3.1f, 60, 150, 1.8f, 0.15f}, {3.8f, 45, 260, 1.7f, 0.14f},
                                   {4.5f, 40, 70, 1.5f, 0.12f},  {5.1f, 35, 200, 1.3f, 0.1f},  {5.6f, 25, 320, 1.0f, 0.08f},
                                   {2.9f, 70, 300, 1.2f, 0.11f}};
        for (const Branch& b : branches) {
            tree.push_back(Bar({0, b.height, 0}, b.lean, b.heading, b.length, b.diameter));
            // A twig off the branch's end, bent further up.
            const float l = glm::radians(b.lean);
            const float h = glm::radians(b.heading);
            // The same direction formula as in Bar, so that the twig begins where the branch ends.
            // For the first branch, with height 2.4, lean 55 and length 2.0, the tip is at y 2.4 +
            // 2.0 * 0.574, about 3.55. A change to the angles in Bar has to be made here as well.
            const glm::vec3 tip = glm::vec3(0, b.height, 0) +
                                  glm::vec3(std::sin(l) * std::sin(h), std::cos(l), std::sin(l) * std::cos(h)) * b.length;
            // Half the lean brings the twig nearer to upright, and 25 more degrees of heading turn
            // it aside. The first twig has lean 27.5, heading 45, length 1.0 and diameter 0.099.
            tree.push_back(Bar(tip, b.lean * 0.5f, b.heading + 25.0f, b.length * 0.5f, b.diameter * 0.55f));
        }
        // The 2 counts the two trunk pieces, which overlap between 2.8 and 3.2. The root collar,
        // third in the list, and the branches stay outside the fitted box, so a record's size is
        // that of the trunk alone.
        add("dead tree", std::move(tree), 2);
    }
    // The rounded top is a cylinder laid along z. Turned so, its sizes read 0.7 wide, 0.16 deep
    // and 0.6 high; centred on the slab's upper edge at 0.7, it shows its upper half and ends at
    // 1.0.
    add("gravestone", {B({0, 0.05f, 0}, {0.8f, 0.1f, 0.2f}), B({0, 0.4f, 0}, {0.7f, 0.6f, 0.16f}),
                       C({0, 0.7f, 0}, {0.7f, 0.16f, 0.6f}, "self", {90, 0, 0}),
                       B({0, 0.78f, -0.082f}, {0.04f, 0.2f, 0.006f}, "dark"), B({0, 0.8f, -0.082f}, {0.14f, 0.04f, 0.006f}, "dark"),
                       B({0, 0.52f, -0.082f}, {0.36f, 0.025f, 0.004f}, "dark"), B({0, 0.44f, -0.082f}, {0.28f, 0.02f, 0.004f}, "dark"),
                       B({0, 0.37f, -0.082f}, {0.32f, 0.02f, 0.004f}, "dark"),
                       B({0.22f, 0.13f, -0.06f}, {0.2f, 0.06f, 0.06f}, "olive", {0, 15, 0})});
    {
        // Flagstones in a row with earth between them.
        std::vector<ModelPart> path{B({0, 0, 0}, {1.6f, 0.01f, 9.0f}, "earth")};
        for (int i = 0; i < 12; ++i) {
            // The first stone's centre is half a step in from the end, at -4.5 + 0.375, and twelve
            // steps of 0.75 make up the 9.0 of the ground. A stone is 0.68 deep, so about 0.07 of
            // earth shows between two.
            const float z = -4.5f + 0.375f + 0.75f * static_cast<float>(i);
            // A fixed pattern in place of chance: the remainder gives -1, 0 and 1 in turn, so the
            // stones shift by -0.05, 0 and 0.05. The turn below runs -2, 2 and 0 degrees in the
            // same way.
            const float shift = 0.05f * static_cast<float>((i * 7) % 3 - 1);
            path.push_back(B({shift, 0.002f, z}, {1.45f - 0.06f * static_cast<float>(i % 2), 0.01f, 0.68f}, "self",
                             {0, 2.0f * static_cast<float>((i * 5) % 3 - 1), 0}));
        }
        add("path", std::move(path), 1);
    }
    {
        std::vector<ModelPart> drive{B({0, 0, 0}, {4.0f, 0.01f, 12.0f})};
        // Joints at every 2 units, from -4 to 4. Their tops are at 0.007, above the stains' 0.006
        // and the slab's 0.005, so the joints run visibly through the stains.
        for (int i = 1; i < 6; ++i) drive.push_back(B({0, 0.003f, -6.0f + 2.0f * static_cast<float>(i)}, {4.0f, 0.008f, 0.02f}, "dark"));
        drive.push_back(B({0, 0.003f, 0}, {0.02f, 0.008f, 12.0f}, "dark"));
        for (const float x : {-0.8f, 0.8f}) drive.push_back(B({x, 0.002f, 0}, {0.4f, 0.008f, 11.8f}, "oil stain"));
        add("driveway", std::move(drive), 1);
    }
    {
        // A steel post of an I section, its base plate bolted down: what a yard hoist stands on.
        std::vector<ModelPart> post{B({0, 6.0f, -0.065f}, {0.15f, 12.0f, 0.02f}), B({0, 6.0f, 0.065f}, {0.15f, 12.0f, 0.02f}),
                                    B({0, 6.0f, 0}, {0.02f, 12.0f, 0.11f}), B({0, 0.01f, 0}, {0.3f, 0.02f, 0.3f}, "steel")};
        for (const float x : {-0.11f, 0.11f})
            for (const float z : {-0.11f, 0.11f}) post.push_back(C({x, 0.03f, z}, {0.03f, 0.025f, 0.03f}, "steel"));
        for (int i = 1; i < 6; ++i) post.push_back(B({0, 2.0f * static_cast<float>(i), 0}, {0.16f, 0.04f, 0.16f}, "steel"));
        add("post", std::move(post), 3);
    }
    {
        // The frame over a hoist: beams round its edge and across, a pulley wheel under the middle.
        const float side = 2.85f;
        std::vector<ModelPart> head;
        for (const float at : {-1.0f, 1.0f}) {
            // Half a beam's width, 0.075, is taken off, so the outer faces lie on the square of
            // `side` and not beyond it.
            head.push_back(B({0, 0, at * (side * 0.5f - 0.075f)}, {side, 0.2f, 0.15f}));
            head.push_back(B({at * (side * 0.5f - 0.075f), 0, 0}, {0.15f, 0.2f, side}));
        }
        // The cross beams fit between the edge beams: `side` less 0.15 at both ends.
        head.push_back(B({0, 0, 0}, {side - 0.3f, 0.16f, 0.12f}));
        head.push_back(B({0, 0, 0}, {0.12f, 0.16f, side - 0.3f}));
        head.push_back(C({0, -0.2f, 0}, {0.36f, 0.06f, 0.36f}, "steel", {90, 0, 0}));
        head.push_back(B({0, -0.12f, 0}, {0.04f, 0.2f, 0.1f}, "steel"));
        // The 6 covers the four edge beams and the two cross beams. The pulley wheel and its
        // hanger come last, so they hang below the fitted box.
        add("hoist head", std::move(head), 6);
    }
    // The parts are made in a lambda that is called on the spot, so the wheel loop can add to the
    // list before it is handed over.
    add("car", [] {
        std::vector<ModelPart> car{B({0, 0.52f, 0}, {1.9f, 0.5f, 3.9f}), B({0, 0.93f, 0.25f}, {1.66f, 0.34f, 1.9f}, "window glass"),
                                   B({0, 1.12f, 0.3f}, {1.6f, 0.06f, 1.7f}), B({0, 0.79f, -1.25f}, {1.86f, 0.06f, 1.3f}),
                                   W({0, 0.93f, -0.87f}, {1.62f, 0.34f, 0.36f}, "window glass"),
                                   B({0, 0.3f, -1.96f}, {1.92f, 0.12f, 0.1f}, "black"), B({0, 0.3f, 1.96f}, {1.92f, 0.12f, 0.1f}, "black"),
                                   B({-0.65f, 0.6f, -1.955f}, {0.3f, 0.1f, 0.02f}, "headlight"),
                                   B({0.65f, 0.6f, -1.955f}, {0.3f, 0.1f, 0.02f}, "headlight"),
                                   B({0, 0.55f, -1.955f}, {0.7f, 0.14f, 0.02f}, "black"),
                                   B({-0.7f, 0.62f, 1.955f}, {0.3f, 0.1f, 0.02f}, "taillight"),
                                   B({0.7f, 0.62f, 1.955f}, {0.3f, 0.1f, 0.02f}, "taillight"),
                                   B({0, 0.42f, 1.965f}, {0.5f, 0.12f, 0.01f}, "white"),
                                   B({-0.96f, 0.92f, -0.55f}, {0.12f, 0.08f, 0.06f}, "black"),
                                   B({0.96f, 0.92f, -0.55f}, {0.12f, 0.08f, 0.06f}, "black")};
        for (const float x : {-0.82f, 0.82f})
            for (const float z : {-1.3f, 1.3f}) {
                // Turned 90 degrees about z, the tyre has its axis across the car, and its sizes
                // read 0.66 in diameter and 0.24 in width. Its centre is at 0.33, its radius, so
                // it just touches y 0.
                car.push_back(C({x, 0.33f, z}, {0.66f, 0.24f, 0.66f}, "rubber", {0, 0, 90}));
                // The hub is as wide as the tyre, so it is moved outwards by half a per cent,
                // about 0.004, to show on the outer side.
                car.push_back(C({x * 1.005f, 0.33f, z}, {0.38f, 0.24f, 0.38f}, "steel", {0, 0, 90}));
            }
        return car;
    }());
    return models;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a char beyond ASCII can have.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsNumber(std::string_view word) {
    // Dots count as well as digits, so "2" and "1.5" both pass. The test for an empty word is
    // needed because std::all_of is true for an empty range.
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
}
// A level's own mark: "l" and its number.
bool IsLevelMark(std::string_view word) { return word.size() > 1 && word[0] == 'l' && IsNumber(word.substr(1)); }

// Turns an object's name into the words that FindModel compares. "L2_Oil Drum 03" becomes l2, oil,
// drum, 03; the number at the end and the level mark at the front are dropped, and oil, drum
// remain. Numbers inside the name are kept. A name made only of numbers gives an empty list.
std::vector<std::string> Words(std::string_view name) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : Lower(name)) {
        if (c == ' ' || c == '_') {
            // The test skips empty words, so two separators in a row, or one at the front, add
            // nothing. The word is cleared before it is used again, since a move leaves its
            // content unspecified.
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    while (!words.empty() && IsNumber(words.back())) words.pop_back();
    // One mark is dropped, and only at the front. The list may have become empty through the loop
    // above, so it is tested again before front() is read.
    if (!words.empty() && IsLevelMark(words.front())) words.erase(words.begin());
    return words;
}

// Each shape measures 1 along every axis, so a part's size can serve directly as its scale: a
// radius of 0.5 makes a diameter of 1. Another base size here would change every model that uses
// the shape.
MeshPtr UnitShape(ModelShape shape) {
    switch (shape) {
    case ModelShape::Cylinder: return Mesh::Cylinder(0.5f, 1.0f, 16);
    case ModelShape::Sphere: return Mesh::Sphere(0.5f, 8, 14);
    case ModelShape::Wedge: return Mesh::Wedge(glm::vec3(1.0f));
    case ModelShape::Box: break;
    }
    return Mesh::Box(glm::vec3(1.0f));
}

// One mesh per look of a model at one size, shared by everything drawn so.
using LookMeshes = std::vector<std::pair<std::string_view, MeshPtr>>;

// Merges a model's parts into one mesh per look, already turned, stretched and moved to `centre`,
// so a model of many parts needs only a few renderers. The returned list is a copy made while the
// lock is held; the meshes in it are constant and shared by pointer.
LookMeshes MeshesFor(const Model& model, glm::vec3 stretch, glm::vec3 centre) {
    static std::mutex mutex;
    // The key holds the model's address, which works because Models() builds its vector once and
    // hands it out as constant. Entries are not removed, so each size and place asked for stays
    // for the whole run.
    static std::map<std::tuple<const Model*, int, int, int, int, int, int>, LookMeshes> cache;
    // Values are compared in thousandths, so 1.0 and 1.0004 both give 1000 and share a mesh. With
    // the floats themselves as key, rounding noise would build a new mesh for each tiny
    // difference.
    const auto milli = [](float v) { return static_cast<int>(std::lround(v * 1000.0f)); };
    // Held to the end of the function: a second caller waits until the first has finished its
    // meshes and never sees a half-filled entry.
    const std::lock_guard lock(mutex);
    LookMeshes& meshes = cache[{&model, milli(stretch.x), milli(stretch.y), milli(stretch.z), milli(centre.x),
                                milli(centre.y), milli(centre.z)}];
    // The lookup above makes an empty entry on the first request, so an entry that has meshes is a
    // finished one.
    if (!meshes.empty()) return meshes;
    std::vector<std::string_view> looks;
    for (const ModelPart& part : model.parts)
        if (std::find(looks.begin(), looks.end(), part.look) == looks.end()) looks.push_back(part.look);
    // The record's own material first, so that the object itself draws the bulk of it.
    std::stable_partition(looks.begin(), looks.end(), [](std::string_view look) { return look == "self"; });
    // The middle of the fitted box, not of all the parts, is what lands on `centre`. For the shelf
    // that is the middle of the board, with the brackets left hanging below it.
    const glm::vec3 middle = (model.fitMin + model.fitMax) * 0.5f;
    for (const std::string_view look : looks) {
        std::vector<MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
        for (const ModelPart& part : model.parts) {
            if (part.look != look) continue;
            const glm::mat3 turn = Turn(part.rotation);
            // Stretching a turned part lengthens each of its axes by how far that axis runs along
            // the stretched ones.
            const glm::vec3 along{glm::length(stretch * turn[0]), glm::length(stretch * turn[1]), glm::length(stretch * turn[2])};
            // The size is scaled along the part's own axes first and then turned, so a box keeps
            // its right angles; stretching it after the turn would shear it. With a stretch of {2,
            // 1, 1}, a part turned 90 degrees about z has its y axis along x, so its y size
            // doubles and its x size stays.
            const glm::mat3 linear = turn * glm::mat3(glm::scale(glm::mat4(1.0f), part.size * along));
            // The offset from the middle is stretched along the model's axes, so a part keeps its
            // relative place: with a stretch of 2 on x, a leg 0.7 from the middle goes to 1.4.
            const glm::vec3 at = centre + (part.centre - middle) * stretch;
            // Normals need the inverse transpose, because unequal sizes would tilt them if they
            // were scaled like positions. It exists only while no size is 0 after stretching. The
            // result is brought back to unit length below.
            const glm::mat3 normals = glm::transpose(glm::inverse(linear));
            const MeshPtr shape = UnitShape(part.shape);
            // Taken before the part's vertices are added: each shape numbers its own from 0, so
            // its indices are shifted by the vertices already in the list. If the first part
            // brought 24, the second part's index 0 becomes 24.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (const MeshVertex& v : shape->Vertices())
                vertices.push_back({linear * v.position + at, glm::normalize(normals * v.normal), v.uv});
            for (const std::uint32_t i : shape->Indices()) indices.push_back(base + i);
        }
        // The look is a view of a string literal from the part list, so it stays valid for as long
        // as the cache does.
        meshes.emplace_back(look, std::make_shared<const Mesh>(std::move(vertices), std::move(indices)));
    }
    return meshes;
}

}  // namespace

const std::vector<Model>& Models() {
    // Built at the first call and only once, even if threads call together. FindModel returns
    // pointers into this vector and MeshesFor uses them as keys, so it must not change afterwards.
    static const std::vector<Model> models = MakeModels();
    return models;
}

// Tries the whole name first and then drops words from the front, so the longest ending wins: "Old
// Desk Chair 2" finds "desk chair" and not "chair". The model's words must end the name, so "chair
// leg" finds nothing. Null means that the catalog has no such model.
const Model* FindModel(std::string_view objectName) {
    const std::vector<std::string> words = Words(objectName);
    for (std::size_t first = 0; first < words.size(); ++first) {
        std::string name;
        for (std::size_t i = first; i < words.size(); ++i) name += (i > first ? " " : "") + words[i];
        for (const Model& model : Models())
            if (model.name == name) return &model;
    }
    return nullptr;
}

// Draws a model with one renderer per look, the first on the object itself and the others on
// children. `centre` is where the middle of the fitted box goes, in the object's own space.
// Returns the number of renderers added, which is 0 for a model without parts.
int BuildModel(Scene& scene, GameObject& object, const Model& model, glm::vec3 centre, glm::vec3 size,
               const Material& self, const MaterialLookup& houseMaterial) {
    // The floor of 0.0001 keeps the division below from dividing by 0 when a model is flat along
    // an axis.
    const glm::vec3 own = glm::max(model.Size(), glm::vec3(1e-4f));
    // The size asked for over the model's own size is the stretch per axis: 3.2 asked of a table
    // 1.6 wide gives 2.
    const LookMeshes meshes = MeshesFor(model, size / own, centre);
    int drawn = 0;
    for (const auto& [look, mesh] : meshes) {
        Material material;
        // The order is fixed: the record's material for "self", then the palette, then the house.
        // Some models, such as the torch, have no "self" part; `self` is then not used, and the
        // object draws the first look in the list.
        if (look == "self") {
            material = self;
        } else if (const Look* paint = FindLook(look)) {
            material.colour = glm::vec4(paint->colour, 1.0f);
            material.specular = paint->specular;
            material.smoothness = paint->smoothness;
            material.emission = paint->emission;
        } else {
            // Looks that the palette lacks, such as "wood" and "darkwood", go to the caller's
            // lookup, so these parts change with the house.
            material = houseMaterial(look);
        }
        GameObject* holder = &object;
        if (drawn > 0) {
            // The vertices already include `centre` and the stretch, so a child needs no offset of
            // its own to line up with the object. It takes the object's layer as well, so that
            // whatever selects by layer treats the whole model alike.
            holder = &scene.CreateObject(object.name + " " + std::string(look));
            holder->transform.SetParent(&object.transform, false);
            holder->layer = object.layer;
        }
        holder->AddComponent<MeshRenderer>(mesh, material);
        ++drawn;
    }
    return drawn;
}

}  // namespace hh
