#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace hh::imagegen {

// Straight (not premultiplied) linear RGBA, 0–1.
using Rgba = glm::vec4;

// A signed distance in pixels from a point to a shape's edge: negative inside, positive outside.
using Shape = std::function<float(glm::vec2)>;

// An RGBA picture painted in layers, in pixel coordinates with the origin at the top-left corner
// and y down, sampled at pixel centres. Edges are smoothed from the shapes' distances, so every
// picture comes out the same on every run and machine.
class Picture {
public:
    Picture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints `colour` over the picture wherever the shape covers it, with soft edges one pixel wide.
    void Fill(const Shape& shape, Rgba colour);
    // Paints a colour chosen per pixel (by `shade`) over the picture wherever the shape covers it.
    void Fill(const Shape& shape, const std::function<Rgba(glm::vec2)>& shade);

    Rgba At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    // Eight bits per channel, rows top to bottom, as PNG files hold them.
    std::vector<std::uint8_t> Bytes() const;

private:
    void Blend(std::size_t index, Rgba colour, float coverage);

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

// Shapes. Combine them with Union (either), Cut (the first without the second) and Intersect.
Shape Circle(glm::vec2 centre, float radius);
Shape Ring(glm::vec2 centre, float radius, float halfWidth);
Shape RoundBox(glm::vec2 centre, glm::vec2 halfSize, float cornerRadius);
Shape Segment(glm::vec2 a, glm::vec2 b, float halfWidth);
Shape Polygon(std::vector<glm::vec2> corners);
Shape HalfPlane(glm::vec2 point, glm::vec2 outwardNormal);
Shape Rotated(Shape shape, glm::vec2 centre, float degrees);
Shape Grown(Shape shape, float pixels);
Shape Union(Shape a, Shape b);
Shape UnionAll(std::vector<Shape> shapes);
Shape Cut(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Everywhere();

// Smooth value noise in [0, 1] with a fixed seed per call site, and a few octaves of it.
float Noise(glm::vec2 p, std::uint32_t seed);
float Fractal(glm::vec2 p, std::uint32_t seed, int octaves);
// A repeatable number in [0, 1) for an integer index.
float Hash01(std::uint32_t index, std::uint32_t seed);

Rgba Mix(Rgba a, Rgba b, float t);

}  // namespace hh::imagegen
