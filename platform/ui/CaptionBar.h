#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace hh {

class Image;
class RectTransform;
class Text;

// Lines of caption text at the bottom of the screen, on a dark band, sized in sp at the screen's
// density: the lowest place across the screen's middle where the band lies over none of the
// rectangles it keeps clear of (the on-screen controls, while they show). A line too long for the
// band takes more rows (up to three). Put it on an object under a canvas; it makes its own texts.
//
// Lays out after the frame's updates, so lines set in an Update show in the same frame, and again
// whenever the screen's shape or density changes.
class CaptionBar : public Component {
public:
    // The text's size, and the least it may be on a screen of many dp (a desktop): canvas units.
    static constexpr float kTextSp = 14.0f;
    static constexpr float kMinTextUnits = 30.0f;
    // The widest the band grows, and the narrowest it may be squeezed to beside what it keeps clear of.
    static constexpr float kMaxWidthDp = 520.0f;
    static constexpr float kMinWidthDp = 170.0f;
    static constexpr float kMarginDp = 8.0f;
    static constexpr std::size_t kMaxRows = 3;

    // What the band must not cover while it is shown, each with its children (a control's name).
    std::vector<Ref<RectTransform>> keepClearOf;

    // Oldest at the top; empty hides the band.
    void SetLines(std::vector<std::string> lines);
    const std::vector<std::string>& Lines() const { return lines_; }
    // The band on the screen, in pixels, as last laid out (empty while hidden).
    Rect BandOnScreen() const { return band_; }
    // The texts, one a line, in order.
    std::vector<const Text*> Texts() const;

    void Awake() override;
    void LateUpdate() override;

private:
    void LayOut();
    // An estimate of a line's width in text sizes: a caption's letters (mixed case, DejaVu Sans)
    // average under 0.55 of it; a line that runs over wraps onto the next row all the same.
    static float WidthInSizes(const std::string& line);

    std::vector<std::string> lines_;
    std::vector<Ref<Text>> texts_;
    Ref<Image> backing_;
    Rect band_{};
};

}  // namespace hh
