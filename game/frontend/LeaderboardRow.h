#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace hh {

// The leaderboard's one row, the player's own standing: rank 1, the stored name ("PLAYER" until
// one is set) and the night reached, the highest unlocked level within 1 … the level count. It is
// written each time the panel opens, so it follows what the player has done since.
class LeaderboardRow : public Component {
public:
    Ref<Text> row;

    void OnEnable() override { Refresh(); }

    void Refresh();
    static std::string Standing();
};

}  // namespace hh
