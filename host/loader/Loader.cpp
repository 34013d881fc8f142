#include "loader/Loader.h"

#include <cstring>

#include "state/HostState.h"
#include "widgets/WidgetSystem.h"
#include "windows/WindowSystem.h"

namespace xphost {

namespace {

template <class T>
T entry(const platform::DynamicLibrary &lib, const char *name) {
    return reinterpret_cast<T>(lib.symbol(name));
}

}  // namespace

std::unique_ptr<LoadedPlugin> loadPlugin(HostState &host, const std::filesystem::path &file, int id,
                                         int *startResult, std::string *error) {
    auto plugin = std::make_unique<LoadedPlugin>();
    plugin->id = id;
    plugin->file = file;
    plugin->library = std::make_unique<platform::DynamicLibrary>(file);
    if (!plugin->library->loaded()) {
        if (error) *error = plugin->library->error();
        return nullptr;
    }
    auto &lib = *plugin->library;
    plugin->start = entry<int (*)(char *, char *, char *)>(lib, "XPluginStart");
    plugin->stop = entry<void (*)()>(lib, "XPluginStop");
    plugin->enable = entry<int (*)()>(lib, "XPluginEnable");
    plugin->disable = entry<void (*)()>(lib, "XPluginDisable");
    plugin->receive = entry<void (*)(int, int, void *)>(lib, "XPluginReceiveMessage");
    if (!plugin->start) {
        if (error) *error = "loadable DLL but is missing the XPluginStart callback";
        return nullptr;
    }
    // X-Plane hands over stack buffers of 256 bytes that hold whatever was there before.
    char name[256], signature[256], description[256];
    std::memset(name, 0xCD, sizeof name);
    std::memset(signature, 0xCD, sizeof signature);
    std::memset(description, 0xCD, sizeof description);
    int result;
    {
        PluginScope in(host, id);
        result = plugin->start(name, signature, description);
    }
    if (startResult) *startResult = result;
    auto bounded = [](const char *buf) { return std::string(buf, strnlen(buf, 256)); };
    plugin->name = bounded(name);
    plugin->signature = bounded(signature);
    plugin->description = bounded(description);
    if (result == 0) {
        if (error) *error = "refused to start by returning 0 from XPluginStart";
        return plugin;   // caller drops it without XPluginStop
    }
    plugin->started = true;
    enablePlugin(host, *plugin);
    return plugin;
}

bool enablePlugin(HostState &host, LoadedPlugin &plugin) {
    if (!plugin.started || plugin.enabled) return plugin.enabled;
    if (plugin.enable) {
        PluginScope in(host, plugin.id);
        plugin.enabled = plugin.enable() != 0;
    }
    currentWidgets().setOwnerEnabled(plugin.id, plugin.enabled);
    currentWindows().setOwnerEnabled(plugin.id, plugin.enabled);
    return plugin.enabled;
}

void disablePlugin(HostState &host, LoadedPlugin &plugin) {
    if (!plugin.enabled) return;
    PluginScope in(host, plugin.id);
    if (plugin.disable) plugin.disable();
    plugin.enabled = false;
    currentWidgets().setOwnerEnabled(plugin.id, false);
    currentWindows().setOwnerEnabled(plugin.id, false);
}

void unloadPlugin(HostState &host, LoadedPlugin &plugin) {
    disablePlugin(host, plugin);
    PluginScope in(host, plugin.id);
    if (plugin.started && plugin.stop) plugin.stop();
    plugin.started = false;
}

void deliverMessage(HostState &host, LoadedPlugin &plugin, int from, int message, std::intptr_t param) {
    if (!plugin.enabled || !plugin.receive) return;
    PluginScope in(host, plugin.id);
    plugin.receive(from, message, reinterpret_cast<void *>(param));
}

}  // namespace xphost
