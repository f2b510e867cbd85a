#pragma once

#include "platform/core/Component.h"

namespace hh {

// Pages through the five tutorial screens and closes the tutorial with a shrink of its container
// (the parent of TutorialScreens). Place it on TutorialPannel: each showing of the panel brings
// the container back to full size.
class TutorialPannelHandler : public Component {
public:
    static constexpr float kCloseSeconds = 0.35f;

    Ref<GameObject> TutorialPannel;
    Ref<GameObject> TutorialScreens;  // its children are the pages, in order

    TutorialPannelHandler();

    void OnEnable() override;

    void TutorialScreenRightBtnClick();
    void TutorialScreenLeftBtnClick();
    void TutorialCloseBtnClick();

    int Page() const { return TutorialCheck; }

private:
    int TutorialCheck = 0;

    int PageCount() const;
    void SetPage(int page, bool shown) const;
    void StepForward();
    Transform* Container() const;
};

}  // namespace hh
