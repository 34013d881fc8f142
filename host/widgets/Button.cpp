#include "widgets/Button.h"

#include <string>

#include "drawing/GlSubset.h"
#include "widgets/ClassHelpers.h"
#include "xpsdk/XpWidgetLibrary.h"
#include "xphost/Faults.h"

namespace xphost::standard {

namespace {

void pressButton(XPWidgetID w, int message, const XPMouseState_t &mouse) {
    const Box b = boxOf(w);
    const intptr_t behaviour = prop(w, xpProperty_ButtonBehavior);
    if (behaviour == xpButtonBehaviorCheckBox || behaviour == xpButtonBehaviorRadioButton) {
        if (message != xpMsg_MouseDown) return;
        const intptr_t old = prop(w, xpProperty_ButtonState);
        const intptr_t state = behaviour == xpButtonBehaviorCheckBox ? !old : 1;
        XPSetWidgetProperty(w, xpProperty_ButtonState, state);
        XPSetWidgetProperty(w, xpProperty_Hilited, state);
        if (state != old)
            XPSendMessageToWidget(w, xpMsg_ButtonStateChanged, xpMode_UpChain, reinterpret_cast<intptr_t>(w), state);
        return;
    }
    const bool inside = b.contains(mouse.x, mouse.y);
    if (message == xpMsg_MouseDown) {
        XPSetWidgetProperty(w, xpProperty_Hilited, 1);
    } else if (message == xpMsg_MouseDrag) {
        if ((prop(w, xpProperty_Hilited) != 0) != inside) XPSetWidgetProperty(w, xpProperty_Hilited, inside);
    } else {
        if (inside)
            XPSendMessageToWidget(w, xpMsg_PushButtonPressed, xpMode_UpChain, reinterpret_cast<intptr_t>(w), 0);
        // The shipped library clears the highlight after the message, also on a button the
        // handler destroyed (a dialog closing itself); harmless here, and not the plug-in's call.
        LibrarysOwnCalls own;
        XPSetWidgetProperty(w, xpProperty_Hilited, 0);
    }
}

int buttonElement(intptr_t type) {
    switch (type) {
    case xpRadioButton: return xpElement_CheckBox;
    case xpWindowCloseBox: return xpElement_WindowCloseBox;
    case xpLittleDownArrow: return xpElement_LittleDownArrow;
    case xpLittleUpArrow: return xpElement_LittleUpArrow;
    default: return xpElement_PushButton;
    }
}

void drawButton(XPWidgetID w) {
    const Box b = boxOf(w);
    const intptr_t type = prop(w, xpProperty_ButtonType);
    const intptr_t behaviour = prop(w, xpProperty_ButtonBehavior);
    const bool enabled = prop(w, xpProperty_Enabled) != 0;
    const bool lit = behaviour == xpButtonBehaviorPushButton ? prop(w, xpProperty_Hilited) != 0
                                                             : prop(w, xpProperty_ButtonState) != 0;
    glColor4f(1, 1, 1, enabled ? 1.0f : 0.5f);
    XPDrawElement(b.left, b.bottom, b.right, b.top, buttonElement(type), lit);
    glColor4f(1, 1, 1, 1);
    const std::string label = textOf(w);
    const palette::Rgb color = enabled ? palette::color(palette::Ui::CaptionText) : palette::color(palette::Ui::MenuText);
    const int y = centredBaseline(b, xplmFont_Proportional);
    if (type == xpRadioButton)
        drawText(color, b.left + 14, y, label, xplmFont_Proportional);
    else if (buttonElement(type) == xpElement_PushButton)
        drawText(color, b.left + (b.width() - textWidth(label, xplmFont_Proportional)) / 2, y, label,
                 xplmFont_Proportional);
}

}  // namespace

int button(int message, XPWidgetID w, intptr_t param1, intptr_t param2) {
    if (XPUSelectIfNeeded(message, w, param1, param2, 1)) return 1;
    switch (message) {
    case xpMsg_Create:
        XPSetWidgetProperty(w, xpProperty_Hilited, 0);
        XPSetWidgetProperty(w, xpProperty_ButtonState, 0);
        XPSetWidgetProperty(w, xpProperty_Enabled, 1);
        return 1;
    case xpMsg_MouseDown:
    case xpMsg_MouseDrag:
    case xpMsg_MouseUp:
        if (prop(w, xpProperty_Enabled)) pressButton(w, message, mouseOf(param1));
        return 1;   // a disabled button swallows the click
    case xpMsg_Draw: drawButton(w); return 1;
    default: return 0;
    }
}

}  // namespace xphost::standard
