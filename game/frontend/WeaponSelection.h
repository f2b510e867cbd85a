#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace hh {

// The plain weapon screen: steps through this object's children and stores the one confirmed,
// with no unlock display and no music.
class WeaponSelection : public Component {
public:
    WeaponSelection();

    void Start() override;

    void ToggleRight();
    void ToggleLeft();
    void Confirm();

    int Index() const { return index; }

private:
    std::vector<Ref<GameObject>> weaponsList;
    int index = 0;

    void ShowCurrent(bool shown) const;
};

}  // namespace hh
