// The recorder as installed in a simulated X-Plane: where the build left its binary, the
// plug-in folder it is installed under, and the data folder it reads and writes. The host knows
// none of this; the recorder's tests, benchmarks and demo learn it here.
#pragma once

#include <filesystem>

#include "xphost/SimulatedXPlane.h"

namespace zrtest {

inline constexpr char kRecorderFolder[] = "ZephraneRecorder";   // Resources/plugins/<this>/64/

// lin.xpl or win.xpl as the build produced it; ZR_PLUGIN_BINARY in the environment overrides.
std::filesystem::path recorderBinary();

// Resources/plugins/Zephrane under the simulator's root.
std::filesystem::path dataDirectory(const xphost::SimulatedXPlane &sim);

// The safety net's journal of `slot` (1 to 8) in the data folder, as the README names it;
// `extension` ".tmp" or ".old" for the slot's other files.
std::filesystem::path safetyNetFile(const std::filesystem::path &dataDirectory, int slot = 1,
                                    const char *extension = ".bin");

// The data folder as the recorder's installation leaves it (empty).
void createDataDirectory(const xphost::SimulatedXPlane &sim);

// Installs and starts the recorder the way X-Plane does.
xphost::PluginInfo installRecorder(xphost::SimulatedXPlane &sim);

}  // namespace zrtest
