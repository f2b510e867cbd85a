#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace hh {

// An image asset for the canvas: a name, where its pixels come from, and its size in pixels.
struct Sprite {
    std::string name;
    std::string texturePath;  // relative to the asset folder; empty for a plain filled rectangle
    glm::vec2 size{0.0f};
};

using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr MakeSprite(std::string name, std::string texturePath = {}, glm::vec2 size = {0.0f, 0.0f}) {
    return std::make_shared<const Sprite>(Sprite{std::move(name), std::move(texturePath), size});
}

}  // namespace hh
