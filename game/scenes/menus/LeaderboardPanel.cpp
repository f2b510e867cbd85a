#include "game/frontend/LeaderboardRow.h"
#include "game/frontend/Show.h"
#include "game/scenes/menus/MenuPanels.h"
#include "game/scenes/menus/MenuUi.h"

namespace hh {

using namespace anchor;

// The leaderboard is the player's own standing: there is no online board to wait for.
LeaderboardPanelHandles BuildLeaderboardPanel(MenuUi& m, GameObject& canvas) {
    GameObject& holder = m.ui.Fill("LeaderBoard", canvas);
    GameObject& panel = m.Modal("LeaderBoardPannel", holder, {1100, 700}, "LEADERBOARD");
    GameObject& body = MenuUi::BodyOf(panel);
    m.Caption("LeaderBoardHeader", body, kCentre, {0, 150}, {900, 70}, "RANK      NAME      NIGHT", 36, kMenuBlood);
    Text& standing = m.Caption("LeaderBoardRow", body, kCentre, {0, 60}, {900, 90}, "", 48);
    m.Caption("LeaderBoardHint", body, kCentre, {0, -100}, {900, 80}, "Survive more nights to climb.", 36);
    panel.AddComponent<LeaderboardRow>().row = standing;
    Ref<GameObject> holderRef(holder);
    m.IconButton("LeaderBoardClose", body, kTopLeft, {100, -100}, 130, "icon_back", [holderRef] { Hide(holderRef); });
    holder.SetActive(false);
    return {holder, panel};
}

}  // namespace hh
