#pragma once

#include <cstdint>
#include <random>

#include <glm/glm.hpp>

namespace hh {

// Uniform random numbers from one seedable generator, so a seeded headless run repeats exactly.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // In [min, max] for floats; in [min, maxExclusive) for integers (min when the range is empty).
    static float Range(float min, float max);
    static int Range(int min, int maxExclusive);
    static float Value();  // in [0, 1]
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
    static glm::vec2 InsideUnitCircle();

private:
    static std::mt19937& Generator();
};

}  // namespace hh
