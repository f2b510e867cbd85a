#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace hh {

// Shows the player's stored coin total.
class UpdateCoins : public Component {
public:
    Ref<Text> coinText;

    void Start() override;

    // Reads the stored total again, for the moments that spend coins.
    void ShowScore();

private:
    int score = 0;
};

}  // namespace hh
