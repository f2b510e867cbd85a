#include "platform/ui/CanvasPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>
#include <utility>

#include <glm/vec4.hpp>
#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasOrder.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTextures.h"

namespace hh {
namespace {

constexpr glm::vec4 kPressedTint{0.7f, 0.7f, 0.7f, 1.0f};
constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

// The button whose face an image on this object is.
const Button* ButtonOn(const GameObject& object) {
    for (const Button* button : object.GetComponents<Button>())
        if (button->Enabled()) return button;
    return nullptr;
}

// How a button's state shows on its face; plain images are drawn as they are.
glm::vec4 FaceTint(const Button* face, const CanvasView& view) {
    if (!face) return glm::vec4(1.0f);
    if (!face->interactable) return kDisabledTint;
    return face == view.pressed ? kPressedTint : glm::vec4(1.0f);
}

// Texts are rasterised at whole drawable pixels for the canvas's scale; a Transform scale (a
// pop-in tween) then stretches that font rather than asking the atlas for a size every frame.
int TextPixelSize(const Text& text, float canvasScale, float pixelRatio) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * canvasScale * pixelRatio)));
}

FontFace TypefaceOf(const Text& text) { return text.bold ? FontFace::Bold : FontFace::Regular; }

int Utf8Length(char lead) {
    const auto c = static_cast<unsigned char>(lead);
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a text into the lines it occupies when wrapped at `wrapWidth`, without the blanks at the
// ends, which would push centred and right-aligned lines off their place.
std::vector<std::string_view> WrapLines(const ImFont& font, float size, std::string_view text, float wrapWidth) {
    const float scale = size / font.FontSize;
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        const char* s = text.data() + start;
        const char* end = text.data() + stop;
        if (s == end) lines.emplace_back();
        while (s < end) {
            const char* eol = font.CalcWordWrapPositionA(scale, s, end, wrapWidth);
            if (eol <= s) eol = std::min(end, s + Utf8Length(*s));  // too narrow for a word: one character
            const char* last = eol;
            while (last > s && IsBlank(last[-1])) --last;
            lines.emplace_back(s, static_cast<std::size_t>(last - s));
            s = eol;
            while (s < end && IsBlank(*s)) ++s;
        }
        start = stop + 1;
    }
    return lines;
}

// The first and last code points of a non-empty line.
std::pair<unsigned, unsigned> Ends(std::string_view line) {
    const auto decode = [&](std::size_t at) {
        const auto lead = static_cast<unsigned char>(line[at]);
        const int length = Utf8Length(line[at]);
        if (length == 1 || at + static_cast<std::size_t>(length) > line.size()) return static_cast<unsigned>(lead);
        unsigned code = lead & (0x7Fu >> length);
        for (int i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(line[at + static_cast<std::size_t>(i)]) & 0x3Fu);
        return code;
    };
    std::size_t last = line.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(line[last]) & 0xC0) == 0x80) --last;
    return {decode(0), decode(last)};
}

// A line's inked extent: glyphs may reach past their advance (the tail of a "Y", the hook of a
// "J"), which would put an aligned line's ink a pixel outside its rectangle.
struct Ink {
    float left = 0.0f;  // where the ink starts, relative to the pen (negative when it overhangs)
    float width = 0.0f;
};

Ink InkOf(const ImFont& font, float size, std::string_view line) {
    const float scale = size / font.FontSize;
    const auto [first, last] = Ends(line);
    const ImFontGlyph* head = font.FindGlyph(static_cast<ImWchar>(first));
    const ImFontGlyph* tail = font.FindGlyph(static_cast<ImWchar>(last));
    const float advance = font.CalcTextSizeA(size, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
    Ink ink;
    ink.left = head ? std::min(0.0f, head->X0 * scale) : 0.0f;
    const float overhang = tail ? std::max(0.0f, (tail->X1 - tail->AdvanceX) * scale) : 0.0f;
    ink.width = advance - ink.left + overhang;
    return ink;
}

float Row(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight: return 0.0f;
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight: return 0.5f;
        default: return 1.0f;
    }
}

float Column(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft: return 0.0f;
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter: return 0.5f;
        default: return 1.0f;
    }
}

// Paints into one draw list, turning the canvas's y-up screen rectangles into Dear ImGui's y-down.
class Brush {
public:
    Brush(ImDrawList& list, const CanvasView& view, Fonts& fonts, UiTextures& textures)
        : list_(list), view_(view), fonts_(fonts), textures_(textures) {}

    void Image(const Image& image, const Rect& rect, glm::vec4 tint, float radius) {
        const float amount = image.FillAmount();
        const glm::vec4 color = image.color * tint;
        if (amount <= 0.0f || color.a <= 0.0f) return;
        const ImU32 col = ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a});
        const UiTextures::Handle handle =
            image.sprite ? textures_.Acquire(image.sprite->texturePath) : UiTextures::kNone;
        const auto texture = reinterpret_cast<ImTextureID>(handle);

        if (image.fillMethod == FillMethod::Radial360 && amount < 1.0f) {
            Radial(rect, amount, image.fillOrigin, texture, col);
            return;
        }
        Rect part = rect;
        const glm::vec2 size = rect.Size();
        if (image.fillMethod == FillMethod::Horizontal) {
            if (image.fillOrigin == 1) part.min.x = rect.max.x - size.x * amount;
            else part.max.x = rect.min.x + size.x * amount;
        } else if (image.fillMethod == FillMethod::Vertical) {
            if (image.fillOrigin == 1) part.min.y = rect.max.y - size.y * amount;
            else part.max.y = rect.min.y + size.y * amount;
        }
        const ImVec2 uvMin = Uv(rect, {part.min.x, part.max.y});
        const ImVec2 uvMax = Uv(rect, {part.max.x, part.min.y});
        const auto [pMin, pMax] = Corners(part);
        if (handle != UiTextures::kNone) list_.AddImageRounded(texture, pMin, pMax, uvMin, uvMax, col, radius);
        else list_.AddRectFilled(pMin, pMax, col, radius);
    }

    void Text(const Text& text, const Rect& rect, float canvasScale, float transformScale) {
        if (text.text.empty() || text.fontSize <= 0 || text.color.a <= 0.0f) return;
        const int pixels = TextPixelSize(text, canvasScale, view_.pixelRatio);
        const ImFont* font = fonts_.Find(TypefaceOf(text), pixels);
        const float size = static_cast<float>(pixels) / view_.pixelRatio * transformScale;
        if (!font || size <= 0.0f) return;
        const ImU32 col = ImGui::ColorConvertFloat4ToU32({text.color.r, text.color.g, text.color.b, text.color.a});

        const std::vector<std::string_view> lines = WrapLines(*font, size, text.text, rect.Size().x);
        const auto [pMin, pMax] = Corners(rect);
        const float block = size * static_cast<float>(lines.size());
        float y = pMin.y + (pMax.y - pMin.y - block) * Row(text.alignment);
        const float column = Column(text.alignment);
        for (const std::string_view line : lines) {
            if (!line.empty()) {
                const Ink ink = InkOf(*font, size, line);
                const float x = pMin.x + (pMax.x - pMin.x - ink.width) * column - ink.left;
                // Dear ImGui floors the pen; rounding the other way first keeps the ink off the near edge.
                const float pen = column < 1.0f ? std::ceil(x) : std::floor(x);
                list_.AddText(font, size, {pen, y}, col, line.data(), line.data() + line.size());
            }
            y += size;
        }
    }

private:
    ImVec2 Point(glm::vec2 p) const { return {p.x, view_.screenSize.y - p.y}; }
    std::pair<ImVec2, ImVec2> Corners(const Rect& rect) const { return {Point({rect.min.x, rect.max.y}), Point({rect.max.x, rect.min.y})}; }
    // Texture coordinates of a point of the rectangle: the texture's first row is the top.
    static ImVec2 Uv(const Rect& rect, glm::vec2 p) {
        const glm::vec2 size = rect.Size();
        return {(p.x - rect.min.x) / size.x, (rect.max.y - p.y) / size.y};
    }

    // A clockwise sweep from the middle of the side `origin` names (0 bottom, 1 right, 2 top,
    // 3 left), as a fan of triangles from the centre to the rectangle's edge. Angles are taken on
    // the rectangle squeezed to a square, so half the amount covers half the area.
    void Radial(const Rect& rect, float amount, int origin, ImTextureID texture, ImU32 col) {
        constexpr float kQuarter = 1.5707963f;
        const float start = -kQuarter + static_cast<float>(((origin % 4) + 4) % 4) * kQuarter;
        const float sweep = amount * 4.0f * kQuarter;

        std::vector<float> angles{start};
        // Corners sit at odd eighths of a turn; the edge between two of them is straight.
        for (int k = -8; k <= 8; ++k) {
            const float corner = (static_cast<float>(k) + 0.5f) * kQuarter;
            if (corner < start && corner > start - sweep) angles.push_back(corner);
        }
        std::sort(angles.begin() + 1, angles.end(), std::greater<>());
        angles.push_back(start - sweep);

        const glm::vec2 center = rect.Center();
        const glm::vec2 half = rect.Size() * 0.5f;
        const bool textured = texture != nullptr;
        const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
        const auto vertex = [&](glm::vec2 p) {
            list_.PrimWriteVtx(Point(p), textured ? Uv(rect, p) : white, col);
        };

        if (textured) list_.PushTextureID(texture);
        const int edges = static_cast<int>(angles.size());
        list_.PrimReserve((edges - 1) * 3, edges + 1);
        const auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
        vertex(center);
        for (const float angle : angles) {
            const glm::vec2 direction{std::cos(angle), std::sin(angle)};
            const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
            vertex(center + half * direction / reach);
        }
        for (int i = 1; i < edges; ++i) {
            list_.PrimWriteIdx(base);
            list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
            list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
        }
        if (textured) list_.PopTextureID();
    }

    ImDrawList& list_;
    const CanvasView& view_;
    Fonts& fonts_;
    UiTextures& textures_;
};

}  // namespace

void CanvasPainter::RequestFonts(const Engine& engine, const CanvasView& view) const {
    ForEachPlaced(engine, view.screenSize, [&](const GameObject& object, const RectLayout&, float canvasScale) {
        for (const Text* text : object.GetComponents<Text>())
            if (text->Enabled() && !text->text.empty() && text->fontSize > 0)
                fonts_.Request(TypefaceOf(*text), TextPixelSize(*text, canvasScale, view.pixelRatio));
    });
}

std::vector<DrawnGraphic> CanvasPainter::Paint(const Engine& engine, const CanvasView& view, ImDrawList& list) const {
    std::vector<DrawnGraphic> drawn;
    Brush brush(list, view, fonts_, textures_);
    ForEachPlaced(engine, view.screenSize, [&](const GameObject& object, const RectLayout& layout, float canvasScale) {
        const Rect rect = layout.ToScreen();
        if (!(rect.Size().x > 0.0f && rect.Size().y > 0.0f)) return;  // also skips NaN from a degenerate scale
        const Button* face = ButtonOn(object);
        for (const Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->Enabled()) continue;
            const int vertices = list.VtxBuffer.Size;
            const int indices = list.IdxBuffer.Size;
            if (const auto* image = dynamic_cast<const hh::Image*>(graphic)) {
                const float radius = face ? face->cornerRadius * std::min(layout.scale.x, layout.scale.y) : 0.0f;
                brush.Image(*image, rect, FaceTint(face, view), std::max(radius, 0.0f));
            } else if (const auto* text = dynamic_cast<const hh::Text*>(graphic)) {
                brush.Text(*text, rect, canvasScale, layout.scale.y / canvasScale);
            }
            if (list.VtxBuffer.Size > vertices)
                drawn.push_back({&object, graphic, rect, vertices, list.VtxBuffer.Size - vertices, indices,
                                 list.IdxBuffer.Size - indices});
        }
    });
    return drawn;
}

}  // namespace hh
