#include "xphost/SimulatedXPlane.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "commands/CommandDispatch.h"
#include "state/HostState.h"
#include "core/Session.h"
#include "loader/LeftoverSurvey.h"
#include "loader/Loader.h"
#include "platform/Platform.h"
#include "widgets/WidgetSystem.h"
#include "xphost/Faults.h"

namespace xphost {

namespace fs = std::filesystem;

namespace {
constexpr int kPluginId = 1;   // X-Plane itself is 0
}

SimulatedXPlane::SimulatedXPlane(SimOptions options) : impl_(std::make_unique<Session>()) {
    if (hasCurrent()) throw std::logic_error("only one SimulatedXPlane may exist at a time");
    HostState &s = impl_->state;
    s.options = options;
    s.separator = platform::nativeSeparator();
    if (options.existingRoot.empty()) {
        impl_->temporary = platform::makeTemporaryFolder("xplane");
        if (impl_->temporary.empty()) throw std::runtime_error("cannot create a simulated X-Plane folder");
        s.root = impl_->temporary;
        if (!options.rootBelowTemporary.empty()) s.root /= options.rootBelowTemporary;
    } else {
        s.root = options.existingRoot;   // the caller's, left as it is at the end
    }
    fs::create_directories(s.root / "Resources" / "plugins");
    fs::create_directories(s.root / "Output" / "preferences");
    s.datarefs.definePublished(options.xplaneVersion);
    ScriptedFlight::publish(FlightState{}, s.datarefs, options.xplaneVersion);
    setCurrent(&s);
    clearFaults();   // a reload keeps them: a fault at XPluginStop belongs to the same test
    startSession();
    impl_->publishTime();
    defineBuiltInCommands();
    if (!options.aircraftRelative.empty()) placeUserAircraft(options.aircraftRelative);
}

SimulatedXPlane::~SimulatedXPlane() {
    unload();
    endSession();
    setCurrent(nullptr);
    if (!impl_->temporary.empty() && !std::getenv("XPHOST_KEEP_ROOT")) {
        std::error_code ec;
        fs::remove_all(impl_->temporary, ec);
    }
}

const fs::path &SimulatedXPlane::root() const { return impl_->state.root; }
std::string SimulatedXPlane::systemPath() const {
    return platform::nativePathString(impl_->state.root) + impl_->state.separator;
}
std::string SimulatedXPlane::separator() const { return impl_->state.separator; }

PluginInfo SimulatedXPlane::load(const fs::path &binary, const std::string &folder) {
    unload();
    HostState &s = impl_->state;
    fs::path installed = s.root / "Resources" / "plugins" / folder / "64" / binary.filename();
    fs::create_directories(installed.parent_path());
    fs::copy_file(binary, installed, fs::copy_options::overwrite_existing);
    PluginInfo info;
    std::string error;
    impl_->plugin = loadPlugin(s, installed, kPluginId, &info.startResult, &error);
    if (!impl_->plugin) throw std::runtime_error("cannot load " + installed.string() + ": " + error);
    info.name = impl_->plugin->name;
    info.signature = impl_->plugin->signature;
    info.description = impl_->plugin->description;
    if (!impl_->plugin->started) {
        impl_->plugin.reset();   // refused: unloaded without XPluginStop
        return info;
    }
    s.plugin = impl_->plugin.get();
    return info;
}

void SimulatedXPlane::unload() {
    if (!impl_->plugin) return;
    HostState &s = impl_->state;
    unloadPlugin(s, *impl_->plugin);
    noteLeftovers(s, *impl_->plugin, impl_->leftovers);
    // X-Plane cleans up after a plug-in: its loops and menu items go, and widgets whose code
    // is about to be unmapped are dropped without calling it.
    s.loops.removeOwnedBy(impl_->plugin->id);
    s.menus.removeOwnedBy(impl_->plugin->id);
    // Its commands stay (nothing destroys a command), their handlers into its code go.
    s.commands.removeHandlersOwnedBy(impl_->plugin->id);
    endSession();
    impl_->plugin.reset();
    s.plugin = nullptr;
    startSession();
}

bool SimulatedXPlane::loaded() const { return impl_->plugin != nullptr; }

const Leftovers &SimulatedXPlane::leftoversAtStop() const { return impl_->leftovers; }

const std::vector<std::string> &SimulatedXPlane::faults() const { return xphost::faults(); }
std::string SimulatedXPlane::describeFaults() const { return xphost::describeFaults(); }

void SimulatedXPlane::disable() {
    if (impl_->plugin) disablePlugin(impl_->state, *impl_->plugin);
}

bool SimulatedXPlane::enable() { return impl_->plugin && enablePlugin(impl_->state, *impl_->plugin); }

bool SimulatedXPlane::enabled() const { return impl_->plugin && impl_->plugin->enabled; }

void SimulatedXPlane::sendMessage(int from, int message, std::intptr_t param) {
    if (impl_->plugin) deliverMessage(impl_->state, *impl_->plugin, from, message, param);
}

void SimulatedXPlane::setUserAircraftFullPath(const std::string &fullPath) {
    HostState &s = impl_->state;
    s.aircraftFullPath = fullPath;
    size_t cut = fullPath.find_last_of(s.separator);
    s.aircraftFileName = cut == std::string::npos ? fullPath : fullPath.substr(cut + 1);
}

// The aircraft's folder exists under the root, as after installing it, and X-Plane reports
// its full path in the host's own form.
void SimulatedXPlane::placeUserAircraft(const std::string &relativeAcfPath) {
    fs::path acf = impl_->state.root / relativeAcfPath;
    std::error_code ec;
    fs::create_directories(acf.parent_path(), ec);
    setUserAircraftFullPath(platform::nativePathString(acf));
}

void SimulatedXPlane::loadUserAircraft(const std::string &relativeAcfPath) {
    placeUserAircraft(relativeAcfPath);
    sendMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_PLANE_LOADED, 0);
}

DatarefStore &SimulatedXPlane::datarefs() { return impl_->state.datarefs; }
std::vector<std::string> SimulatedXPlane::datarefLookups() const { return impl_->state.lookups; }

bool SimulatedXPlane::chooseMenu(const std::vector<std::string> &path) {
    HostState &s = impl_->state;
    const Menu *menu = nullptr;
    const MenuItem *item = s.menus.itemAt(path, &menu);
    if (!item || !menu || item->submenu || !item->enabled) return false;
    // A disabled plug-in's menu handler is not called (believed; the SDK does not say).
    const LoadedPlugin *plugin = impl_->plugin.get();
    if (plugin && menu->owner == plugin->id && !plugin->enabled) return false;
    if (menu->handler) {
        PluginScope scope(s, menu->owner);
        menu->handler(menu->menuRef, item->itemRef);
    }
    return true;
}

std::vector<MenuItemInfo> SimulatedXPlane::menuItems(const std::vector<std::string> &path) const {
    std::vector<MenuItemInfo> out;
    const Menu *menu = impl_->state.menus.menuAt(path);
    if (!menu) return out;
    for (const MenuItem &item : menu->items) {
        // Item references are opaque to X-Plane; this plug-in's are strings, read with a bound.
        std::string ref = item.itemRef ? std::string(static_cast<const char *>(item.itemRef),
                                                     strnlen(static_cast<const char *>(item.itemRef), 256))
                                       : std::string();
        out.push_back(MenuItemInfo{item.name, ref, item.submenu != nullptr});
    }
    return out;
}

void SimulatedXPlane::runFrames(int frames) {
    HostState &s = impl_->state;
    const double dt = 1.0 / s.options.framesPerSecond;
    for (int i = 0; i < frames; ++i) {
        ++s.frame;
        double now = nowSeconds(s);
        // Legacy flight loops run before the flight model, so they see the last frame's state.
        const LoadedPlugin *plugin = impl_->plugin.get();
        s.loops.dispatch(
            now, s.frame, static_cast<float>(dt), static_cast<int>(s.frame),
            // Owner 0 is X-Plane itself (or a test acting as it); a plug-in runs only while enabled.
            [plugin](int owner) { return owner == 0 || (plugin && plugin->enabled && owner == plugin->id); },
            [&s](int owner, auto call) {
                PluginScope scope(s, owner);
                return call();
            });
        if (!s.paused) {
            s.localTime += dt;
            s.zuluTime += dt;
            s.flight.advance(dt, s.datarefs, s.options.xplaneVersion);
        }
        impl_->publishTime();
        s.commands.continueHeld(handlerCallFor(s));
        // X-Plane draws after the flight loops and the flight model, every frame.
        currentWidgets().drawFrame();
    }
}

void SimulatedXPlane::runFor(double seconds) {
    runFrames(static_cast<int>(seconds * impl_->state.options.framesPerSecond + 0.5));
}

double SimulatedXPlane::elapsedTime() const { return nowSeconds(impl_->state); }
void SimulatedXPlane::setPaused(bool paused) {
    impl_->state.paused = paused;
    impl_->publishTime();
}
bool SimulatedXPlane::paused() const { return impl_->state.paused; }
ScriptedFlight &SimulatedXPlane::flight() { return impl_->state.flight; }
const std::deque<FlightLoopCall> &SimulatedXPlane::flightLoopCalls() const { return impl_->state.loops.calls; }
void SimulatedXPlane::timeFlightLoopCalls(bool on) { impl_->state.loops.timed = on; }
int SimulatedXPlane::registeredFlightLoops() const { return impl_->state.loops.count(); }
std::vector<float> SimulatedXPlane::registeredIntervals() const { return impl_->state.loops.firstIntervals(); }

const std::string &SimulatedXPlane::debugOutput() const { return impl_->state.debug; }
void SimulatedXPlane::clearDebugOutput() { impl_->state.debug.clear(); }

}  // namespace xphost
