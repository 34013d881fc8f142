#include "widgets/Progress.h"

#include "widgets/ClassHelpers.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost::standard {

int progress(int message, XPWidgetID w, intptr_t param1, intptr_t param2) {
    if (XPUSelectIfNeeded(message, w, param1, param2, 1)) return 1;
    if (message != xpMsg_Draw) return 0;
    const Box b = boxOf(w);
    XPDrawTrack(b.left, b.bottom, b.right, b.top, static_cast<int>(prop(w, xpProperty_ProgressMin)),
                static_cast<int>(prop(w, xpProperty_ProgressMax)), static_cast<int>(prop(w, xpProperty_ProgressPosition)),
                xpTrack_Progress, 0);
    return 1;
}

}  // namespace xphost::standard
