#include "game/frontend/TutorialPannelHandler.h"

#include <string>

#include "game/frontend/Show.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace hh {

TutorialPannelHandler::TutorialPannelHandler() {
    ExposeMethod("TutorialScreenRightBtnClick", [this] { TutorialScreenRightBtnClick(); });
    ExposeMethod("TutorialScreenLeftBtnClick", [this] { TutorialScreenLeftBtnClick(); });
    ExposeMethod("TutorialCloseBtnClick", [this] { TutorialCloseBtnClick(); });
}

// The close leaves the container shrunk to nothing and the menu only shows the panel again, so
// without this the tutorial would reopen invisible. A close still shrinking is dropped too, so its
// end cannot hide the panel that was just reopened.
void TutorialPannelHandler::OnEnable() {
    Transform* container = Container();
    if (!container) return;
    Tweens::Kill(*container);
    container->SetLocalScale(glm::vec3(1.0f));
}

void TutorialPannelHandler::TutorialScreenRightBtnClick() {
    if (TutorialCheck > 3) {
        Debug::Log("ksdgfjksdfgsjkfgk");
        TutorialCheck = 0;
        SetPage(0, true);
        SetPage(PageCount() - 1, false);
    } else {
        StepForward();
    }
    Debug::Log(std::to_string(TutorialCheck));
}

// This button pages forward too. On the last page there is no page after it, so it stays put.
void TutorialPannelHandler::TutorialScreenLeftBtnClick() {
    if (TutorialCheck + 1 >= PageCount()) return;
    StepForward();
}

void TutorialPannelHandler::TutorialCloseBtnClick() {
    TutorialCheck = 0;
    for (int page = 0; page < PageCount(); ++page) SetPage(page, false);
    SetPage(0, true);
    Transform* container = Container();
    if (!container) return;
    const Ref<GameObject> panel = TutorialPannel;
    ScaleTo(*container, 0.0f, kCloseSeconds).SetEase(Ease::OutBack).OnComplete([panel] { Hide(panel); });
}

int TutorialPannelHandler::PageCount() const { return TutorialScreens ? TutorialScreens->transform.ChildCount() : 0; }

void TutorialPannelHandler::SetPage(int page, bool shown) const {
    if (page < 0 || page >= PageCount()) return;
    TutorialScreens->transform.GetChild(page).gameObject().SetActive(shown);
}

void TutorialPannelHandler::StepForward() {
    SetPage(TutorialCheck, false);
    SetPage(TutorialCheck + 1, true);
    TutorialCheck += 1;
    Debug::Log("Tutorial check if condition" + std::to_string(TutorialCheck));
}

Transform* TutorialPannelHandler::Container() const {
    return TutorialScreens ? TutorialScreens->transform.Parent() : nullptr;
}

}  // namespace hh
