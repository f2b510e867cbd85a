#include <algorithm>
#include <string>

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

std::string AllErrors(const BodyCatalog& catalog) {
    std::string all;
    for (const std::string& e : catalog.errors) all += e + "\n";
    return all;
}

// The highest and lowest point any drawn part reaches, in world space, from its mesh's bounds.
struct Extent {
    float top = -1e9f;
    float bottom = 1e9f;
};

Extent DrawnExtent(const Transform& root) {
    Extent extent;
    const auto visit = [&](const auto& self, const Transform& t) -> void {
        if (const MeshRenderer* renderer = t.gameObject().GetComponent<MeshRenderer>()) {
            const MeshBounds& b = renderer->mesh->Bounds();
            for (int corner = 0; corner < 8; ++corner) {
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

class BodyTest : public test::EngineFixture {
protected:
    BodyRig Build(const std::string& name, GameObject*& character) {
        const BodyCatalog& catalog = Catalog();
        const BodyDescription* body = catalog.Find(name);
        EXPECT_NE(body, nullptr) << name;
        character = &engine->ActiveScene().CreateObject(name);
        return body ? DressCharacter(*character, *body) : BodyRig{};
    }
    static const BodyCatalog& Catalog() {
        static const BodyCatalog catalog = LoadBodies(Assets::Path(kBodiesAsset));
        return catalog;
    }
};

TEST_F(BodyTest, TheShippedBodiesReadCleanlyAndShareTheBonesTheClipsName) {
    const BodyCatalog& catalog = Catalog();
    EXPECT_TRUE(catalog.errors.empty()) << AllErrors(catalog);
    for (const char* name : {"npc", "butcher", "zombie", "ghost", "kid", "teacher", "player"}) {
        SCOPED_TRACE(name);
        const BodyDescription* body = catalog.Find(name);
        ASSERT_NE(body, nullptr);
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
    for (const Case& c : {Case{"npc", 1.7f, 1.9f}, Case{"butcher", 1.8f, 2.0f}, Case{"zombie", 1.55f, 1.85f},
                          Case{"ghost", 1.7f, 1.95f}, Case{"kid", 1.0f, 1.3f}, Case{"teacher", 1.65f, 1.85f},
                          Case{"player", 1.7f, 1.9f}}) {
        SCOPED_TRACE(c.name);
        GameObject* character = nullptr;
        const BodyRig rig = Build(c.name, character);
        ASSERT_TRUE(rig.model);
        const Extent extent = DrawnExtent(character->transform);
        EXPECT_NEAR(extent.bottom, 0.0f, 0.02f) << "the soles rest on the character's origin";
        EXPECT_GE(extent.top, c.minHeight);
        EXPECT_LE(extent.top, c.maxHeight);
    }
}

TEST_F(BodyTest, TheRigIsBonesByNameWithShapesAndOneCapsuleOnTheRoot) {
    GameObject* zombie = nullptr;
    const BodyRig rig = Build("zombie", zombie);
    ASSERT_TRUE(rig.model);
    EXPECT_EQ(rig.model->transform.Parent(), &zombie->transform);
    Transform* knee = rig.model->transform.Find("Hips/LeftUpLeg/LeftLeg");
    ASSERT_NE(knee, nullptr);
    EXPECT_EQ(knee, rig.bones.at("LeftLeg").Get());
    EXPECT_NE(rig.model->transform.Find("Hips/Spine/Neck/Head"), nullptr);
    const auto* capsule = zombie->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_GT(capsule->height, 1.5f);
    EXPECT_EQ(rig.model->GetComponentInChildren<Collider>(), nullptr) << "body parts do not collide";
    EXPECT_FALSE(rig.lowerParts.empty());
    EXPECT_FALSE(rig.upperParts.empty());
    for (const Ref<GameObject>& part : rig.lowerParts) EXPECT_EQ(part->transform.Find("Spine"), nullptr);
}

TEST_F(BodyTest, TheGhostGlowsAndTheOthersDoNot) {
    const auto glows = [](const BodyDescription& body) {
        for (const auto& [name, material] : body.materials)
            if (material.colour.a > 0.0f && name == "skin") return material.emission.x + material.emission.y + material.emission.z > 0.3f;
        return false;
    };
    EXPECT_TRUE(glows(*Catalog().Find("ghost")));
    for (const char* name : {"npc", "butcher", "zombie", "kid", "teacher", "player"}) EXPECT_FALSE(glows(*Catalog().Find(name))) << name;
}

constexpr const char* kGoodBody =
    R"({"name": "good", "materials": [{"name": "skin", "colour": [1, 0.8, 0.7]}],
        "bones": [{"name": "Hips", "offset": [0, 1, 0], "parts": [{"shape": "box", "size": [0.3, 0.2, 0.2], "material": "skin"}]}]})";

std::string FileWith(const std::string& badBody) {
    return std::string(R"({"bodies": [)") + kGoodBody + ", " + badBody + "]}";
}

TEST_F(BodyTest, ABadBodyIsReportedWithItsFieldAndLeftOutWholeWhileTheOthersLoad) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const std::string bone = R"("name": "bad", "materials": [{"name": "skin", "colour": [1, 1, 1]}], "bones": )";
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BodyCatalog catalog = ParseBodies(c.text, "bodies.json");
        ASSERT_EQ(catalog.errors.size(), 1u) << AllErrors(catalog);
        EXPECT_EQ(catalog.errors[0].rfind(c.error, 0), 0u) << catalog.errors[0];
        EXPECT_NE(catalog.Find("good"), nullptr) << "the sound body still loads";
        EXPECT_EQ(catalog.bodies.size(), 1u) << "the bad one is left out whole";
    }
    const BodyCatalog garbage = ParseBodies("{\"bodies\": ", "bodies.json");
    ASSERT_EQ(garbage.errors.size(), 1u);
    EXPECT_TRUE(garbage.bodies.empty());
}

}  // namespace
}  // namespace hh
