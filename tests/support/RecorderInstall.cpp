#include "support/RecorderInstall.h"

#include <cstdlib>
#include <string>

namespace zrtest {

std::filesystem::path recorderBinary() {
    if (const char *overridden = std::getenv("ZR_PLUGIN_BINARY")) return overridden;
    return ZR_PLUGIN_BINARY;
}

std::filesystem::path dataDirectory(const xphost::SimulatedXPlane &sim) {
    return sim.root() / "Resources" / "plugins" / "Zephrane";
}

std::filesystem::path safetyNetFile(const std::filesystem::path &dataDirectory, int slot, const char *extension) {
    return dataDirectory / ("ZephraneRecorderSafetyNet" + std::to_string(slot) + extension);
}

void createDataDirectory(const xphost::SimulatedXPlane &sim) { std::filesystem::create_directories(dataDirectory(sim)); }

xphost::PluginInfo installRecorder(xphost::SimulatedXPlane &sim) { return sim.load(recorderBinary(), kRecorderFolder); }

}  // namespace zrtest
