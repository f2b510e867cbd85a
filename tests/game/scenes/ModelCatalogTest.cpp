/*
 * Checks the catalogue of drawable models from both ends: by name, that the records in the house
 * and level data find a model, and by shape, that a built model fits the size asked for. Names
 * come straight from the JSON data, so the name tests need no engine. The build tests make single
 * objects in a bare engine and measure them with DrawnBox, and the house test measures objects the
 * same way once a level has been loaded. Several tests also check how many entries they read, so
 * that a shortened list does not pass unnoticed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/scenes/ModelCatalog.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "support/HouseFixture.h"

namespace hh::test {
namespace {

// Reads the whole asset into memory and parses it. A file that cannot be opened leaves the text
// empty, which the parser rejects by throwing, so a missing asset fails the test instead of
// yielding an empty list.
nlohmann::json ReadData(const std::string& asset) {
    std::ifstream in(Assets::Path(asset));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Every name the game's own data gives a thing to draw: the house's furniture and props, and each
// level's objectives.
std::vector<std::string> FurnitureNames() {
    // The document stays in a named variable because indexing it returns a reference into it;
    // looping over a part of a temporary would leave that reference dangling.
    const nlohmann::json house = ReadData("data/house.json");
    std::vector<std::string> names;
    for (const auto& record : house["furniture"]) names.push_back(record["name"]);
    return names;
}
// Props come first, then the objectives level by level. Repeated names are kept, so the size of
// the list counts records, not distinct names.
std::vector<std::string> PropAndObjectiveNames() {
    const nlohmann::json house = ReadData("data/house.json");
    const nlohmann::json levels = ReadData("data/levels.json");
    std::vector<std::string> names;
    for (const auto& record : house["props"]) names.push_back(record["name"]);
    for (const auto& level : levels["levels"])
        for (const auto& object : level["objects"]) names.push_back(object["name"]);
    return names;
}

TEST(ModelCatalogNames, ARecordsNameFindsTheModelItEndsWith) {
    const struct {
        const char* record;
        const char* model;  // null: none
    } cases[] = {
        {"L3 Radio", "radio"},
        {"L10 Heart", "heart"},
        {"L1 Car Keys", "car keys"},          // two words, ahead of a "keys" of one
        {"Kitchen Chair 2", "chair"},         // the trailing number goes
        {"Desk Chair", "desk chair"},         // the whole name first
        {"Room1 Wall Shelf", "shelf"},        // then without its first words, one by one
        {"Floor Lamp Stand", "lamp stand"},   // not the objective's "lamp"
        {"Kid's Bed", "bed"},
        {"teddy_bear", "teddy bear"},
        {"Old Book", "book"},
        {"Gravestone 3", "gravestone"},
        {"L7", nullptr},
        {"Chair Leg", nullptr},               // a name that only starts with a model's
        {"", nullptr},
    };
    // Where the name could match at several lengths, the longest ending wins: "Floor Lamp Stand"
    // loses "Floor" and stops at "lamp stand". Matching ignores case and treats an underscore as a
    // space.
    for (const auto& c : cases) {
        const Model* model = FindModel(c.record);
        // A null model means that no match is expected; the loop moves on here, before the result
        // would be dereferenced.
        if (!c.model) {
            EXPECT_EQ(model, nullptr) << c.record;
            continue;
        }
        ASSERT_NE(model, nullptr) << c.record;
        EXPECT_EQ(model->name, c.model) << c.record;
    }
}

TEST(ModelCatalogNames, EveryObjectiveAndPropOfTheLevelsHasAModel) {
    const std::vector<std::string> names = PropAndObjectiveNames();
    // An exact count, 25 + 4 = 29, so adding or removing a prop or objective in the data means
    // changing it here, along with the 25 in the house test.
    ASSERT_EQ(names.size(), 29u) << "the ten levels' 25 objectives and the house's 4 props";
    for (const std::string& name : names) EXPECT_NE(FindModel(name), nullptr) << name;
}

TEST(ModelCatalogNames, EveryKindOfFurnitureInTheHouseHasAModel) {
    const std::vector<std::string> names = FurnitureNames();
    // Only a lower bound, so furniture can be added freely while a nearly empty list still fails.
    ASSERT_GE(names.size(), 50u);
    for (const std::string& name : names) EXPECT_NE(FindModel(name), nullptr) << name;
}

TEST(ModelCatalogNames, EachModelIsMadeOfSeveralPartsInsideSmallOrHouseSizes) {
    for (const Model& model : Models()) {
        EXPECT_GE(model.parts.size(), 3u) << model.name << " would read as a plain shape";
        const glm::vec3 size = model.Size();
        // The smallest side must be above zero, so no model is flat along an axis; the largest
        // must stay under 13.
        EXPECT_GT(glm::min(size.x, glm::min(size.y, size.z)), 0.0f) << model.name;
        EXPECT_LT(glm::max(size.x, glm::max(size.y, size.z)), 13.0f) << model.name;
    }
}

// The drawn box of all of an object's meshes, in its own space.
struct Drawn {
    // The box starts inside out, so the first mesh taken replaces both corners. With no mesh at
    // all it stays that way, and `meshes` is 0.
    glm::vec3 min{1e9f}, max{-1e9f};
    int meshes = 0;
    std::size_t vertices = 0;
};
// Merges the object's own mesh with those of its direct children. A child's box is only shifted by
// its local position: rotation and scale are not applied, and deeper descendants are not visited.
Drawn DrawnBox(const GameObject& object) {
    Drawn drawn;
    const auto take = [&](const GameObject& holder, glm::vec3 offset) {
        const MeshRenderer* renderer = holder.GetComponent<MeshRenderer>();
        if (!renderer || !renderer->mesh) return;
        drawn.min = glm::min(drawn.min, renderer->mesh->Bounds().min + offset);
        drawn.max = glm::max(drawn.max, renderer->mesh->Bounds().max + offset);
        ++drawn.meshes;
        drawn.vertices += renderer->mesh->Vertices().size();
    };
    take(object, glm::vec3(0.0f));
    for (const Transform* child : object.transform.Children()) take(child->gameObject(), child->LocalPosition());
    return drawn;
}

TEST(ModelCatalogBuild, AModelFillsTheBoxItIsGivenAndItsLooksAreOneMeshEach) {
    Engine engine;
    const Model& chair = *FindModel("chair");
    GameObject& object = engine.CreateObject("Kitchen Chair");
    const glm::vec3 size{0.5f, 1.0f, 0.4f};
    // The centre is half the height up, so the box stands on the object's origin: y runs from 0.5
    // - 0.5 = 0 to 0.5 + 0.5 = 1, while x spans ±0.25 and z ±0.2.
    const glm::vec3 centre{0.0f, 0.5f, 0.0f};
    Material wood;
    wood.colour = {0.5f, 0.3f, 0.1f, 1.0f};
    const int meshes = BuildModel(engine.ActiveScene(), object, chair, centre, size, wood, [](std::string_view) { return Material{}; });
    EXPECT_EQ(meshes, 1) << "a chair is all of its record's own material";
    const Drawn drawn = DrawnBox(object);
    EXPECT_NEAR(drawn.min.x, -0.25f, 1e-3f);
    EXPECT_NEAR(drawn.max.x, 0.25f, 1e-3f);
    EXPECT_NEAR(drawn.min.y, 0.0f, 1e-3f);
    EXPECT_NEAR(drawn.max.y, 1.0f, 1e-3f);
    EXPECT_NEAR(drawn.min.z, -0.2f, 1e-3f);
    EXPECT_NEAR(drawn.max.z, 0.2f, 1e-3f);
    EXPECT_EQ(object.GetComponent<MeshRenderer>()->material.colour, wood.colour);

    // A second chair of the same size draws the very same mesh.
    GameObject& other = engine.CreateObject("Kitchen Chair 2");
    BuildModel(engine.ActiveScene(), other, chair, centre, size, wood, [](std::string_view) { return Material{}; });
    EXPECT_EQ(other.GetComponent<MeshRenderer>()->mesh, object.GetComponent<MeshRenderer>()->mesh);
}

TEST(ModelCatalogBuild, AShelfsBoardFillsItsBoxAndItsBracketsHangBelowIt) {
    Engine engine;
    GameObject& object = engine.CreateObject("Hall Shelf");
    const glm::vec3 size{1.0f, 0.05f, 0.3f};
    const int meshes = BuildModel(engine.ActiveScene(), object, *FindModel("shelf"), glm::vec3(0.0f), size, Material{},
                                  [](std::string_view) { return Material{}; });
    EXPECT_EQ(meshes, 2) << "the board and the iron brackets";
    const Drawn drawn = DrawnBox(object);
    // The board is 0.05 thick and centred on the origin, so its top is at 0.025. Its underside
    // would be at -0.025, so reaching below -0.15 shows that the given size binds the board and
    // not the brackets.
    EXPECT_NEAR(drawn.max.y, 0.025f, 1e-3f) << "nothing stands on the board but what is put there";
    EXPECT_LT(drawn.min.y, -0.15f) << "the brackets reach down the wall";
    EXPECT_NEAR(drawn.min.x, -0.5f, 1e-3f);
    EXPECT_NEAR(drawn.max.x, 0.5f, 1e-3f);
    EXPECT_NEAR(drawn.max.z, 0.15f, 1e-3f) << "flat against the wall behind";
}

// The game's house: every objective of every level and every piece of furniture is drawn as its
// model, not as a box.
class ModelCatalogHouseTest : public HouseFixture {
protected:
    GameObject* Find(const std::string& name) const {
        for (GameObject* object : engine->ActiveScene().Objects())
            if (object->name == name) return object;
        return nullptr;
    }
};

TEST_F(ModelCatalogHouseTest, ThePlacedThingsAreDrawnAsTheirModelsInTheirRecordsSizes) {
    LoadLevel(1);
    const nlohmann::json house = ReadData("data/house.json");
    for (const auto& record : house["furniture"]) {
        const std::string name = record["name"];
        const GameObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        const Drawn drawn = DrawnBox(*object);
        // A box with four corners for each of its six faces has 24 vertices, so a model must have
        // more.
        EXPECT_GT(drawn.vertices, 24u) << name << " is drawn as a plain box";
        const glm::vec3 size{record["size"][0], record["size"][1], record["size"][2]};
        // FindModel gives null for an unknown name; the furniture name test covers these same
        // records.
        const Model& model = *FindModel(name);
        // The fitting box fills the record's; only what reaches out of it (brackets, branches) lies
        // beyond. Round and turned parts are drawn as polygons, a little inside their boxes.
        if (model.min == model.fitMin && model.max == model.fitMax) {
            // The tolerance grows with the side: one 2.0 long may be off by 0.002 + 0.024 = 0.026.
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(drawn.max[axis] - drawn.min[axis], size[axis], 0.002f + 0.012f * size[axis]) << name << " axis " << axis;
        }
    }
    int objectives = 0;
    // The objectives of all ten levels are read from the one scene loaded above, through the
    // manager's settings, where level 1 is at index 0.
    for (int level = 1; level <= 10; ++level)
        for (const Ref<GameObject>& objective : GamePlayManager::instance->MyLevelSetting[static_cast<std::size_t>(level - 1)].Objects) {
            ASSERT_TRUE(objective);
            EXPECT_GT(DrawnBox(*objective).meshes, 1) << objective->name << " is drawn in one colour";
            ++objectives;
        }
    // Without this total, empty objective lists would pass the loop unchecked.
    EXPECT_EQ(objectives, 25);
}

}  // namespace
}  // namespace hh::test
