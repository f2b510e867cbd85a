/*
 * Shows lines of text on a dark band that looks for the lowest place on the screen clear of the
 * rectangles in `keepClearOf`. Awake prepares the backing and SetLines replaces the text; both,
 * like LateUpdate, end in LayOut, so the band follows changes of the screen or its obstacles.
 * LayOut measures in screen pixels, from text size to width, rows and place, and converts to
 * canvas units as it writes the rectangles.
 */
#include "platform/ui/CaptionBar.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh {
namespace {

constexpr float kRowInSizes = 1.3f;
constexpr float kSidePadInSizes = 0.4f;
constexpr float kEndPadInSizes = 0.3f;
// Room left between the band and what it keeps clear of, and the step of the search upwards.
constexpr float kClearanceDp = 4.0f;
constexpr float kStepDp = 4.0f;

struct Span {
    float low = 0.0f;
    float high = 0.0f;
    float Width() const { return high - low; }
};

// The widest stretch of [low, high] that none of `blocked` covers.
Span WidestFree(Span whole, std::vector<Span> blocked) {
    // Sorted by low edge, one pass finds the gaps. In 0..100 with 10..30 and 20..50 blocked, the
    // gaps are 0..10 and 50..100, and the second wins. Equal gaps keep the lower one; full cover
    // gives zero width.
    std::ranges::sort(blocked, {}, &Span::low);
    Span best{whole.low, whole.low};
    float from = whole.low;
    for (const Span& b : blocked) {
        if (b.low > from && std::min(b.low, whole.high) - from > best.Width()) best = {from, std::min(b.low, whole.high)};
        // The maximum matters when a span ends inside an earlier, longer one: `from` must not move
        // back.
        from = std::max(from, b.high);
    }
    if (whole.high - from > best.Width()) best = {from, whole.high};
    return best;
}

}  // namespace

void CaptionBar::Awake() {
    Image& backing = gameObject().GetComponent<Image>() ? *gameObject().GetComponent<Image>()
                                                        : gameObject().AddComponent<Image>();
    backing.color = {0.02f, 0.02f, 0.03f, 0.66f};
    backing.raycastTarget = false;  // a caption never takes a touch meant for the game
    backing_ = backing;
    LayOut();
}

void CaptionBar::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    LayOut();
}

std::vector<const Text*> CaptionBar::Texts() const {
    std::vector<const Text*> texts;
    // After a shorter SetLines, `texts_` still holds spare objects, so both lengths bound the
    // loop.
    for (std::size_t i = 0; i < lines_.size() && i < texts_.size(); ++i)
        if (texts_[i]) texts.push_back(texts_[i].Get());
    return texts;
}

void CaptionBar::LateUpdate() { LayOut(); }

float CaptionBar::WidthInSizes(const std::string& line) {
    // Letters of several bytes count once.
    const auto letters = std::ranges::count_if(line, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    // An estimate that asks no font: ten letters count as 5.5 font sizes.
    return 0.55f * static_cast<float>(letters);
}

void CaptionBar::LayOut() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    // Line objects are only ever added; the loop below switches spare ones off for reuse.
    while (texts_.size() < lines_.size()) {
        GameObject& line = gameObject().scene().CreateObject(DisplayName() + " Line " + std::to_string(texts_.size() + 1));
        line.transform.SetParent(&transform(), false);
        line.AddComponent<RectTransform>();
        Text& text = line.AddComponent<Text>();
        text.alignment = TextAlignment::MiddleCenter;
        text.color = {0.96f, 0.94f, 0.88f, 1.0f};
        text.raycastTarget = false;
        texts_.emplace_back(text);
    }
    for (std::size_t i = 0; i < texts_.size(); ++i)
        if (texts_[i]) texts_[i]->gameObject().SetActive(i < lines_.size());
    if (backing_) backing_->SetEnabled(!lines_.empty());
    // Cleared before the early returns, so a bar that isn't laid out keeps no old band.
    band_ = {};
    if (lines_.empty()) return;

    const glm::vec2 screen = Screen::Size();
    const float pixelsPerDp = Screen::Dpi() / Screen::kBaseDpi;
    const Transform* parent = transform().Parent();
    const RectLayout outer = parent ? RectLayout::Of(parent->gameObject(), screen) : RectLayout::OfScreen(screen);
    const float scale = outer.scale.x;
    // Written as a negation so that NaN is turned away too, before the divisions by scale.
    if (!(scale > 0.0f)) return;

    // Whole canvas units, rounded up so the text never comes out under its size.
    const int fontSize = static_cast<int>(std::ceil(std::max(kTextSp * pixelsPerDp / scale, kMinTextUnits) - 1e-3f));
    const float size = static_cast<float>(fontSize) * scale;  // pixels
    const float row = kRowInSizes * size;
    const float sidePad = kSidePadInSizes * size;
    const float endPad = kEndPadInSizes * size;
    const float margin = kMarginDp * pixelsPerDp;
    const Span across{margin, screen.x - margin};

    float widest = 0.0f;
    for (const std::string& line : lines_) widest = std::max(widest, WidthInSizes(line) * size);
    const float wanted = std::min({kMaxWidthDp * pixelsPerDp, across.Width(), widest + 2.0f * sidePad});
    // Capped by `wanted`, so a short caption doesn't demand more room than it would use.
    const float least = std::min(kMinWidthDp * pixelsPerDp, wanted);
    const auto rowsAt = [&](float width, const std::string& line) {
        // At least one font size of room keeps the division sound. At size 20 and width 240, room
        // is 224; 50 letters measure 550, so 2.46 becomes 3 rows, if `kMaxRows` allows. The small
        // subtraction stops rounding from adding a row to an exact fit, and an empty line still
        // gets one.
        const float room = std::max(width - 2.0f * sidePad, size);
        return std::clamp(static_cast<std::size_t>(std::ceil(WidthInSizes(line) * size / room - 1e-3f)), std::size_t{1},
                          kMaxRows);
    };
    const auto heightAt = [&](float width) {
        float height = 2.0f * endPad;
        for (const std::string& line : lines_) height += row * static_cast<float>(rowsAt(width, line));
        return height;
    };

    std::vector<Rect> clear;
    const float clearance = kClearanceDp * pixelsPerDp;
    for (const Ref<RectTransform>& rect : keepClearOf) {
        if (!rect || !rect->gameObject().ActiveInHierarchy()) continue;
        Rect r = rect->ScreenRect(screen);
        // With what hangs on it: a control's name beneath it.
        const Transform& t = rect->transform();
        for (int i = 0; i < t.ChildCount(); ++i) {
            const GameObject& child = t.GetChild(i).gameObject();
            const RectTransform* part = child.GetComponent<RectTransform>();
            if (!part || !child.ActiveInHierarchy()) continue;
            const Rect p = part->ScreenRect(screen);
            r = {glm::min(r.min, p.min), glm::max(r.max, p.max)};
        }
        clear.push_back({r.min - clearance, r.max + clearance});
    }
    // The lowest band, as tall as the narrowest width would make it, with room enough beside what it
    // keeps clear of; the bottom of the screen when nothing leaves any.
    const float tallest = heightAt(least);
    Span place{(screen.x - wanted) * 0.5f, (screen.x + wanted) * 0.5f};
    float bottom = margin;
    for (float y = margin; y + tallest <= screen.y - margin; y += kStepDp * pixelsPerDp) {
        std::vector<Span> blocked;
        for (const Rect& r : clear)
            if (r.min.y < y + tallest && r.max.y > y) blocked.push_back({r.min.x, r.max.x});
        const Span free = WidestFree(across, std::move(blocked));
        if (free.Width() + 1e-3f < least) continue;
        const float width = std::min(wanted, free.Width());
        // As near the middle of the screen as the gap allows: on a 1280 wide screen, a 300 wide
        // band in a gap of 500..960 is centred at 650, not 640.
        const float centre = std::clamp(screen.x * 0.5f, free.low + width * 0.5f, free.high - width * 0.5f);
        place = {centre - width * 0.5f, centre + width * 0.5f};
        bottom = y;
        break;
    }
    const float width = place.Width();
    // Measured again at the final width, so the band may be lower than `tallest`.
    band_ = {{place.low, bottom}, {place.high, bottom + heightAt(width)}};

    // Screen pixels back to the parent's units.
    own->anchorMin = own->anchorMax = glm::vec2(0.0f);
    own->pivot = glm::vec2(0.0f);
    // Undoes the parent's offset and scale, then counts from its lower left corner, where the
    // anchors and pivot were just put.
    own->anchoredPosition = (band_.min - outer.offset) / outer.scale - outer.rect.min;
    own->sizeDelta = band_.Size() / outer.scale;
    const float textWidth = (width - 2.0f * sidePad) / scale;
    float fromTop = endPad / scale;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Text* text = texts_[i].Get();
        if (!text) continue;
        // The same row count as in the band's height, so the lines fill it exactly between the end
        // pads.
        const float height = row * static_cast<float>(rowsAt(width, lines_[i])) / scale;
        text->text = lines_[i];
        text->fontSize = fontSize;
        RectTransform* line = text->GetComponent<RectTransform>();
        line->anchorMin = line->anchorMax = glm::vec2(0.0f, 1.0f);
        line->pivot = glm::vec2(0.0f, 1.0f);
        // Anchored at the band's top left with y pointing up, hence the negative offset for going
        // down.
        line->anchoredPosition = {sidePad / scale, -fromTop};
        line->sizeDelta = {textWidth, height};
        fromTop += height;
    }
}

}  // namespace hh
