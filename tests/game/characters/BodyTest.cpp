/*
 * Checks character bodies at three points: as descriptions read from JSON, as rigs of scene
 * objects built from them, and as the error texts that bad descriptions give. The shipped
 * catalogue is loaded once and shared by the tests that read it, while the tests of looks and of
 * bad bodies parse small texts put together around one known good body. Tests that need geometry
 * dress a new object in the fixture's active scene and read mesh bounds in world space, without
 * running a frame.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "game/characters/BodyBuilder.h"
#include "game/characters/BodyCatalog.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"

namespace hh {
namespace {

// Puts one error on a line, so that a failed expectation shows the reasons with it. A catalogue
// without errors gives an empty string.
std::string AllErrors(const BodyCatalog& catalog) {
    std::string all;
    for (const std::string& e : catalog.errors) all += e + "\n";
    return all;
}

// The highest and lowest point any drawn part reaches, in world space, from its mesh's bounds.
struct Extent {
    // The two start the wrong way round, top far below bottom, so that the first corner looked at
    // replaces both. A tree with nothing drawn keeps these values and fails the height checks.
    float top = -1e9f;
    float bottom = 1e9f;
};

// Walks the tree depth first, the root included, and takes the world height of each mesh's box
// corners. The box encloses the mesh, so for a tilted round part the result can lie slightly
// beyond the surface that is drawn.
Extent DrawnExtent(const Transform& root) {
    Extent extent;
    // The lambda is handed itself as `self`, because a lambda held in an `auto` variable cannot
    // call itself by that variable's name.
    const auto visit = [&](const auto& self, const Transform& t) -> void {
        // An object without a renderer adds nothing itself, but its children are still visited
        // below, so a bare bone does not hide the parts under it.
        if (const MeshRenderer* renderer = t.gameObject().GetComponent<MeshRenderer>()) {
            const MeshBounds& b = renderer->mesh->Bounds();
            // All eight corners are needed: once a part is rotated, its highest point may come
            // from any of them, not just from the box's own maximum.
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of `corner` choose the side on x, y and z. Corner 5, binary 101,
                // takes the largest x, the smallest y and the largest z.
                const glm::vec3 local{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                                      corner & 4 ? b.max.z : b.min.z};
                const float y = t.TransformPoint(local).y;
                extent.top = std::max(extent.top, y);
                extent.bottom = std::min(extent.bottom, y);
            }
        }
        for (const Transform* child : t.Children()) self(self, *child);
    };
    visit(visit, root);
    return extent;
}

// Gives the tests a scene to build in and one read-only catalogue, so that a rig is made in one
// call from a body's name.
class BodyTest : public test::EngineFixture {
protected:
    // Returns the rig and hands the dressed object back through `character`. That object is
    // created even when the name is unknown; the rig is then empty, so callers assert `rig.model`
    // before they use the rest.
    BodyRig Build(const std::string& name, GameObject*& character) {
        const BodyCatalog& catalog = Catalog();
        const BodyDescription* body = catalog.Find(name);
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns a rig. The null case is therefore handled again at the return.
        EXPECT_NE(body, nullptr) << name;
        character = &engine->ActiveScene().CreateObject(name);
        return body ? DressCharacter(*character, *body) : BodyRig{};
    }
    static const BodyCatalog& Catalog() {
        // Read on the first call and kept until the program ends, so tests run in one process
        // share one parse. It is const because a change made by one test would show in the others.
        static const BodyCatalog catalog = LoadBodies(Assets::Path(kBodiesAsset));
        return catalog;
    }
};

TEST_F(BodyTest, TheShippedBodiesReadCleanlyAndShareTheBonesTheClipsName) {
    const BodyCatalog& catalog = Catalog();
    EXPECT_TRUE(catalog.errors.empty()) << AllErrors(catalog);
    for (const char* name : {"npc", "cook", "doorman", "lodger", "scholar", "prowler", "butcher", "zombie", "ghost", "kid",
                             "teacher", "player"}) {
        SCOPED_TRACE(name);
        const BodyDescription* body = catalog.Find(name);
        ASSERT_NE(body, nullptr);
        // A path joins the bone names from the root down with slashes. A bone renamed or hung
        // under another parent in one body changes its path and fails here, even if the bone
        // itself still exists.
        EXPECT_EQ(body->PathOf("Head"), "Hips/Spine/Neck/Head");
        EXPECT_EQ(body->PathOf("LeftLeg"), "Hips/LeftUpLeg/LeftLeg");
        EXPECT_EQ(body->PathOf("RightFoot"), "Hips/RightUpLeg/RightLeg/RightFoot");
        EXPECT_EQ(body->PathOf("RightHand"), "Hips/Spine/RightArm/RightForeArm/RightHand");
    }
}

TEST_F(BodyTest, EachCharacterStandsOnTheGroundAtItsOwnHeight) {
    struct Case {
        const char* name;
        float minHeight;
        float maxHeight;
    };
    // Grown-ups about 1.7 to 1.9 m (the butcher the biggest), the kid under 1.3 m.
    // The cook's tall hat stands above the soldier's helmet.
    for (const Case& c : {Case{"npc", 1.7f, 1.9f}, Case{"cook", 1.9f, 2.05f}, Case{"doorman", 1.7f, 1.9f},
                          Case{"lodger", 1.7f, 1.9f}, Case{"scholar", 1.7f, 1.9f}, Case{"prowler", 1.7f, 1.9f},
                          Case{"butcher", 1.8f, 2.0f}, Case{"zombie", 1.55f, 1.85f},
                          Case{"ghost", 1.7f, 1.95f}, Case{"kid", 1.0f, 1.3f}, Case{"teacher", 1.65f, 1.85f},
                          Case{"player", 1.7f, 1.9f}}) {
        SCOPED_TRACE(c.name);
        GameObject* character = nullptr;
        // Characters from earlier cases stay in the scene at this point. They do not disturb the
        // measurement, because it starts from this character's own transform.
        const BodyRig rig = Build(c.name, character);
        ASSERT_TRUE(rig.model);
        const Extent extent = DrawnExtent(character->transform);
        // Two centimetres are allowed either way: soles at 0.03 would float and at -0.03 would be
        // sunk, and both fail.
        EXPECT_NEAR(extent.bottom, 0.0f, 0.02f) << "the soles rest on the character's origin";
        EXPECT_GE(extent.top, c.minHeight);
        EXPECT_LE(extent.top, c.maxHeight);
    }
}

TEST_F(BodyTest, TheRigIsBonesByNameWithShapesAndOneCapsuleOnTheRoot) {
    GameObject* zombie = nullptr;
    const BodyRig rig = Build("zombie", zombie);
    ASSERT_TRUE(rig.model);
    // The model is a child of the character and not the character itself. The collider checks
    // below depend on this split.
    EXPECT_EQ(rig.model->transform.Parent(), &zombie->transform);
    Transform* knee = rig.model->transform.Find("Hips/LeftUpLeg/LeftLeg");
    ASSERT_NE(knee, nullptr);
    // The bone found by its path and the bone found by its name must be the same object, or code
    // that uses one would move a different knee from code that uses the other.
    EXPECT_EQ(knee, rig.bones.at("LeftLeg").Get());
    EXPECT_NE(rig.model->transform.Find("Hips/Spine/Neck/Head"), nullptr);
    const auto* capsule = zombie->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_GT(capsule->height, 1.5f);
    // The search starts at the model, one level below the character, so the capsule on the
    // character is outside it and any collider found would belong to a body part.
    EXPECT_EQ(rig.model->GetComponentInChildren<Collider>(), nullptr) << "body parts do not collide";
    // Neither list may be empty; with no lower parts the loop below would pass without checking
    // anything.
    EXPECT_FALSE(rig.lowerParts.empty());
    EXPECT_FALSE(rig.upperParts.empty());
    // A lower part with the spine directly under it would take the upper body along whenever that
    // part is switched on or off as a whole.
    for (const Ref<GameObject>& part : rig.lowerParts) EXPECT_EQ(part->transform.Find("Spine"), nullptr);
}

// Every drawn part's name on a body, as BuildBody names them.
std::set<std::string> PartNames(const BodyDescription& body) {
    // A part without a name takes its bone's name, so a nameless part on Hips is listed as "Hips
    // Mesh". Being a set, it holds two nameless parts of one bone as a single entry.
    std::set<std::string> names;
    for (const BoneDescription& bone : body.bones)
        for (const BodyPart& part : bone.parts) names.insert(part.name.empty() ? bone.name + " Mesh" : part.name);
    return names;
}

// The armed NPCs wear looks of their own on the soldier's rig: the same capsule, scale, bones and
// controller, so that they stand, move, see and are hit alike; their colours and a few parts say
// who each is. The gunman is the soldier as he was.
TEST_F(BodyTest, EachArmedNpcsLookIsTheSoldiersRigDressedAsWhoHeIs) {
    const BodyCatalog& catalog = Catalog();
    const BodyDescription* soldier = catalog.Find("npc");
    ASSERT_NE(soldier, nullptr);
    struct Look {
        const char* name;
        // Names of parts that must be on this look; it may have others besides.
        std::vector<std::string> marks;
    };
    const Look looks[] = {{"cook", {"Chef Hat", "Chef Hat Puff", "Apron"}},
                          {"doorman", {"Cap", "Cap Peak", "Coat Tail"}},
                          {"lodger", {"Undershirt", "Left Elbow Patch", "Right Elbow Patch"}},
                          {"scholar", {"Left Lens", "Right Lens", "Tie"}},
                          {"prowler", {"Hood", "Hood Back"}}};
    // Starts with the soldier's shirt, so the first look is compared with him and later ones with
    // him and the looks before them.
    std::vector<glm::vec4> shirts{soldier->materials.at("shirt").colour};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        const BodyDescription* body = catalog.Find(look.name);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->RigName(), "npc");
        EXPECT_FLOAT_EQ(body->capsuleRadius, 0.3f);
        EXPECT_FLOAT_EQ(body->capsuleHeight, 1.8f);
        EXPECT_FLOAT_EQ(body->scale, 1.0f);
        // Must hold before the loop, which uses the same index into both lists.
        ASSERT_EQ(body->bones.size(), soldier->bones.size());
        // Bones are compared place by place, so the same bones in a different order fail too.
        for (std::size_t i = 0; i < body->bones.size(); ++i) {
            const BoneDescription& bone = body->bones[i];
            const BoneDescription& was = soldier->bones[i];
            EXPECT_EQ(bone.name, was.name);
            EXPECT_EQ(bone.parent, was.parent);
            EXPECT_EQ(bone.offset, was.offset) << bone.name;
            EXPECT_EQ(bone.rotation, was.rotation) << bone.name;
            EXPECT_EQ(bone.lowerBody, was.lowerBody) << bone.name;
        }
        const std::set<std::string> parts = PartNames(*body);
        for (const std::string& mark : look.marks) EXPECT_TRUE(parts.count(mark)) << mark;
        EXPECT_FALSE(parts.count("Helmet")) << "the soldier's helmet is his own";
        EXPECT_TRUE(parts.count("Rifle") && parts.count("Rifle Barrel")) << "armed all the same";
        const glm::vec4 shirt = body->materials.at("shirt").colour;
        for (const glm::vec4& other : shirts) {
            // Adds up the differences in red, green and blue and leaves alpha out. Shirts of (0.2,
            // 0.3, 0.4) and (0.3, 0.3, 0.4) differ by 0.1 in total, which is too close; the sum
            // has to pass 0.2.
            const glm::vec4 d = glm::abs(shirt - other);
            EXPECT_GT(d.r + d.g + d.b, 0.2f) << "a coat of its own colour";
        }
        // Added after the comparison, since a shirt compared with itself would differ by 0 and
        // fail.
        shirts.push_back(shirt);
    }
    // Without this line the helmet check in the loop would also pass if the part had simply been
    // renamed on the soldier.
    EXPECT_TRUE(PartNames(*soldier).count("Helmet"));
}

TEST_F(BodyTest, TheGhostGlowsAndTheOthersDoNot) {
    // Looks at the material called "skin" and no other. It counts as glowing when it is not fully
    // transparent and its three emission values add up to more than 0.3: 0.2 in each makes 0.6 and
    // glows. A body without such a material does not glow.
    const auto glows = [](const BodyDescription& body) {
        for (const auto& [name, material] : body.materials)
            if (material.colour.a > 0.0f && name == "skin") return material.emission.x + material.emission.y + material.emission.z > 0.3f;
        return false;
    };
    EXPECT_TRUE(glows(*Catalog().Find("ghost")));
    for (const char* name : {"npc", "butcher", "zombie", "kid", "teacher", "player"}) EXPECT_FALSE(glows(*Catalog().Find(name))) << name;
}

// One root bone with one nameless part, which is therefore known as "Hips Mesh". The tests below
// rely on the name "good", the material "skin" and the counts of one bone and one part.
constexpr const char* kGoodBody =
    R"({"name": "good", "materials": [{"name": "skin", "colour": [1, 0.8, 0.7]}],
        "bones": [{"name": "Hips", "offset": [0, 1, 0], "parts": [{"shape": "box", "size": [0.3, 0.2, 0.2], "material": "skin"}]}]})";

// The good body comes first, at index 0, and the given text second. That is why the expected
// errors speak of bodies[1], and why a look given here can name "good" as a body listed before it.
std::string FileWith(const std::string& badBody) {
    return std::string(R"({"bodies": [)") + kGoodBody + ", " + badBody + "]}";
}

TEST_F(BodyTest, ALookRecoloursTheBodyItIsLikeTakesPartsOffAndPutsMoreOn) {
    const BodyCatalog catalog = ParseBodies(FileWith(R"({"name": "look", "like": "good",
        "materials": [{"name": "skin", "colour": [0.2, 0.3, 0.4]}, {"name": "cloth", "colour": [0, 0, 1]}],
        "without": ["Hips Mesh"],
        "parts": [{"bone": "Hips", "name": "Belt", "shape": "box", "size": [0.4, 0.05, 0.25], "at": [0, 0.1, 0], "material": "cloth"}]})"),
                                            "bodies.json");
    ASSERT_TRUE(catalog.errors.empty()) << AllErrors(catalog);
    const BodyDescription* good = catalog.Find("good");
    const BodyDescription* look = catalog.Find("look");
    ASSERT_TRUE(good && look);
    EXPECT_EQ(look->RigName(), "good") << "it moves by the clips of the body it is like";
    // Three numbers were given for the colour; the fourth, alpha, comes out as 1.
    EXPECT_EQ(look->materials.at("skin").colour, glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
    EXPECT_EQ(good->materials.at("skin").colour, glm::vec4(1.0f, 0.8f, 0.7f, 1.0f)) << "the other keeps its own";
    // The look lists no bones, so the one it has was taken over from "good".
    ASSERT_EQ(look->bones.size(), 1u);
    EXPECT_EQ(look->bones[0].offset, glm::vec3(0, 1, 0));
    // One part taken over, less "Hips Mesh", plus "Belt", makes one. If `without` had no effect
    // there would be two.
    ASSERT_EQ(look->bones[0].parts.size(), 1u);
    EXPECT_EQ(look->bones[0].parts[0].name, "Belt");
    EXPECT_EQ(look->bones[0].parts[0].position, glm::vec3(0, 0.1f, 0));
    EXPECT_EQ(look->bones[0].parts[0].material, "cloth");
    // Taking the part off the look must leave the body it came from as it was.
    EXPECT_EQ(good->bones[0].parts.size(), 1u);
}

TEST_F(BodyTest, ABadBodyIsReportedWithItsFieldAndLeftOutWholeWhileTheOthersLoad) {
    struct Case {
        const char* what;
        std::string text;
        // The start of the expected message; the rest of the message is free.
        const char* error;
    };
    // The members of a bad body up to its bone list. A case puts the opening brace in front, and
    // the list with the closing brace behind.
    const std::string bone = R"("name": "bad", "materials": [{"name": "skin", "colour": [1, 1, 1]}], "bones": )";
    // Indices in the messages count from 0. In the first case bones[1] is Shin, whose parent Knee
    // stands at index 2, after it, and so is not yet known when Shin is read.
    const Case cases[] = {
        {"parent listed later",
         FileWith("{" + bone + R"([{"name": "Hips"}, {"name": "Shin", "parent": "Knee"}, {"name": "Knee", "parent": "Hips"}]})"),
         R"(bodies.json: bodies[1].bones[1].parent: expected the name of a bone listed before this one, found "Knee")"},
        {"bone twice", FileWith("{" + bone + R"([{"name": "Hips"}, {"name": "Hips", "parent": "Hips"}]})"),
         R"(bodies.json: bodies[1].bones[1].name: expected a bone name not used before in this body, found "Hips")"},
        {"unknown material",
         FileWith("{" + bone + R"([{"name": "Hips", "parts": [{"shape": "box", "size": [1, 1, 1], "material": "fur"}]}]})"),
         R"(bodies.json: bodies[1].bones[0].parts[0].material: expected one of this body's materials, found "fur")"},
        {"unknown shape",
         FileWith("{" + bone + R"([{"name": "Hips", "parts": [{"shape": "cone", "size": [1, 1, 1], "material": "skin"}]}]})"),
         R"(bodies.json: bodies[1].bones[0].parts[0].shape: expected box, cylinder, sphere, capsule or wedge, found "cone")"},
        {"flat part",
         FileWith("{" + bone + R"([{"name": "Hips", "parts": [{"shape": "box", "size": [1, 0, 1], "material": "skin"}]}]})"),
         "bodies.json: bodies[1].bones[0].parts[0].size: expected"},
        {"two roots", FileWith("{" + bone + R"([{"name": "Hips"}, {"name": "Spare"}]})"),
         "bodies.json: bodies[1].bones: expected exactly one bone without a parent, the root"},
        {"no bones", FileWith(R"({"name": "bad", "materials": []})"), "bodies.json: bodies[1].bones: expected"},
        {"name taken", FileWith(kGoodBody), R"(bodies.json: bodies[1].name: expected a body name not used before, found "good")"},
        {"like no body", FileWith(R"({"name": "bad", "like": "nobody"})"),
         R"(bodies.json: bodies[1].like: expected the name of a body listed before this one, found "nobody")"},
        {"look with bones", FileWith(R"({"name": "bad", "like": "good", "bones": []})"),
         "bodies.json: bodies[1].bones: expected nothing: a body like another keeps its bones, capsule and scale"},
        {"look with a capsule", FileWith(R"({"name": "bad", "like": "good", "capsule": {"radius": 1}})"),
         "bodies.json: bodies[1].capsule: expected nothing: a body like another keeps its bones, capsule and scale"},
        {"leaving off a part it lacks", FileWith(R"({"name": "bad", "like": "good", "without": ["Tail"]})"),
         R"(bodies.json: bodies[1].without[0]: expected a part of good, found "Tail")"},
        {"a part on a bone it lacks",
         FileWith(R"({"name": "bad", "like": "good", "parts": [{"bone": "Tail", "shape": "box", "size": [1, 1, 1], "material": "skin"}]})"),
         R"(bodies.json: bodies[1].parts[0].bone: expected a bone of good, found "Tail")"},
        {"a part in a colour neither has",
         FileWith(R"({"name": "bad", "like": "good", "parts": [{"bone": "Hips", "shape": "box", "size": [1, 1, 1], "material": "fur"}]})"),
         R"(bodies.json: bodies[1].parts[0].material: expected one of this body's materials, found "fur")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BodyCatalog catalog = ParseBodies(c.text, "bodies.json");
        // Exactly one error: a mistake must not set off further messages about the same body.
        ASSERT_EQ(catalog.errors.size(), 1u) << AllErrors(catalog);
        // Searching backwards from position 0 can match at the very start or nowhere, so this
        // tests for a prefix. It lets a case give just the field and the first words.
        EXPECT_EQ(catalog.errors[0].rfind(c.error, 0), 0u) << catalog.errors[0];
        EXPECT_NE(catalog.Find("good"), nullptr) << "the sound body still loads";
        // In the case of the taken name this shows that the second "good" was dropped, which
        // looking it up by name could not tell.
        EXPECT_EQ(catalog.bodies.size(), 1u) << "the bad one is left out whole";
    }
    // The text breaks off after the key, so it is not valid JSON. That must come back as one error
    // and an empty list, not as an exception.
    const BodyCatalog garbage = ParseBodies("{\"bodies\": ", "bodies.json");
    ASSERT_EQ(garbage.errors.size(), 1u);
    EXPECT_TRUE(garbage.bodies.empty());
}

}  // namespace
}  // namespace hh
