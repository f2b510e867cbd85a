/*
 * Moves a canvas's objects between the layout they were built with and one measured in dp, by the
 * screen's size and density. Place records where an object goes, LateUpdate notices a changed
 * screen or a new place and calls LayOut, and LayOut passes the entries to ApplyCompact or
 * Restore. ApplyCompact saves an object's own values before it first overwrites them; Restore
 * depends on that copy to give them back.
 */
#include "platform/ui/CompactLayout.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh {

void CompactLayout::Place(RectTransform& rect, const CompactPlace& landscape, const std::optional<CompactPlace>& portrait) {
    for (Entry& entry : entries_) {
        if (entry.rect.Get() != &rect) continue;
        // entry.own is left alone: if the object is compact already, that copy is the one record
        // of its built layout.
        entry.landscape = landscape;
        entry.portrait = portrait.value_or(landscape);
        laidOut_ = false;
        return;
    }
    entries_.push_back({Ref<RectTransform>(rect), landscape, portrait.value_or(landscape), std::nullopt});
    laidOut_ = false;
}

// A unit is ScaleFactor pixels and a dp is dpi / kBaseDpi pixels. At twice the base density and a
// factor of 0.5, a unit is 0.25 dp, so a 130-unit target comes to 32.5 dp and needs the compact
// layout; at a factor of 1 it is 65 dp and does not. Without a positive density the answer is no.
bool CompactLayout::Needed(const Canvas& canvas, glm::vec2 screenPixels, float dpi, float smallestTargetUnits) {
    if (!(dpi > 0.0f) || screenPixels.x <= 0.0f || screenPixels.y <= 0.0f) return false;
    const float dpPerUnit = canvas.ScaleFactor(screenPixels) * Screen::kBaseDpi / dpi;
    return smallestTargetUnits * dpPerUnit < kMinTargetDp;
}

void CompactLayout::LateUpdate() {
    if (laidOut_ && Screen::Size() == screen_ && Screen::Dpi() == dpi_) return;
    LayOut();
}

void CompactLayout::LayOut() {
    screen_ = Screen::Size();
    dpi_ = Screen::Dpi();
    laidOut_ = true;
    const Canvas* canvas = nullptr;
    for (const Transform* t = &transform(); t && !canvas; t = t->Parent()) canvas = RootCanvasOn(t->gameObject());
    const bool compact = canvas && Needed(*canvas, screen_, dpi_, smallestTargetUnits);
    if (!compact) {
        // Restores on the step out of compact alone; a layout that was not compact before is left
        // untouched.
        if (compact_)
            for (Entry& entry : entries_) Restore(entry);
        compact_ = false;
        return;
    }
    compact_ = true;
    const float pixelsPerDp = dpi_ / Screen::kBaseDpi;
    // At twice the base density and a scale factor of 0.5 this is 2 / 0.5 = 4 units per dp.
    const float unitsPerDp = pixelsPerDp / canvas->ScaleFactor(screen_);
    const bool portrait = screen_.y > screen_.x;
    for (Entry& entry : entries_) ApplyCompact(entry, portrait, unitsPerDp);
}

Text* CompactLayout::TextOf(RectTransform& rect) {
    GameObject& object = rect.gameObject();
    if (Text* text = object.GetComponent<Text>()) return text;
    // A button's label is its first child.
    if (object.transform.ChildCount() > 0) return object.transform.GetChild(0).gameObject().GetComponent<Text>();
    return nullptr;
}

void CompactLayout::ApplyCompact(Entry& entry, bool portrait, float unitsPerDp) {
    RectTransform* rect = entry.rect.Get();
    if (!rect) return;
    Text* text = TextOf(*rect);
    // Must come before the writes below, and once per entry: a second capture would store compact
    // values as the object's own.
    if (!entry.own)
        entry.own = Own{rect->anchorMin,   rect->anchorMax,
                        rect->pivot,       rect->anchoredPosition,
                        rect->sizeDelta,   rect->transform().LocalScale(),
                        text ? text->fontSize : 0};
    const CompactPlace& place = portrait ? entry.portrait : entry.landscape;
    if (place.hidden) {
        rect->transform().SetLocalScale(glm::vec3(0.0f));
        return;
    }
    // Hidden on the other shape, shown on this one.
    if (entry.landscape.hidden || entry.portrait.hidden) rect->transform().SetLocalScale(entry.own->scale);
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->pivot = place.pivot;
    rect->anchoredPosition = place.positionDp * unitsPerDp;
    rect->sizeDelta = place.sizeDp * unitsPerDp;
    // Whole canvas units, rounded up so the text never comes out under its size.
    if (text && place.textSp > 0.0f) text->fontSize = static_cast<int>(std::ceil(place.textSp * unitsPerDp - 1e-3f));
}

void CompactLayout::Restore(Entry& entry) {
    RectTransform* rect = entry.rect.Get();
    if (!rect || !entry.own) return;
    const Own& own = *entry.own;
    rect->anchorMin = own.anchorMin;
    rect->anchorMax = own.anchorMax;
    rect->pivot = own.pivot;
    rect->anchoredPosition = own.anchoredPosition;
    rect->sizeDelta = own.sizeDelta;
    if (entry.landscape.hidden || entry.portrait.hidden) rect->transform().SetLocalScale(own.scale);
    if (Text* text = TextOf(*rect); text && own.fontSize > 0) text->fontSize = own.fontSize;
}

}  // namespace hh
