// Loads a plug-in binary the way X-Plane's plug-in manager does: resolve the five entry
// points, start with three 256-byte buffers that are not zeroed, enable, deliver messages to
// the enabled plug-in only, then disable and stop before unloading.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Platform.h"

namespace xphost {

struct LoadedPlugin {
    int id = 0;
    std::filesystem::path file;
    std::unique_ptr<platform::DynamicLibrary> library;
    int (*start)(char *, char *, char *) = nullptr;
    void (*stop)() = nullptr;
    int (*enable)() = nullptr;
    void (*disable)() = nullptr;
    void (*receive)(int, int, void *) = nullptr;
    std::string name, signature, description;
    bool started = false;
    bool enabled = false;
};

struct HostState;

// Returns the plug-in started (and enabled if it agreed); a plug-in whose start returned 0 is
// unloaded at once without XPluginStop, as X-Plane does.
std::unique_ptr<LoadedPlugin> loadPlugin(HostState &host, const std::filesystem::path &file, int id,
                                         int *startResult, std::string *error);
void unloadPlugin(HostState &host, LoadedPlugin &plugin);
// XPluginEnable / XPluginDisable; either is a no-op when the plug-in is already so.
bool enablePlugin(HostState &host, LoadedPlugin &plugin);
void disablePlugin(HostState &host, LoadedPlugin &plugin);
void deliverMessage(HostState &host, LoadedPlugin &plugin, int from, int message, std::intptr_t param);


}  // namespace xphost
