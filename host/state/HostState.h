// The state of the one running simulator. The SDK is a set of plain C functions, so they reach
// the simulator through current(); a SimulatedXPlane installs itself there for its lifetime.
// It and the parts it holds (FlightLoops.h, Commands.h, Menus.h) are declared here in state/,
// below every module whose SDK calls reach them; each part is implemented in its own module's
// folder (clock/, commands/, menus/).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "state/FlightLoops.h"
#include "state/Commands.h"
#include "state/Menus.h"
#include "xphost/Datarefs.h"
#include "xphost/ScriptedFlight.h"
#include "xphost/SimOptions.h"

namespace xphost {

struct LoadedPlugin;

struct HostState {
    SimOptions options;
    std::filesystem::path root;
    std::string separator;
    DatarefStore datarefs;
    std::vector<std::string> lookups;
    Menus menus;
    FlightLoops loops;
    Commands commands;
    ScriptedFlight flight;
    std::string debug;
    std::string aircraftFileName;
    std::string aircraftFullPath;
    long long frame = 0;           // frames run since start
    bool paused = false;
    double localTime = 36000.0;    // seconds since midnight, local
    double zuluTime = 39600.0;
    std::map<int, std::set<std::string>> features;   // per plug-in, the features it enabled
    int currentPlugin = 0;         // whose code is running: 0 = X-Plane itself
    const LoadedPlugin *plugin = nullptr;
};

bool hasCurrent();
HostState &current();
void setCurrent(HostState *state);

// Marks whose code runs until the scope ends: SDK calls made meanwhile belong to that plug-in.
struct PluginScope {
    HostState &host;
    int saved;
    PluginScope(HostState &h, int id) : host(h), saved(h.currentPlugin) { host.currentPlugin = id; }
    ~PluginScope() { host.currentPlugin = saved; }
    PluginScope(const PluginScope &) = delete;
    PluginScope &operator=(const PluginScope &) = delete;
};

// Seconds since the simulator started, derived from the frame count so that long runs do
// not accumulate rounding.
double nowSeconds(const HostState &s);

// Whether the calling plug-in has a feature on (XPLMEnableFeature).
bool featureEnabled(const HostState &s, int plugin, const std::string &feature);

// For a call of the XPLM API at `revision` (300, 301): true when this simulator has it;
// otherwise a fault, since a real X-Plane that old would not even have loaded the plug-in.
bool hasCall(const char *call, int revision);

}  // namespace xphost
