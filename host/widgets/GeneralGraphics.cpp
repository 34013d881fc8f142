#include "widgets/GeneralGraphics.h"

#include "widgets/ClassHelpers.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost::standard {

namespace {

int graphicsElement(intptr_t type) {
    constexpr int kElementFor[] = {/* 4 */ 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 49,
                                   /* 20 */ 26, 24, 25, 30};
    return type >= 4 && type <= 23 ? kElementFor[type - 4] : 26;   // unknown types draw a ship
}

}  // namespace

int generalGraphics(int message, XPWidgetID w, intptr_t param1, intptr_t param2) {
    if (XPUSelectIfNeeded(message, w, param1, param2, 1)) return 1;
    if (message != xpMsg_Draw) return 0;
    const Box b = boxOf(w);
    XPDrawElement(b.left, b.bottom, b.right, b.top, graphicsElement(prop(w, xpProperty_GeneralGraphicsType)), 0);
    return 1;
}

}  // namespace xphost::standard
