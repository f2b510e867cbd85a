#pragma once

#include <cstdint>

namespace hh {

// A set of physics layers as a 32-bit mask: bit n stands for GameObject::layer n. Masks travel as
// plain ints, so a value from scene data (for example 1059841 for layers 0, 10, 11, 13 and 20)
// can be passed straight to a query.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = -1;
    static constexpr int kNothing = 0;

    // The mask of the layers named by number; numbers outside 0..31 are ignored.
    template <class... Layers>
    static constexpr int GetMask(Layers... layers) {
        std::uint32_t mask = 0;
        ((mask |= (layers >= 0 && layers < kLayerCount) ? (std::uint32_t{1} << layers) : 0u), ...);
        return static_cast<int>(mask);
    }

    static constexpr bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount && ((static_cast<std::uint32_t>(mask) >> layer) & 1u) != 0;
    }
};

}  // namespace hh
