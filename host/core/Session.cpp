#include "core/Session.h"

#include "platform/DebugCapture.h"
#include "widgets/WidgetSystem.h"
#include "windows/WindowSystem.h"
#include "drawing/Graphics.h"

namespace xphost {

void Session::publishTime() {
    // Every frame: the entries are looked up once (datarefs are never removed while they live).
    if (!localTimeRef) {
        localTimeRef = state.datarefs.find("sim/time/local_time_sec");
        zuluTimeRef = state.datarefs.find("sim/time/zulu_time_sec");
        pausedRef = state.datarefs.find("sim/time/paused");
    }
    if (localTimeRef) localTimeRef->number = static_cast<float>(state.localTime);
    if (zuluTimeRef) zuluTimeRef->number = static_cast<float>(state.zuluTime);
    if (pausedRef) pausedRef->number = state.paused ? 1 : 0;
}

// Widgets hold callbacks into the plug-in, so they never outlive a session: they are dropped,
// without a single call, when the plug-in's code goes away.
void startSession() {
    resetWidgets();
    currentWindows().reset();
    if (!hasCurrent()) return;
    installDebugOutputCapture(&current().debug);
    currentWidgets().attachRunningPlugin(&current().currentPlugin);
    currentWindows().attachRunningPlugin(&current().currentPlugin);
    screenState().desktopLeft = current().options.desktopLeft;
    screenState().desktopBottom = current().options.desktopBottom;
    current().features.clear();
    if (Dataref *vr = current().datarefs.find("sim/graphics/VR/enabled")) vr->number = 0;
    publishViewTransform();
}

void endSession() {
    removeDebugOutputCapture();
    currentWidgets().attachRunningPlugin(nullptr);
    currentWindows().attachRunningPlugin(nullptr);
    resetWidgets();
    currentWindows().reset();
}

}  // namespace xphost
