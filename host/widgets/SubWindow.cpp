#include "widgets/SubWindow.h"

#include "widgets/ClassHelpers.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost::standard {

int subWindow(int message, XPWidgetID w, intptr_t, intptr_t) {
    if (message != xpMsg_Draw) return 0;
    const Box b = boxOf(w);
    const intptr_t type = prop(w, xpProperty_SubWindowType);
    const int style = type == xpSubWindowStyle_Screen     ? xpWindow_Screen
                      : type == xpSubWindowStyle_ListView ? xpWindow_ListView
                                                          : xpWindow_SubWindow;
    XPDrawWindow(b.left, b.bottom, b.right, b.top, style);
    return 1;
}

}  // namespace xphost::standard
