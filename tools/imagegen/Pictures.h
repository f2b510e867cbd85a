#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "tools/imagegen/Picture.h"

namespace hh::imagegen {

// How one sprite of the catalog is drawn, at the size the catalog gives it.
struct Recipe {
    std::string_view name;
    std::function<Picture(int width, int height)> draw;
};

const std::vector<Recipe>& Recipes();

}  // namespace hh::imagegen
