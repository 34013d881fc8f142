// What the host's windows and widgets need to know of plug-ins: whose code runs during a callback,
// and which plug-ins are disabled (their windows stay but are off the screen).
#pragma once

#include <algorithm>
#include <vector>

namespace xphost {

// Marks whose code runs while a callback into a plug-in is made, through the host's "whose code
// runs" slot (null: nobody keeps track, as in the host's own tests).
struct RunningAs {
    int *slot;
    int saved;
    RunningAs(int *s, int owner) : slot(s), saved(s ? *s : 0) {
        if (slot) *slot = owner;
    }
    ~RunningAs() {
        if (slot) *slot = saved;
    }
    RunningAs(const RunningAs &) = delete;
    RunningAs &operator=(const RunningAs &) = delete;
};

class DisabledOwners {
public:
    void set(int owner, bool enabled) {
        owners_.erase(std::remove(owners_.begin(), owners_.end(), owner), owners_.end());
        if (!enabled) owners_.push_back(owner);
    }
    bool enabled(int owner) const { return std::find(owners_.begin(), owners_.end(), owner) == owners_.end(); }
    void clear() { owners_.clear(); }

private:
    std::vector<int> owners_;
};

}  // namespace xphost
