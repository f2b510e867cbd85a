/*
 * Adds colliders to an engine, has CollectStaticSolidTriangles append their world-space triangles
 * to a vertex list and an index list, and checks what arrives. The tests look at which colliders
 * are taken, how indices are offset, where the corners land, and which way the triangles face. No
 * frame is run: the collector reads components and transforms as they stand at the call.
 */
#include "platform/physics/StaticGeometry.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "support/EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hh::test {
namespace {

// The navmesh baker runs before and without physics, so these tests have no PhysicsWorld.
class StaticGeometryTest : public EngineFixture {
protected:
    // Returns the new component, so a test can set the field that matters on the same line.
    template <class T>
    T& Add(const std::string& name, const glm::vec3& position = {0, 0, 0}) {
        GameObject& object = engine->CreateObject(name);
        object.transform.SetPosition(position);
        return object.AddComponent<T>();
    }

    // Three indices make one triangle, and triangles may share vertices: a box has 12 triangles on
    // 8 vertices.
    struct Soup {
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        int Triangles() const { return static_cast<int>(indices.size() / 3); }
    };

    Soup Collect() const {
        Soup soup;
        CollectStaticSolidTriangles(*engine, soup.vertices, soup.indices);
        return soup;
    }
};

TEST_F(StaticGeometryTest, GathersOnlyStaticSolidColliders) {
    Add<BoxCollider>("Wall");                                   // 12
    Add<MeshCollider>("Floor").SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});  // 1

    // From here on nothing may add a triangle, each object for a reason of its own: trigger, opted
    // out, disabled, inactive, without size, a character, or moved by a body.
    Add<BoxCollider>("Volume").isTrigger = true;
    Add<BoxCollider>("Rug").excludeFromNavMesh = true;
    Add<BoxCollider>("Hidden").SetEnabled(false);
    Add<BoxCollider>("Away").gameObject().SetActive(false);
    Add<BoxCollider>("Empty").size = {0, 0, 0};
    Add<CharacterMover>("Player");
    BoxCollider& door = Add<BoxCollider>("Door");
    // Kinematic bodies count as moving too. The handle has no Rigidbody of its own, so the
    // collector has to find the one on its parent.
    door.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    GameObject& handle = engine->CreateObject("Handle");
    handle.transform.SetParent(&door.transform());
    handle.AddComponent<BoxCollider>();  // moves with the door's body

    const Soup soup = Collect();
    EXPECT_EQ(soup.Triangles(), 13);
    EXPECT_EQ(soup.vertices.size(), 8u + 3u);
    for (int index : soup.indices) EXPECT_LT(static_cast<std::size_t>(index), soup.vertices.size());
}

TEST_F(StaticGeometryTest, AppendsAfterWhatTheCallerAlreadyHas) {
    Add<BoxCollider>("Wall");
    Soup soup;
    // The caller's list already holds one vertex and one triangle. The 12 new triangles must have
    // their indices shifted by 1, as an index of 0 would point at the caller's vertex.
    soup.vertices = {{9, 9, 9}};
    soup.indices = {0, 0, 0};
    CollectStaticSolidTriangles(*engine, soup.vertices, soup.indices);
    EXPECT_EQ(soup.Triangles(), 13);
    EXPECT_TRUE(std::all_of(soup.indices.begin() + 3, soup.indices.end(), [](int i) { return i >= 1; }));
}

TEST_F(StaticGeometryTest, BoxIsPlacedTurnedAndScaledInTheWorld) {
    BoxCollider& box = Add<BoxCollider>("Table", {10, 1, 0});
    box.size = {2, 1, 1};
    box.center = {0, 0.5f, 0};
    box.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    box.transform().SetLocalScale({1, 2, 1});

    const Soup soup = Collect();
    // Starts inside out, so the first vertex replaces both bounds.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& v : soup.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Turned a quarter about Y, the 2-long X edge now runs along Z; the scale doubles height and centre.
    EXPECT_NEAR(lo.x, 9.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 10.5f, 1e-4f);
    EXPECT_NEAR(lo.z, -1.0f, 1e-4f);
    EXPECT_NEAR(hi.z, 1.0f, 1e-4f);
    // Before placing, the box spans y = 0 to 1. Scaling makes that 0 to 2, and the position lifts
    // it to 1 to 3.
    EXPECT_NEAR(lo.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hi.y, 3.0f, 1e-4f);
}

// Recast tells floors from ceilings by the winding: every triangle must face out of its shape.
TEST_F(StaticGeometryTest, EveryShapeFacesOutwards) {
    struct Case {
        const char* shape;
        int triangles;
    };
    const Case cases[] = {{"box", 12}, {"sphere", 80}, {"capsule", 96}, {"capsule along X", 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // Each case needs an empty engine, or the previous shape would be counted as well.
        // Assignment alone would build the new engine while the old one is still alive, so reset
        // ends the old one first.
        engine.reset();
        engine = std::make_unique<Engine>();
        const glm::vec3 centre(3, 2, 1);
        // As a std::string, the comparisons below look at the text; on a const char* they would
        // compare pointers.
        const std::string shape = c.shape;
        if (shape == "box") Add<BoxCollider>("Shape", centre).size = {1, 2, 3};
        if (shape == "sphere") Add<SphereCollider>("Shape", centre).radius = 0.7f;
        if (shape.starts_with("capsule")) {
            auto& capsule = Add<CapsuleCollider>("Shape", centre);
            capsule.height = 3.0f;
            if (shape == "capsule along X") capsule.direction = 0;
        }
        const Soup soup = Collect();
        ASSERT_EQ(soup.Triangles(), c.triangles);
        for (std::size_t i = 0; i < soup.indices.size(); i += 3) {
            const glm::vec3 a = soup.vertices[static_cast<std::size_t>(soup.indices[i])];
            const glm::vec3 b = soup.vertices[static_cast<std::size_t>(soup.indices[i + 1])];
            const glm::vec3 cc = soup.vertices[static_cast<std::size_t>(soup.indices[i + 2])];
            // The cross product gives the side the winding faces, and the vector from the shape's
            // centre to the triangle's middle points outwards. A positive dot product means that
            // they agree. This works because these shapes are convex around their centre.
            const glm::vec3 normal = glm::cross(b - a, cc - a);
            EXPECT_GT(glm::dot(normal, (a + b + cc) / 3.0f - centre), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST_F(StaticGeometryTest, MeshKeepsItsTrianglesAndFacingUnderAMirroringScale) {
    MeshCollider& mesh = Add<MeshCollider>("Ground");
    mesh.SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});  // faces up
    // Mirroring X alone would turn the normal from +Y to -Y, so the collector must also reverse
    // the winding. The checks expect that in the indices: vertices keep their order, with number 2
    // at (-1, 0, 0), and the first index stays 0.
    mesh.transform().SetLocalScale({-1, 1, 1});
    const Soup soup = Collect();
    ASSERT_EQ(soup.Triangles(), 1);
    const glm::vec3 normal = glm::cross(soup.vertices[static_cast<std::size_t>(soup.indices[1])] - soup.vertices[0],
                                        soup.vertices[static_cast<std::size_t>(soup.indices[2])] - soup.vertices[0]);
    EXPECT_GT(normal.y, 0.0f);
    EXPECT_EQ(soup.vertices[2], glm::vec3(-1, 0, 0));
}

}  // namespace
}  // namespace hh::test
