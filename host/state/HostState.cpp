#include "state/HostState.h"

#include <cstdio>
#include <cstdlib>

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

}  // namespace xphost
