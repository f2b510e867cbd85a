#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class Canvas;
class RectTransform;
class Text;

// Where a canvas object goes on a small screen, in dp: pinned to its anchors in the parent like
// any RectTransform, its pivot offset by positionDp and its size sizeDp beyond the anchors' span.
// textSp sizes the object's text (or, on a button, its label's) in sp; 0 leaves the text as it is.
// A hidden object is scaled to nothing; only for what shows no motion of its own (no pop-in).
struct CompactPlace {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 positionDp{0.0f};
    glm::vec2 sizeDp{0.0f};
    float textSp = 0.0f;
    bool hidden = false;

    // Pinned to one point of the parent.
    static CompactPlace At(glm::vec2 anchor, glm::vec2 positionDp, glm::vec2 sizeDp, float textSp = 0.0f) {
        CompactPlace place;
        place.anchorMin = place.anchorMax = anchor;
        place.positionDp = positionDp;
        place.sizeDp = sizeDp;
        place.textSp = textSp;
        return place;
    }
    static CompactPlace Hidden() {
        CompactPlace place;
        place.hidden = true;
        return place;
    }
};

// A second layout of a canvas for screens too small for its own, chosen by the screen's size in dp,
// never by its pixels. The canvas's own layout is designed in reference units fitted to the screen;
// when that fit would make its smallest touch target (smallestTargetUnits) come out under 48 dp at
// the screen's density, every object given a place here is laid out in dp instead, at its
// landscape or portrait place by the screen's shape. Back on a screen with room, every object gets
// its own layout again exactly as it was built; an object given no place keeps its own throughout.
//
// On the root canvas's object, or on a part of the canvas whose own smallest target is smaller than
// the rest's (a panel of small keys), which then goes compact on its own. Lays out at Start and
// again, after the frame's updates, whenever the screen's size or density changes, so hit-testing
// and drawing always meet the same layout.
class CompactLayout : public Component {
public:
    static constexpr float kMinTargetDp = 48.0f;
    // The smallest touch target of the canvas's own layout, in its units.
    float smallestTargetUnits = 130.0f;

    // The place on a small landscape screen, and on a small portrait one (the landscape place when
    // none is given). A second call for the same object replaces the first.
    void Place(RectTransform& rect, const CompactPlace& landscape, const std::optional<CompactPlace>& portrait = {});

    // Whether a canvas on a screen of that many pixels at that density needs the compact layout.
    static bool Needed(const Canvas& canvas, glm::vec2 screenPixels, float dpi, float smallestTargetUnits);
    // Laid out compact now.
    bool Compact() const { return compact_; }

    void Start() override { LayOut(); }
    void LateUpdate() override;
    // Lays out for the screen as it is now.
    void LayOut();

private:
    // What an object had in its own layout, to give back.
    struct Own {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        glm::vec3 scale;
        int fontSize = 0;
    };
    struct Entry {
        Ref<RectTransform> rect;
        CompactPlace landscape;
        CompactPlace portrait;
        std::optional<Own> own;  // kept from the first compact layout on
    };
    static Text* TextOf(RectTransform& rect);
    void ApplyCompact(Entry& entry, bool portrait, float unitsPerDp);
    static void Restore(Entry& entry);

    std::vector<Entry> entries_;
    bool compact_ = false;
    glm::vec2 screen_{0.0f};
    float dpi_ = 0.0f;
    bool laidOut_ = false;
};

}  // namespace hh
