// What a plug-in still had registered, built or open when its XPluginStop returned, one line
// per thing. X-Plane takes the loops, menus and windows away itself afterwards, so this is the
// only trace of a plug-in that does not clean up after itself.
#pragma once

#include <string>
#include <vector>

namespace xphost {

struct Leftovers {
    std::vector<std::string> flightLoops, menus, widgets, windows, openFiles, commandHandlers;
    bool empty() const;
    std::string describe() const;   // every line, or "" when nothing was left
};

}  // namespace xphost
