/*
 * Paints smooth-edged pictures from signed distances. Shapes are closures, and the combining
 * functions wrap them in further closures, so nothing is computed until a fill walks the pixels.
 * Each fill asks the shape for its distance at the pixel's centre, turns that into coverage and
 * blends the colour over what is already there, which makes the order of fills the order of
 * layers. The noise functions depend only on their arguments, so shading callbacks can use them in
 * whatever order pixels are visited.
 */
#include "tools/imagegen/Picture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace hh::imagegen {

// Every pixel starts fully transparent, so areas no fill touches stay see-through.
Picture::Picture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), Rgba(0.0f)) {}

void Picture::Fill(const Shape& shape, Rgba colour) {
    Fill(shape, [colour](glm::vec2) { return colour; });
}

void Picture::Fill(const Shape& shape, const std::function<Rgba(glm::vec2)>& shade) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // A distance of 0 gives half coverage, -0.5 or less gives full and 0.5 or more gives
            // none. This relies on distances being in pixels; a scaled distance would sharpen or
            // blur the edge.
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            // Skipping here also means `shade` is only called for points less than half a pixel
            // outside the shape.
            if (coverage <= 0.0f) continue;
            Blend(static_cast<std::size_t>(y * width_ + x), shade(p), coverage);
        }
    }
}

void Picture::Blend(std::size_t index, Rgba colour, float coverage) {
    Rgba& under = pixels_[index];
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    const float out = a + under.a * (1.0f - a);
    // Two transparent layers leave nothing to divide by, so the pixel is reset.
    if (out <= 0.0f) {
        under = Rgba(0.0f);
        return;
    }
    // Colours are weighted by alpha and then divided by the combined alpha, because pixels are
    // stored unpremultiplied. Half-covering a transparent pixel with opaque red thus stores pure
    // red at alpha 0.5, not dark red.
    const glm::vec3 rgb = (glm::vec3(colour) * a + glm::vec3(under) * under.a * (1.0f - a)) / out;
    under = Rgba(rgb, out);
}

std::vector<std::uint8_t> Picture::Bytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    // Blend limits only alpha, so colour channels may still lie outside 0–1 here and need clamping
    // before they are narrowed to a byte.
    for (const Rgba& pixel : pixels_)
        for (int c = 0; c < 4; ++c)
            bytes.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(pixel[c], 0.0f, 1.0f) * 255.0f)));
    return bytes;
}

Shape Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Shape Ring(glm::vec2 centre, float radius, float halfWidth) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - halfWidth; };
}

Shape RoundBox(glm::vec2 centre, glm::vec2 halfSize, float cornerRadius) {
    return [=](glm::vec2 p) {
        // The point is folded into one quadrant and measured against a box shrunk by the corner
        // radius; subtracting the radius at the end grows it back with round corners. The length
        // term counts outside the shrunk box, the min term inside it.
        const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(cornerRadius);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
    };
}

Shape Segment(glm::vec2 a, glm::vec2 b, float halfWidth) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a;
        const glm::vec2 ba = b - a;
        // h is how far along the segment the nearest point lies, held to its ends, which makes
        // them round. The small floor lets a and b coincide, giving a disc.
        const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - halfWidth;
    };
}

// The exact distance to a closed polygon, with the sign from the crossing count.
Shape Polygon(std::vector<glm::vec2> corners) {
    // Needs at least one corner, and neighbouring corners must differ, since each edge is divided
    // by its squared length.
    return [corners = std::move(corners)](glm::vec2 p) {
        float best = glm::dot(p - corners[0], p - corners[0]);
        float sign = 1.0f;
        // j trails i and starts at the last corner, so the closing edge is included.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const glm::vec2 e = corners[j] - corners[i];
            const glm::vec2 w = p - corners[i];
            const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            best = std::min(best, glm::dot(b, b));
            // One end of each edge counts and the other does not, so a ray passing exactly through
            // a corner is not counted twice. Each crossing flips the sign, and the corners may run
            // in either direction.
            const bool c1 = p.y >= corners[i].y;
            const bool c2 = p.y < corners[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(best);
    };
}

Shape HalfPlane(glm::vec2 point, glm::vec2 outwardNormal) {
    // The normal points away from the covered side: {0, 1} covers everything above the point, as y
    // runs down. Unit length keeps the distance in pixels, so a zero vector is not allowed.
    const glm::vec2 n = glm::normalize(outwardNormal);
    return [=](glm::vec2 p) { return glm::dot(p - point, n); };
}

Shape Rotated(Shape shape, glm::vec2 centre, float degrees) {
    // The point is turned backwards instead of the shape forwards, so positive degrees turn the
    // shape clockwise on screen.
    const float r = glm::radians(-degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return [=](glm::vec2 p) {
        const glm::vec2 d = p - centre;
        return shape(centre + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y));
    };
}

Shape Grown(Shape shape, float pixels) {
    // Lowering the distance moves the edge outwards and rounds outer corners; a negative amount
    // shrinks the shape.
    return [=](glm::vec2 p) { return shape(p) - pixels; };
}

Shape Union(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

Shape UnionAll(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](glm::vec2 p) {
        // An empty list stays at this large distance and covers nothing.
        float best = 1e6f;
        for (const Shape& shape : shapes) best = std::min(best, shape(p));
        return best;
    };
}

Shape Cut(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Shape Everywhere() {
    return [](glm::vec2) { return -1e6f; };
}

namespace {

std::uint32_t Mix32(std::uint32_t h) {
    // Each step can be undone, so different inputs never give the same hash.
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

float Lattice(int x, int y, std::uint32_t seed) {
    const std::uint32_t h =
        Mix32(static_cast<std::uint32_t>(x) * 0x9E3779B1U ^ Mix32(static_cast<std::uint32_t>(y) + seed));
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1U << 24);
}

}  // namespace

float Hash01(std::uint32_t index, std::uint32_t seed) {
    return static_cast<float>(Mix32(index * 0x9E3779B1U + Mix32(seed)) >> 8) / static_cast<float>(1U << 24);
}

float Noise(glm::vec2 p, std::uint32_t seed) {
    const int x = static_cast<int>(std::floor(p.x));
    const int y = static_cast<int>(std::floor(p.y));
    const glm::vec2 f = p - glm::vec2(static_cast<float>(x), static_cast<float>(y));
    // These weights flatten out at the lattice lines, which hides the creases plain linear
    // blending would show.
    const glm::vec2 u = f * f * (3.0f - 2.0f * f);
    const float a = Lattice(x, y, seed);
    const float b = Lattice(x + 1, y, seed);
    const float c = Lattice(x, y + 1, seed);
    const float d = Lattice(x + 1, y + 1, seed);
    return a + (b - a) * u.x + (c - a) * u.y + (a - b - c + d) * u.x * u.y;
}

float Fractal(glm::vec2 p, std::uint32_t seed, int octaves) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave has its own seed, and the scale of 2.03 rather than 2 keeps the lattices
        // from lining up.
        sum += weight * Noise(p, seed + static_cast<std::uint32_t>(i) * 101U);
        total += weight;
        p *= 2.03f;
        weight *= 0.5f;
    }
    // Dividing by the summed weights, 0.9375 for four octaves, keeps the result in 0–1. At least
    // one octave is needed, or this is 0 / 0.
    return sum / total;
}

Rgba Mix(Rgba a, Rgba b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace hh::imagegen
