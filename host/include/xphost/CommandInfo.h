// A command as X-Plane's keyboard and joystick settings list it.
#pragma once

#include <string>

namespace xphost {

struct CommandInfo {
    std::string name, description;
};

}  // namespace xphost
