#include "loader/LeftoverSurvey.h"

#include "state/HostState.h"
#include "loader/Loader.h"
#include "platform/Platform.h"
#include "widgets/WidgetSystem.h"
#include "windows/WindowSystem.h"

namespace xphost {

namespace {

void append(std::vector<std::string> &to, const std::vector<std::string> &lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

}  // namespace

void noteLeftovers(const HostState &host, const LoadedPlugin &plugin, Leftovers &into) {
    append(into.flightLoops, host.loops.describeOwnedBy(plugin.id));
    append(into.menus, host.menus.describeOwnedBy(plugin.id));
    append(into.commandHandlers, host.commands.describeOwnedBy(plugin.id));
    const WidgetSystem &widgets = currentWidgets();
    for (void *w : widgets.outermostOwnedBy(plugin.id)) {
        const int inside = widgets.countWithin(w) - 1;
        std::string line = std::string(widgets.parent(w) ? "widget" : "window") + " \"" + widgets.descriptor(w) + "\"";
        if (inside > 0) line += " with " + std::to_string(inside) + " widgets inside";
        into.widgets.push_back(line);
    }
    // A widget's own window goes with its widget, which the lines above name.
    const WindowSystem &windows = currentWindows();
    for (void *id : windows.all()) {
        const XplmWindow *w = windows.find(id);
        if (w && w->owner == plugin.id && !w->content)
            into.windows.push_back(std::string(w->modern ? "modern" : "legacy") + " window at " +
                                   std::to_string(w->box.left) + "," + std::to_string(w->box.top));
    }
    for (const auto &file : platform::openFilesUnder(host.root)) {
        std::error_code ec;
        auto relative = file.lexically_relative(std::filesystem::weakly_canonical(host.root, ec));
        into.openFiles.push_back("open file " + (relative.empty() ? file : relative).generic_string());
    }
}

}  // namespace xphost
