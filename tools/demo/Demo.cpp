// The demo: the simulated X-Plane loads the built plug-in, X-Plane reports the user's
// aircraft, and the demo prints what the plug-in registered and logged.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "xphost/SimulatedXPlane.h"

int main() {
    xphost::SimulatedXPlane sim;
    xphost::PluginInfo info = sim.load(xphost::builtPluginBinary());
    std::cout << "Loaded " << info.name << " (" << info.signature << "): " << info.description << "\n";
    sim.loadUserAircraft("Aircraft/Laminar Research/Cessna 172SP/Cessna_172SP.acf");
    sim.runFor(2.0);

    std::cout << "\nPlugins menu:\n";
    for (const auto &item : sim.menuItems({"Plugins"})) {
        std::cout << "  " << item.name << "\n";
        if (item.hasSubmenu)
            for (const auto &sub : sim.menuItems({"Plugins", item.name}))
                std::cout << "    " << sub.name << "  [" << sub.itemRef << "]\n";
    }
    std::cout << "\nDatarefs looked up: " << sim.datarefLookups().size() << "\n";
    std::cout << "Flight loops registered: " << sim.registeredFlightLoops() << ", calls in 2 s: "
              << sim.flightLoopCalls().size() << "\n";
    std::ifstream log(sim.dataDirectory() / "ZephraneRecorderLog.txt");
    std::stringstream text;
    text << log.rdbuf();
    std::cout << "\nZephraneRecorderLog.txt:\n" << text.str();
    std::cout << "\nDebug channel:\n" << sim.debugOutput();
    return 0;
}
