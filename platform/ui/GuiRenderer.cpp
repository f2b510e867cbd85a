/*
 * Draws Dear ImGui's draw lists with OpenGL or OpenGL ES, on top of whatever the 3D renderer left
 * in the framebuffer. Render saves the GL state, creates the programs and buffers on first use,
 * refreshes the font atlas texture when its generation changes, then streams each list into one
 * vertex and one index buffer and draws its commands in order. Sprite textures are uploaded the
 * first time a command names them and kept until ReleaseGpuObjects. SavedState's destructor puts
 * the recorded state back on every way out of Render. All of it needs a current GL context.
 */
#include "platform/ui/GuiRenderer.h"

#include <cstddef>
#include <exception>
#include <string>

#include <epoxy/gl.h>
#include <imgui.h>

#include "platform/core/Log.h"
#include "platform/render/detail/GlProgram.h"
#include "platform/render/detail/Shaders.h"

namespace hh {
namespace {

// In the subset GLSL 3.30 and GLSL ES 3.00 share, like the renderer's own shaders. Positions stay
// at full precision on ES too: half floats would shift pixels on screens past 2048 wide.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// For glyphs and sprites: the texel is multiplied by the vertex colour, so a white vertex leaves a
// sprite's colours as they are.
constexpr const char* kFragmentShader = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Filled shapes: their texture coordinates all name the atlas's white pixel, so the texture read
// would give 1 and the colour is the vertex's own. A software renderer spends more on that read
// than on the blend, and the big panels are such shapes.
constexpr const char* kSolidFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The attribute locations the vertex shader's layout gives.
constexpr GLuint kPosition = 0;
constexpr GLuint kUv = 1;
constexpr GLuint kColor = 2;

// Acts on the texture bound to the active unit. Pass true only for a texture that gets a mipmap
// chain: with a mipmapped minifying filter and level 0 alone, GL treats the texture as incomplete
// and does not sample its image.
void SetTextureParameters(bool mipmapped) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Uploads with the pixel-store state a tightly packed RGBA image needs, whatever the 3D renderer
// left bound (a pixel-unpack buffer would otherwise be read instead of our pointer).
void UploadRgba(int width, int height, const unsigned char* rgba) {
    GLint unpackBuffer = 0;
    GLint alignment = 4;
    GLint rowLength = 0;
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    // An RGBA row is a multiple of four bytes at any width (3 pixels are 12 bytes), so alignment 4
    // expects no padding. Row length 0 means rows exactly as long as the image is wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpackBuffer));
}

// What Render changes, put back when it is done.
class SavedState {
public:
    // The active unit is read before switching to unit 0, because the texture and sampler bindings
    // read after it belong to whichever unit is active. The index buffer binding needs no slot of
    // its own: it is part of the vertex array object and comes back with it.
    SavedState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
        glGetIntegerv(GL_SCISSOR_BOX, scissor_);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb_);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb_);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha_);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha_);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb_);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha_);
        blend_ = glIsEnabled(GL_BLEND);
        cullFace_ = glIsEnabled(GL_CULL_FACE);
        depthTest_ = glIsEnabled(GL_DEPTH_TEST);
        stencilTest_ = glIsEnabled(GL_STENCIL_TEST);
        scissorTest_ = glIsEnabled(GL_SCISSOR_TEST);
        // Core ES 3.0 has no such switch, and asking for it there would raise a GL error.
        if (epoxy_is_desktop_gl()) srgb_ = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    }

    ~SavedState() {
        glUseProgram(static_cast<GLuint>(program_));
        glBindVertexArray(static_cast<GLuint>(vertexArray_));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
        // Goes to the active unit, which must still be unit 0 here; the caller's own active unit
        // is therefore restored only after the texture.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
        glBindSampler(0, static_cast<GLuint>(sampler_));
        glActiveTexture(static_cast<GLenum>(activeTexture_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
        glBlendEquationSeparate(static_cast<GLenum>(blendEquationRgb_), static_cast<GLenum>(blendEquationAlpha_));
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb_), static_cast<GLenum>(blendDstRgb_),
                            static_cast<GLenum>(blendSrcAlpha_), static_cast<GLenum>(blendDstAlpha_));
        Set(GL_BLEND, blend_);
        Set(GL_CULL_FACE, cullFace_);
        Set(GL_DEPTH_TEST, depthTest_);
        Set(GL_STENCIL_TEST, stencilTest_);
        Set(GL_SCISSOR_TEST, scissorTest_);
        if (epoxy_is_desktop_gl()) Set(GL_FRAMEBUFFER_SRGB, srgb_);
    }

    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    static void Set(GLenum capability, GLboolean on) {
        if (on) glEnable(capability);
        else glDisable(capability);
    }

    GLint program_ = 0, vertexArray_ = 0, arrayBuffer_ = 0, activeTexture_ = 0, texture_ = 0, sampler_ = 0;
    GLint viewport_[4] = {}, scissor_[4] = {};
    GLint blendSrcRgb_ = 0, blendDstRgb_ = 0, blendSrcAlpha_ = 0, blendDstAlpha_ = 0;
    GLint blendEquationRgb_ = 0, blendEquationAlpha_ = 0;
    GLboolean blend_ = GL_FALSE, cullFace_ = GL_FALSE, depthTest_ = GL_FALSE, stencilTest_ = GL_FALSE;
    GLboolean scissorTest_ = GL_FALSE, srgb_ = GL_FALSE;
};

// Points the attributes at the vertices from `first` on: a list past 65 536 vertices is drawn in
// runs with their own base, which ES 3.0 cannot pass to the draw call itself.
void PointAttributes(unsigned int first) {
    // With a buffer bound, the attribute "pointer" is a byte offset into it. For Dear ImGui's
    // stock 20-byte vertex, first = 1000 puts the positions at 20000 and the colours, 16 bytes
    // into the vertex, at 20016. The vertex array and GL_ARRAY_BUFFER must be bound before the
    // call, since each attribute remembers the buffer bound at that moment.
    const auto at = [first](std::size_t member) {
        return reinterpret_cast<const void*>(first * sizeof(ImDrawVert) + member);
    };
    constexpr auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
    // Normalised: the packed bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
}

// Whether a triangle belongs to a filled shape: each of its corners reads the atlas's white pixel.
bool Filled(const ImDrawVert* vertices, const ImDrawIdx* corners, ImVec2 white) {
    // The comparison is exact on purpose. A corner even slightly off the white pixel may belong to
    // a glyph, and the solid program would then paint the glyph's whole quad.
    for (int k = 0; k < 3; ++k) {
        const ImVec2 uv = vertices[corners[k]].uv;
        if (uv.x != white.x || uv.y != white.y) return false;
    }
    return true;
}

}  // namespace

GuiRenderer::GuiRenderer() = default;

GuiRenderer::~GuiRenderer() { ReleaseGpuObjects(); }

bool GuiRenderer::CreateGpuObjects() {
    // A set program_ stands for every GPU object being ready, which is why the failure path below
    // resets it: otherwise a failed solid program would leave it set and the next call would
    // report success.
    if (program_) return true;
    if (failed_) return false;
    try {
        const bool es = !epoxy_is_desktop_gl();
        program_ = std::make_unique<detail::GlProgram>("interface", detail::ShaderSource(kVertexShader, es),
                                                       detail::ShaderSource(kFragmentShader, es));
        solidProgram_ = std::make_unique<detail::GlProgram>("interface fill", detail::ShaderSource(kVertexShader, es),
                                                            detail::ShaderSource(kSolidFragmentShader, es));
    } catch (const std::exception& error) {
        // The interface is then not drawn at all, rather than failing again every frame.
        Log::Error(error.what());
        program_.reset();
        failed_ = true;
        return false;
    }
    projectionLocation_ = program_->Uniform("uProjection");
    textureLocation_ = program_->Uniform("uTexture");
    solidProjectionLocation_ = solidProgram_->Uniform("uProjection");

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array remembers the index buffer bound and the attributes enabled while it is
    // bound, so Render gets these back by binding it. The GL_ARRAY_BUFFER binding is not part of
    // it, so Render binds that again itself.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    return true;
}

// Clears each handle after deleting it, so a second call deletes nothing and a later Render builds
// everything anew.
void GuiRenderer::ReleaseGpuObjects() {
    for (const auto& [handle, texture] : spriteTextures_) glDeleteTextures(1, &texture);
    spriteTextures_.clear();
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    program_.reset();
    solidProgram_.reset();
    atlasTexture_ = vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
    atlasGeneration_ = 0;
}

void GuiRenderer::UploadAtlas(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    // The texture name is kept across rebuilds; the upload replaces its storage, so a new atlas
    // may have another size.
    if (!atlasTexture_) glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    SetTextureParameters(false);
    UploadRgba(width, height, pixels);
}

// May bind and upload a new texture on the active unit, so the caller binds the result itself
// afterwards. A handle without pixels falls back to the atlas and is not cached, so it is looked
// up again the next time it is drawn.
unsigned int GuiRenderer::TextureFor(std::uintptr_t handle, ImFontAtlas& atlas, const UiTextures& textures) {
    if (handle == UiTextures::kFontAtlas || handle == UiTextures::kNone) return atlasTexture_;
    if (const auto found = spriteTextures_.find(handle); found != spriteTextures_.end()) return found->second;
    const UiTextures::Pixels* pixels = textures.Find(handle);
    if (!pixels) return TextureFor(UiTextures::kFontAtlas, atlas, textures);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    SetTextureParameters(true);
    UploadRgba(pixels->width, pixels->height, pixels->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    spriteTextures_.emplace(handle, texture);
    return texture;
}

void GuiRenderer::Render(const ImDrawData& data, glm::ivec2 drawableSize, ImFontAtlas& atlas,
                         std::uint64_t atlasGeneration, const UiTextures& textures) {
    // Also keeps the divisions by the display size below from dividing by zero.
    if (drawableSize.x <= 0 || drawableSize.y <= 0 || data.DisplaySize.x <= 0.0f || data.DisplaySize.y <= 0.0f) return;
    if (data.CmdListsCount == 0) return;

    // Has to come before CreateGpuObjects and UploadAtlas, which already change bindings.
    const SavedState saved;
    if (!CreateGpuObjects()) return;
    // The second test covers a texture that does not exist yet while both generations happen to be
    // equal, as at 0 after ReleaseGpuObjects.
    if (atlasGeneration != atlasGeneration_ || !atlasTexture_) {
        UploadAtlas(atlas);
        atlasGeneration_ = atlasGeneration;
    }

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colours carry straight alpha. The alpha channel has its own factors so that coverage adds
    // up: alpha 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would
    // give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    // The interface's colours are authored for the screen as it is: no linear-to-sRGB conversion.
    if (epoxy_is_desktop_gl()) glDisable(GL_FRAMEBUFFER_SRGB);
    glViewport(0, 0, drawableSize.x, drawableSize.y);

    const float left = data.DisplayPos.x;
    const float right = data.DisplayPos.x + data.DisplaySize.x;
    const float top = data.DisplayPos.y;
    const float bottom = data.DisplayPos.y + data.DisplaySize.y;
    // Column by column, as GL reads it: left and right go to -1 and 1, top and bottom to 1 and -1,
    // since Dear ImGui's y grows downwards. For an 800 by 600 display at the origin, y = 600 gives
    // 600 * (2 / -600) + 1 = -1.
    const float projection[16] = {
        2.0f / (right - left), 0.0f, 0.0f, 0.0f,
        0.0f, 2.0f / (top - bottom), 0.0f, 0.0f,
        0.0f, 0.0f, -1.0f, 0.0f,
        (right + left) / (left - right), (top + bottom) / (bottom - top), 0.0f, 1.0f,
    };
    // Taken from what is really drawn to, not what the frame was built for: a window resized in
    // between still gets the whole interface.
    const ImVec2 scale{static_cast<float>(drawableSize.x) / data.DisplaySize.x,
                       static_cast<float>(drawableSize.y) / data.DisplaySize.y};

    // A uniform is set on the program in use, so each program is bound for its own copy of the
    // projection. program_ comes last, which is what `bound` below starts from.
    solidProgram_->Use();
    glUniformMatrix4fv(solidProjectionLocation_, 1, GL_FALSE, projection);
    program_->Use();
    glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection);
    glUniform1i(textureLocation_, 0);
    const detail::GlProgram* bound = program_.get();
    const auto use = [&bound](const detail::GlProgram& program) {
        if (&program == bound) return;
        program.Use();
        bound = &program;
    };
    const ImVec2 white = atlas.TexUvWhitePixel;
    glActiveTexture(GL_TEXTURE0);
    // A sampler object left on the unit would override the filtering and wrapping set on the
    // textures.
    glBindSampler(0, 0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);

    constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        // The previous list may have left the attributes at another base, so each list starts
        // again from vertex 0.
        unsigned int pointedAt = 0;
        PointAttributes(pointedAt);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value rather than a real function,
                // so it must not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - left) * scale.x;
            const float y0 = (cmd.ClipRect.y - top) * scale.y;
            const float x1 = (cmd.ClipRect.z - left) * scale.x;
            const float y1 = (cmd.ClipRect.w - top) * scale.y;
            // An empty or inverted clip shows nothing, and glScissor rejects a negative size.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom: with a drawable 600 pixels high, a clip from
            // y 100 to 150 starts at 600 - 150 = 450 and is 50 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(drawableSize.y) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            const GLuint texture = TextureFor(reinterpret_cast<std::uintptr_t>(cmd.GetTexID()), atlas, textures);
            glBindTexture(GL_TEXTURE_2D, texture);
            if (cmd.VtxOffset != pointedAt) {
                pointedAt = cmd.VtxOffset;
                PointAttributes(pointedAt);
            }
            const auto draw = [&cmd](unsigned int first, unsigned int count) {
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), kIndexType,
                               reinterpret_cast<const void*>((cmd.IdxOffset + first) * sizeof(ImDrawIdx)));
            };
            if (texture != atlasTexture_) {
                use(*program_);
                draw(0, cmd.ElemCount);
                continue;
            }
            // On the atlas, filled shapes and glyphs take turns: each run goes to its own program,
            // in the list's order, so what covers what stays as it was.
            const ImDrawVert* vertices = list.VtxBuffer.Data + cmd.VtxOffset;
            // Indices count from the command's VtxOffset, so `vertices` is moved by it just as the
            // attributes are.
            const ImDrawIdx* corners = list.IdxBuffer.Data + cmd.IdxOffset;
            // Each pass takes the longest run of triangles of one kind. With 12 indices, two
            // filled triangles and then two of a glyph, it draws (0, 6) with the solid program and
            // (6, 6) with the textured one.
            for (unsigned int start = 0; start + 3 <= cmd.ElemCount;) {
                const bool filled = Filled(vertices, corners + start, white);
                unsigned int end = start + 3;
                while (end + 3 <= cmd.ElemCount && Filled(vertices, corners + end, white) == filled) end += 3;
                use(filled ? *solidProgram_ : *program_);
                draw(start, end - start);
                start = end;
            }
        }
    }
}

}  // namespace hh
