#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace hh {

class RectTransform;
class Text;

// Lays the on-screen controls out on the real screen, in dp: each control has a size and, per
// screen shape (landscape, portrait), where its centre sits from the corner it is pinned to. On a
// screen with room to spare (more than 274 x 488 dp) everything grows with it, up to 1.6 times; it
// never shrinks below its size, nor below its share of the canvas (minUnitsPerDp). A control's
// name sits beneath it, 12 sp and more.
//
// Lays out when built and again, after the frame's updates, whenever the screen's size or density
// or the canvas's scale changes: a phone turned or a window resized rearranges the controls.
class OnScreenControlsLayout : public Component {
public:
    // The smallest touch target and text the layout gives.
    static constexpr float kMinTargetDp = 48.0f;
    static constexpr float kMinTextSp = 12.0f;
    // The names are written a little larger than the least legible size.
    static constexpr float kLabelSp = 13.0f;
    // A screen of this size (1280x720 at 420 dpi) gets the controls at their base size.
    static constexpr float kBaseShortSideDp = 274.0f;
    static constexpr float kBaseLongSideDp = 488.0f;

    struct Spot {
        Ref<RectTransform> rect;
        Ref<Text> label;  // beneath the control; may be empty
        glm::vec2 anchor{0.0f};     // the corner it is pinned to
        float sizeDp = kMinTargetDp;
        glm::vec2 landscapeDp{0.0f};  // its centre from the corner, inwards positive
        glm::vec2 portraitDp{0.0f};
        float knobShare = 0.0f;  // a joystick's thumb: its share of the joystick's size
        Ref<RectTransform> knob;
    };
    std::vector<Spot> spots;
    // The fewest canvas units a dp may take: on a screen of many dp (a desktop at 160 dpi, a
    // tablet) the set keeps the share of the canvas it was designed to take there instead of
    // shrinking to its phone size, so a thumb's travel on the joystick stays what it was. 0: none.
    float minUnitsPerDp = 0.0f;

    void Start() override { LayOut(); }
    void LateUpdate() override;
    // Lays out for the screen as it is now.
    void LayOut();

private:
    glm::vec2 screen_{0.0f};
    float dpi_ = 0.0f;
    float scale_ = 0.0f;
};

}  // namespace hh
