#include "xphost/Leftovers.h"

namespace xphost {

bool Leftovers::empty() const {
    return flightLoops.empty() && menus.empty() && widgets.empty() && windows.empty() && openFiles.empty() && commandHandlers.empty();
}

std::string Leftovers::describe() const {
    std::string out;
    for (const auto *lines : {&flightLoops, &menus, &widgets, &windows, &openFiles, &commandHandlers})
        for (const std::string &line : *lines) out += line + "\n";
    return out;
}

}  // namespace xphost
