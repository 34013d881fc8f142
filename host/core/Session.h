// What SimulatedXPlane keeps beside the SDK state, and the start and end of a session of the
// modules that hold process-wide state of their own (widgets, drawing, debug capture).
#pragma once

#include <filesystem>
#include <memory>

#include "state/HostState.h"
#include "loader/Loader.h"
#include "xphost/Leftovers.h"

namespace xphost {

struct Session {
    HostState state;
    std::filesystem::path temporary;   // removed with everything in it when the simulator ends
    std::unique_ptr<LoadedPlugin> plugin;
    Dataref *localTimeRef = nullptr, *zuluTimeRef = nullptr, *pausedRef = nullptr;
    void publishTime();
    Leftovers leftovers;   // what every XPluginStop so far left behind
};

void startSession();
void endSession();

}  // namespace xphost
