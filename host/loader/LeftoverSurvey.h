// What a plug-in leaves behind at XPluginStop, read off the host's registries before X-Plane's
// own clean-up removes it.
#pragma once

#include "xphost/Leftovers.h"

namespace xphost {

struct HostState;
struct LoadedPlugin;

// Adds what the plug-in still has (loops, menus and items, command handlers, widgets, files
// open under the X-Plane folder) to `into`.
void noteLeftovers(const HostState &host, const LoadedPlugin &plugin, Leftovers &into);

}  // namespace xphost
