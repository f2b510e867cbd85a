#pragma once

#include <algorithm>
#include <vector>

namespace hh::detail {

// The components of one kind that are enabled and active, in the order they became so. Each kind
// keeps one list for the process: there is one engine at a time, and a component leaves its list
// when it is switched off or destroyed, whichever engine it belonged to.
template <class T>
class ComponentList {
public:
    void Add(T* component) {
        if (std::find(items_.begin(), items_.end(), component) == items_.end()) items_.push_back(component);
    }
    void Remove(T* component) { std::erase(items_, component); }
    const std::vector<T*>& Items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace hh::detail
