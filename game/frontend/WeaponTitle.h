#pragma once

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace hh {

class WeaponSelectionHandler;

// The shop's caption under the turning weapon: the shown weapon's title, with its price
// ("AK-47  -  500 COINS") while it is locked. Each weapon shows its caption as it comes into
// view; the unlock button buys through the shop and shows the caption again.
class WeaponTitle : public Component {
public:
    Ref<Text> title;
    Ref<WeaponSelectionHandler> shop;

    // `index` into WeaponModels(); an index past the list leaves the caption as it is.
    void Show(std::size_t index);
    void Unlock();
};

}  // namespace hh
