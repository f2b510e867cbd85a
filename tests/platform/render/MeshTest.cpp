#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/render/Mesh.h"

namespace hh {
namespace {

struct ShapeCase {
    std::string name;
    std::function<MeshPtr()> make;
    std::size_t vertices;
    std::size_t triangles;
    glm::vec3 boundsMax;  // every shape is centred on the origin
    bool closed;
};

// Small segment counts keep the expected figures checkable by hand; multiples of four put
// vertices on the axes, so the bounds are exact.
const ShapeCase kShapes[] = {
    {"Box", [] { return Mesh::Box({1, 2, 3}); }, 24, 12, {0.5f, 1.0f, 1.5f}, true},
    {"Plane", [] { return Mesh::Plane({10, 4}); }, 4, 2, {5.0f, 0.0f, 2.0f}, false},
    // side: 2 rows of 13; caps: a centre and 12 around, twice.
    {"Cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 12); }, 52, 48, {0.5f, 1.0f, 0.5f}, true},
    // 9 rows of 13; the two pole bands have one triangle per segment, the six others two.
    {"Sphere", [] { return Mesh::Sphere(0.5f, 8, 12); }, 117, 168, {0.5f, 0.5f, 0.5f}, true},
    // two hemispheres of 5 rows of 13; 2 × 4 cap bands minus the poles' halves, plus the body.
    {"Capsule", [] { return Mesh::Capsule(0.5f, 2.0f, 12, 4); }, 130, 192, {0.5f, 1.0f, 0.5f}, true},
    // bottom, back and slope quads, two side triangles.
    {"Wedge", [] { return Mesh::Wedge({2, 1, 3}); }, 18, 8, {1.0f, 0.5f, 1.5f}, true},
};

void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }

std::vector<ShapeCase> ClosedShapes() {
    std::vector<ShapeCase> closed;
    for (const ShapeCase& shape : kShapes)
        if (shape.closed) closed.push_back(shape);
    return closed;
}

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};
class ClosedShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapeTest, HasTheExpectedVerticesTrianglesAndBounds) {
    const MeshPtr mesh = GetParam().make();
    EXPECT_EQ(mesh->Vertices().size(), GetParam().vertices);
    EXPECT_EQ(mesh->TriangleCount(), GetParam().triangles);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->Bounds().max[axis], GetParam().boundsMax[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(mesh->Bounds().min[axis], -GetParam().boundsMax[axis], 1e-5f) << "axis " << axis;
    }
}

TEST_P(MeshShapeTest, NormalsAreUnitLengthAndUvsStayInTheTexture) {
    const MeshPtr mesh = GetParam().make();
    for (std::size_t i = 0; i < mesh->Vertices().size(); ++i) {
        const MeshVertex& v = mesh->Vertices()[i];
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f) << "vertex " << i;
        EXPECT_GE(v.uv.x, 0.0f) << "vertex " << i;
        EXPECT_LE(v.uv.x, 1.0f) << "vertex " << i;
        EXPECT_GE(v.uv.y, 0.0f) << "vertex " << i;
        EXPECT_LE(v.uv.y, 1.0f) << "vertex " << i;
    }
}

// The renderer culls by winding: a triangle turned the wrong way vanishes when seen from outside.
TEST_P(MeshShapeTest, EveryTriangleFacesOutwardsAlongItsNormals) {
    const MeshPtr mesh = GetParam().make();
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    // The mean of the corners lies strictly inside a convex shape, which all closed shapes here are.
    glm::vec3 inside(0.0f);
    for (const MeshVertex& vertex : v) inside += vertex.position / static_cast<float>(v.size());
    for (std::size_t t = 0; t < mesh->TriangleCount(); ++t) {
        const glm::vec3 a = v[idx[t * 3]].position, b = v[idx[t * 3 + 1]].position, c = v[idx[t * 3 + 2]].position;
        const glm::vec3 facing = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(facing), 0.0f) << "triangle " << t << " has no area";
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(glm::dot(facing, v[idx[t * 3 + k]].normal), 0.0f) << "triangle " << t << ", corner " << k;
        if (GetParam().closed) {
            EXPECT_GT(glm::dot(facing, (a + b + c) / 3.0f - inside), 0.0f) << "triangle " << t << " faces inwards";
        }
    }
}

// Holes or a face wound against its neighbours show as gaps and flicker; a watertight, consistently
// wound surface uses every edge once in each direction.
TEST_P(ClosedShapeTest, IsWatertight) {
    const MeshPtr mesh = GetParam().make();
    auto key = [](const glm::vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    using Point = decltype(key(glm::vec3()));
    std::map<std::pair<Point, Point>, int> directedEdges;
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    for (std::size_t t = 0; t < mesh->TriangleCount(); ++t)
        for (int k = 0; k < 3; ++k)
            ++directedEdges[{key(v[idx[t * 3 + k]].position), key(v[idx[t * 3 + (k + 1) % 3]].position)}];
    for (const auto& [edge, count] : directedEdges) {
        EXPECT_EQ(count, 1) << "an edge used twice the same way";
        EXPECT_EQ(directedEdges.count({edge.second, edge.first}), 1u) << "an edge with nothing on its other side";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& testCase) { return std::string(testCase.param.name); });
INSTANTIATE_TEST_SUITE_P(Shapes, ClosedShapeTest, ::testing::ValuesIn(ClosedShapes()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MeshTest, EqualShapesShareOneMeshWhileItIsHeld) {
    const MeshPtr a = Mesh::Box({1, 1, 1});
    EXPECT_EQ(Mesh::Box({1, 1, 1}), a);
    EXPECT_NE(Mesh::Box({1, 1, 2}), a);
    EXPECT_NE(Mesh::Sphere(0.5f, 8, 12), Mesh::Sphere(0.5f, 8, 16));
    EXPECT_NE(Mesh::Box({1, 1, 1})->Id(), Mesh::Box({1, 1, 2})->Id());
}

TEST(MeshTest, ACapsuleIsNeverShorterThanItsTwoCaps) {
    const MeshPtr squat = Mesh::Capsule(0.5f, 0.2f, 12, 4);
    EXPECT_NEAR(squat->Bounds().max.y, 0.5f, 1e-5f);
    EXPECT_NEAR(squat->Bounds().min.y, -0.5f, 1e-5f);
}

TEST(MeshTest, TheWedgeRisesTowardsItsBack) {
    const MeshPtr wedge = Mesh::Wedge({1, 1, 1});
    for (const MeshVertex& v : wedge->Vertices())
        if (v.position.z < 0.0f) {
            EXPECT_FLOAT_EQ(v.position.y, -0.5f) << "the front edge lies on the ground";
        }
}

TEST(MeshTest, RejectsIndicesThatAreNotWholeTrianglesOrPointPastTheVertices) {
    const std::vector<MeshVertex> three(3);
    struct Case {
        const char* what;
        std::vector<std::uint32_t> indices;
    };
    const Case cases[] = {{"two indices", {0, 1}}, {"an index past the end", {0, 1, 3}}};
    for (const Case& c : cases) EXPECT_THROW(Mesh(three, c.indices), std::invalid_argument) << c.what;
    EXPECT_NO_THROW(Mesh(three, {0, 1, 2}));
}

}  // namespace
}  // namespace hh
