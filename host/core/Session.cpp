#include "core/Session.h"

#include "platform/DebugCapture.h"
#include "widgets/WidgetSystem.h"

namespace xphost {

// Widgets hold callbacks into the plug-in, so they never outlive a session: they are dropped,
// without a single call, when the plug-in's code goes away.
void startSession() {
    resetWidgets();
    if (!hasCurrent()) return;
    installDebugOutputCapture(&current().debug);
    currentWidgets().attachRunningPlugin(&current().currentPlugin);
}

void endSession() {
    removeDebugOutputCapture();
    currentWidgets().attachRunningPlugin(nullptr);
    resetWidgets();
}

}  // namespace xphost
