#include "platform/os/AdvertProvider.h"

namespace hh {

// Out of line, so that the class's vtable has one home.
AdvertProvider::~AdvertProvider() = default;

}  // namespace hh
