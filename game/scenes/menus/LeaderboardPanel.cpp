/*
 * Builds the leaderboard as two nested objects: a holder filling the canvas and, inside it, the
 * modal panel. Only the holder is switched off here, so showing it brings up the panel too, and
 * the close button hides the holder again. The row of standing starts empty and is handed to a
 * LeaderboardRow on the panel.
 */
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
    m.CompactModal(panel, {472, 258}, {258, 472});
    Text& header =
        m.Caption("LeaderBoardHeader", body, kCentre, {0, 150}, {900, 70}, "RANK      NAME      NIGHT", 36, kMenuBlood);
    m.ui.Compact(header.gameObject(), CompactPlace::At(kCentre, {0, 56}, {440, 24}, 13), CompactPlace::At(kCentre, {0, 100}, {250, 24}, 12));
    Text& standing = m.Caption("LeaderBoardRow", body, kCentre, {0, 60}, {900, 90}, "", 48);
    m.ui.Compact(standing.gameObject(), CompactPlace::At(kCentre, {0, 20}, {440, 36}, 18), CompactPlace::At(kCentre, {0, 50}, {250, 60}, 16));
    Text& hint = m.Caption("LeaderBoardHint", body, kCentre, {0, -100}, {900, 80}, "Survive more nights to climb.", 36);
    m.ui.Compact(hint.gameObject(), CompactPlace::At(kCentre, {0, -50}, {440, 30}, 14), CompactPlace::At(kCentre, {0, -40}, {240, 50}, 14));
    panel.AddComponent<LeaderboardRow>().row = standing;
    // The close button's lambda outlives this call, so it keeps a Ref by value instead of the
    // local reference.
    Ref<GameObject> holderRef(holder);
    m.CompactCorner(
        m.IconButton("LeaderBoardClose", body, kTopLeft, {100, -100}, 130, "icon_back", [holderRef] { Hide(holderRef); })
            .gameObject());
    // The panel keeps its own active flag on. Hiding the panel instead of the holder would leave
    // it hidden the next time the holder is shown.
    holder.SetActive(false);
    return {holder, panel};
}

}  // namespace hh
