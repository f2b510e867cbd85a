#include "platform/nav/NavGeometry.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace hh {

void NavGeometry::Clear() {
    vertices.clear();
    indices.clear();
    gates.clear();
}

void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

void NavGeometry::AddBox(const glm::vec3& center, const glm::vec3& size) {
    AddBox(glm::scale(glm::translate(glm::mat4(1.0f), center), size));
}

void NavGeometry::AddBox(const glm::mat4& transform) {
    // Each face as its outward normal n and two half-axes u, v with cross(u, v) = n, so that the
    // corners c-u-v, c+u-v, c+u+v, c-u+v run counter-clockwise seen from outside.
    struct Face {
        glm::vec3 n, u, v;
    };
    static constexpr std::array<Face, 6> kFaces{{
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    }};
    // A mirroring transform turns every face inside out; swapping two corners turns it back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const int first = static_cast<int>(vertices.size());
    for (const Face& face : kFaces) {
        const glm::vec3 c = face.n * 0.5f;
        const glm::vec3 u = face.u * 0.5f;
        const glm::vec3 v = face.v * 0.5f;
        for (const glm::vec3& corner : {c - u - v, c + u - v, c + u + v, c - u + v})
            vertices.push_back(glm::vec3(transform * glm::vec4(corner, 1.0f)));
    }
    for (int face = 0; face < 6; ++face) {
        const int a = first + face * 4;
        if (mirrored)
            indices.insert(indices.end(), {a, a + 2, a + 1, a, a + 3, a + 2});
        else
            indices.insert(indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
    }
}

void NavGeometry::Append(const NavGeometry& other) {
    const int offset = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    for (int index : other.indices) indices.push_back(index + offset);
    gates.insert(gates.end(), other.gates.begin(), other.gates.end());
}

}  // namespace hh
