#include "widgets/MainWindow.h"

#include <string>

#include "widgets/ClassHelpers.h"
#include "widgets/WidgetUtils.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost::standard {

namespace {

constexpr int kTitleHeight = 18;
constexpr int kCloseBoxSize = 18;
constexpr int kCloseBoxInset = 7;

// Which close box the mouse went down in (one press at a time on one screen).
struct CloseBoxPress {
    XPWidgetID window = nullptr;
    bool right = false;
} closePress;

Box closeBox(const Box &window, bool right) {
    const int left = right ? window.right - kCloseBoxInset - kCloseBoxSize : window.left + kCloseBoxInset;
    return {left, window.top, left + kCloseBoxSize, window.top - kTitleHeight};
}

// The hot spots answer even without HasCloseBoxes, as in the shipped library.
bool handleCloseBoxes(int message, XPWidgetID w, intptr_t param1, const Box &window) {
    if (!isMouse(message)) return false;
    const XPMouseState_t &mouse = mouseOf(param1);
    if (message == xpMsg_MouseDown) {
        for (bool right : {false, true}) {
            if (!closeBox(window, right).contains(mouse.x, mouse.y)) continue;
            closePress = {w, right};
            XPSetWidgetProperty(w, xpProperty_Hilited, 1);
            return true;
        }
        return false;
    }
    if (closePress.window != w) return false;
    const bool inside = closeBox(window, closePress.right).contains(mouse.x, mouse.y);
    if (message == xpMsg_MouseDrag) {
        if ((prop(w, xpProperty_Hilited) != 0) != inside) XPSetWidgetProperty(w, xpProperty_Hilited, inside);
        return true;
    }
    closePress = {};
    XPSetWidgetProperty(w, xpProperty_Hilited, 0);
    if (inside)
        XPSendMessageToWidget(w, xpMessage_CloseButtonPushed, xpMode_UpChain, reinterpret_cast<intptr_t>(w), 0);
    return true;
}

void drawMainWindow(XPWidgetID w, const Box &b) {
    const bool translucent = prop(w, xpProperty_MainWindowType) == xpMainWindowStyle_Translucent;
    if (translucent) {
        XPLMDrawTranslucentDarkBox(b.left, b.top, b.right, b.bottom);
    } else {
        XPDrawWindow(b.left, b.bottom, b.right, b.top - kTitleHeight, xpWindow_MainWindow);
        XPDrawElement(b.left, b.top - kTitleHeight, b.right, b.top, xpElement_WindowDragBarSmooth, 0);
    }
    const std::string title = textOf(w);
    const Box strip{b.left, b.top, b.right, b.top - kTitleHeight};
    drawText(palette::color(palette::Ui::SubtitleText), b.left + (b.width() - textWidth(title, xplmFont_Proportional)) / 2,
             centredBaseline(strip, xplmFont_Proportional), title, xplmFont_Proportional);
    if (!prop(w, xpProperty_MainWindowHasCloseBoxes)) return;
    for (bool right : {false, true}) {
        const Box box = closeBox(b, right);
        const bool pressed = prop(w, xpProperty_Hilited) && closePress.window == w && closePress.right == right;
        XPDrawElement(box.left, box.bottom, box.right, box.top, xpElement_WindowCloseBox, translucent || pressed);
    }
}

}  // namespace

int mainWindow(int message, XPWidgetID w, intptr_t param1, intptr_t param2) {
    if (XPUSelectIfNeeded(message, w, param1, param2, 0)) return 1;
    const Box b = boxOf(w);
    if (handleCloseBoxes(message, w, param1, b)) return 1;
    if (XPUDragWidget(message, w, param1, param2, b.left, b.top, b.right, b.top - kTitleHeight)) return 1;
    if (XPUDefocusKeyboard(message, w, param1, param2, 0)) return 1;
    if (fixedLayout(message, w, param1, param2)) return 1;
    switch (message) {
    case xpMsg_Draw: drawMainWindow(w, b); return 1;
    case xpMsg_CursorAdjust: *reinterpret_cast<XPLMCursorStatus *>(param2) = xplm_CursorArrow; return 1;
    case xpMsg_MouseWheel: return 1;
    default: return 0;
    }
}

void resetMainWindow() { closePress = {}; }

}  // namespace xphost::standard
