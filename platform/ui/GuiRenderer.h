#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "platform/ui/UiTextures.h"

struct ImDrawData;
struct ImFontAtlas;

namespace hh {

namespace detail {
class GlProgram;
}

// Draws Dear ImGui draw data with OpenGL 3.3 or OpenGL ES 3.0 (through libepoxy) over whatever the
// bound framebuffer holds, blending, and leaves the GL state it touches as it found it, so the 3D
// renderer need not know it ran. Textures (the font atlas, sprites) are uploaded on first use.
class GuiRenderer {
public:
    GuiRenderer();
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;
    // Frees the GL objects, so it must go while their context is current: the draw system goes
    // before the render system, which keeps the context current until it goes itself.
    ~GuiRenderer();

    // With the GL context current. The draw data's display rectangle covers the whole drawable.
    // `atlasGeneration` changes whenever the atlas was rebuilt and must be uploaded again.
    void Render(const ImDrawData& data, glm::ivec2 drawableSize, ImFontAtlas& atlas, std::uint64_t atlasGeneration,
                const UiTextures& textures);
    // Frees the GL objects early, with their context current.
    void ReleaseGpuObjects();

private:
    bool CreateGpuObjects();
    unsigned int TextureFor(std::uintptr_t handle, ImFontAtlas& atlas, const UiTextures& textures);
    void UploadAtlas(ImFontAtlas& atlas);

    std::unique_ptr<detail::GlProgram> program_;       // reads the command's texture
    std::unique_ptr<detail::GlProgram> solidProgram_;  // the vertex colour alone, for filled shapes
    int projectionLocation_ = -1;
    int textureLocation_ = -1;
    int solidProjectionLocation_ = -1;
    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    unsigned int atlasTexture_ = 0;
    std::uint64_t atlasGeneration_ = 0;
    std::unordered_map<std::uintptr_t, unsigned int> spriteTextures_;
    bool failed_ = false;
};

}  // namespace hh
