#include "state/HostState.h"

#include <cstdio>
#include <cstdlib>

#include "xphost/Faults.h"

namespace xphost {

namespace {
HostState *g_current = nullptr;
}

bool hasCurrent() { return g_current != nullptr; }

HostState &current() {
    if (!g_current) {
        // An SDK call with no simulator running is a test harness fault, never plug-in input.
        std::fprintf(stderr, "xphost: SDK call with no SimulatedXPlane alive\n");
        std::abort();
    }
    return *g_current;
}

void setCurrent(HostState *state) { g_current = state; }

double nowSeconds(const HostState &s) { return static_cast<double>(s.frame) / s.options.framesPerSecond; }

bool featureEnabled(const HostState &s, int plugin, const std::string &feature) {
    auto it = s.features.find(plugin);
    return it != s.features.end() && it->second.count(feature) != 0;
}

bool hasCall(const char *call, int revision) {
    const int have = current().options.xplmVersion;
    if (have >= revision) return true;
    reportFault(std::string(call) + " called, but this X-Plane (XPLM " + std::to_string(have) +
                ") lacks it: a plug-in importing it would not load");
    return false;
}

}  // namespace xphost
