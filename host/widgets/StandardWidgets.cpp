// The eight standard classes, behaving as the shipped library does where the plug-in can tell
// the difference: which messages they handle or pass on, the properties they set, the
// notifications they send and what they draw.
#include "widgets/StandardWidgets.h"

#include <algorithm>
#include <string>

#include "drawing/Fonts.h"
#include "drawing/GlSubset.h"
#include "drawing/Palette.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost {

namespace {

constexpr int kTitleHeight = 18;
constexpr int kCloseBoxSize = 18;
constexpr int kCloseBoxInset = 7;
constexpr unsigned kGlLines = 1;
constexpr unsigned kGlQuads = 7;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return top - bottom; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

Box boxOf(XPWidgetID w) {
    Box b;
    XPGetWidgetGeometry(w, &b.left, &b.top, &b.right, &b.bottom);
    return b;
}

intptr_t prop(XPWidgetID w, int property) { return XPGetWidgetProperty(w, property, nullptr); }

std::string textOf(XPWidgetID w) {
    const int length = XPGetWidgetDescriptor(w, nullptr, 0);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    XPGetWidgetDescriptor(w, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

const XPMouseState_t &mouseOf(intptr_t param) { return *reinterpret_cast<const XPMouseState_t *>(param); }

bool isMouse(int message) {
    return message == xpMsg_MouseDown || message == xpMsg_MouseDrag || message == xpMsg_MouseUp;
}

void drawText(palette::Rgb rgb, int x, int y, const std::string &text, int font) {
    float color[3] = {rgb.r, rgb.g, rgb.b};
    XPLMDrawString(color, x, y, text.c_str(), nullptr, font);
}

int textWidth(const std::string &text, int font) {
    return static_cast<int>(XPLMMeasureString(font, text.c_str(), static_cast<int>(text.size())));
}

// The baseline that centres a line of the font's height (descenders included) in the box.
int centredBaseline(const Box &b, int font) {
    int height = 0;
    XPLMGetFontDimensions(font, nullptr, &height, nullptr);
    return b.bottom + (b.height() - height) / 2 + fontDescent(font);
}

void fillRect(int left, int bottom, int right, int top, float r, float g, float b, float a) {
    XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
    glColor4f(r, g, b, a);
    glBegin(kGlQuads);
    glVertex2i(left, bottom);
    glVertex2i(left, top);
    glVertex2i(right, top);
    glVertex2i(right, bottom);
    glEnd();
    glColor4f(1, 1, 1, 1);
}

// --- main window ------------------------------------------------------------------------------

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

// --- sub window --------------------------------------------------------------------------------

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

// --- button ------------------------------------------------------------------------------------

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
        XPSetWidgetProperty(w, xpProperty_Hilited, 0);   // harmless on a widget the handler destroyed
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

// --- text field ----------------------------------------------------------------------------------

constexpr int kTextInset = 5;

// The field's whole state lives in its descriptor and properties, so a plug-in reading them
// after any keystroke sees the truth.
struct Field {
    XPWidgetID widget;
    std::string text;
    int start, end, scroll;
    bool activeEnd;

    explicit Field(XPWidgetID w)
        : widget(w), text(textOf(w)), start(clamp(prop(w, xpProperty_EditFieldSelStart))),
          end(clamp(prop(w, xpProperty_EditFieldSelEnd))), scroll(clamp(prop(w, xpProperty_ScrollPosition))),
          activeEnd(prop(w, xpProperty_ActiveEditSide) != 0) {
        if (start > end) std::swap(start, end);
    }
    int length() const { return static_cast<int>(text.size()); }
    int clamp(intptr_t index) const {
        return static_cast<int>(std::max<intptr_t>(0, std::min<intptr_t>(index, static_cast<intptr_t>(text.size()))));
    }
    int active() const { return activeEnd ? end : start; }
    void caretAt(int index) { start = end = clamp(index); }
    void moveActive(int delta) {
        if (start == end) activeEnd = delta > 0;
        if (activeEnd) {
            end = clamp(end + delta);
            if (end < start) std::swap(start, end), activeEnd = false;
        } else {
            start = clamp(start + delta);
            if (start > end) std::swap(start, end), activeEnd = true;
        }
    }
    void replaceSelection(const std::string &with) {
        text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), with);
        caretAt(start + static_cast<int>(with.size()));
    }
};

int charWidth() {
    int width = 0;
    XPLMGetFontDimensions(xplmFont_Basic, &width, nullptr, nullptr);   // monospace assumed whatever the font
    return width > 0 ? width : 1;
}

int visibleChars(XPWidgetID w) { return std::max(1, (boxOf(w).width() - 2 * kTextInset) / charWidth()); }

XPWidgetID committingField = nullptr;

void commit(Field &f) {
    const int visible = visibleChars(f.widget);
    if (f.active() < f.scroll) f.scroll = f.active();
    if (f.active() > f.scroll + visible) f.scroll = f.active() - visible;
    f.scroll = f.clamp(f.scroll);
    if ((prop(f.widget, xpProperty_ActiveEditSide) != 0) != f.activeEnd)
        XPSetWidgetProperty(f.widget, xpProperty_ActiveEditSide, f.activeEnd);
    XPWidgetID outer = committingField;
    committingField = f.widget;
    XPSetWidgetDescriptor(f.widget, f.text.c_str());
    committingField = outer;
    XPSetWidgetProperty(f.widget, xpProperty_EditFieldSelStart, f.start);
    XPSetWidgetProperty(f.widget, xpProperty_EditFieldSelEnd, f.end);
    XPSetWidgetProperty(f.widget, xpProperty_ScrollPosition, f.scroll);
}

int columnAt(const Field &f, int x) {
    const Box b = boxOf(f.widget);
    const int offset = x - (b.left + kTextInset) + charWidth() / 2;
    const int column = offset < 0 ? -1 : offset / charWidth();
    return f.clamp(f.scroll + column);
}

bool editKey(Field &f, const XPKeyState_t &key, int maxCharacters) {
    const unsigned char virtualKey = static_cast<unsigned char>(key.vkey);
    const bool shift = (key.flags & xplm_ShiftFlag) != 0;
    if (virtualKey == XPLM_VK_BACK || virtualKey == XPLM_VK_DELETE) {
        if (f.start == f.end) {
            if (virtualKey == XPLM_VK_BACK && f.start > 0) --f.start;
            if (virtualKey == XPLM_VK_DELETE && f.end < f.length()) ++f.end;
        }
        f.replaceSelection("");
        return true;
    }
    switch (key.key) {
    case 0:
    case XPLM_KEY_TAB:
    case XPLM_KEY_RETURN:
    case XPLM_KEY_ESCAPE: return false;   // for the window: OK, cancel, next field
    case XPLM_KEY_LEFT:
        if (shift) f.moveActive(-1);
        else f.caretAt(f.start - 1);
        return true;
    case XPLM_KEY_RIGHT:
        if (shift) f.moveActive(1);
        else f.caretAt(f.end + 1);
        return true;
    case XPLM_KEY_UP:
        if (shift) f.start = 0, f.activeEnd = false;
        else f.caretAt(0);
        return true;
    case XPLM_KEY_DOWN:
        if (shift) f.end = f.length(), f.activeEnd = true;
        else f.caretAt(f.length());
        return true;
    default:
        if (maxCharacters > 0 && f.length() - (f.end - f.start) + 1 > maxCharacters) return false;
        f.replaceSelection(std::string(1, key.key));
        return true;
    }
}

void dragSelection(Field &f, int x) {
    const Box b = boxOf(f.widget);
    if (x < b.left + kTextInset && f.scroll > 0) --f.scroll;
    if (x > b.right - kTextInset && f.scroll + visibleChars(f.widget) < f.length()) ++f.scroll;
    const int anchor = f.clamp(prop(f.widget, xpProperty_EditFieldSelDragStart));
    const int column = columnAt(f, x);
    f.start = std::min(anchor, column);
    f.end = std::max(anchor, column);
    f.activeEnd = column >= anchor;
}

int fieldMouse(int message, XPWidgetID w, const XPMouseState_t &mouse) {
    if (!prop(w, xpProperty_Enabled)) return 0;   // the window gets the click (drag or defocus)
    if (message == xpMsg_MouseDown && XPGetWidgetWithFocus() != w && XPSetKeyboardFocus(w) != w) return 1;
    Field f(w);
    if (message == xpMsg_MouseDown) {
        f.caretAt(columnAt(f, mouse.x));
        f.activeEnd = true;
        XPSetWidgetProperty(w, xpProperty_EditFieldSelDragStart, f.start);
    } else {
        if (prop(w, xpProperty_EditFieldSelDragStart) < 0) return 1;
        dragSelection(f, mouse.x);
        if (message == xpMsg_MouseUp) XPSetWidgetProperty(w, xpProperty_EditFieldSelDragStart, -1);
    }
    commit(f);
    return 1;
}

void drawField(XPWidgetID w) {
    const Box b = boxOf(w);
    const intptr_t type = prop(w, xpProperty_TextFieldType);
    if (type == xpTextTranslucent) XPLMDrawTranslucentDarkBox(b.left, b.top, b.right, b.bottom);
    else if (type != xpTextTransparent) XPDrawElement(b.left, b.bottom, b.right, b.top, xpElement_TextField, 0);
    const Field f(w);
    const int cw = charWidth();
    const int visible = visibleChars(w);
    const int x0 = b.left + kTextInset;
    const bool focused = XPGetWidgetWithFocus() == w;
    if (focused && f.start != f.end) {
        const int from = std::max(f.start, f.scroll) - f.scroll;
        const int to = std::min(f.end, f.scroll + visible) - f.scroll;
        if (to > from) {
            if (type == xpTextTranslucent) fillRect(x0 + from * cw, b.bottom + 3, x0 + to * cw, b.top - 2, 0.5f, 0.5f, 0.5f, 0.7f);
            else {
                const palette::Rgb glass = palette::color(palette::Ui::GlassText);
                fillRect(x0 + from * cw, b.bottom + 3, x0 + to * cw, b.top - 2, glass.r, glass.g, glass.b, 0.5f);
            }
        }
    }
    std::string shown = f.text.substr(static_cast<size_t>(std::min(f.scroll, f.length())), static_cast<size_t>(visible));
    if (prop(w, xpProperty_PasswordMode)) shown.assign(shown.size(), '*');
    const palette::Rgb color = type == xpTextTranslucent          ? palette::kTranslucentText
                               : prop(w, xpProperty_Enabled) != 0 ? palette::color(palette::Ui::CaptionText)
                                                                  : palette::color(palette::Ui::MenuDark);
    const int font = static_cast<int>(prop(w, xpProperty_Font));
    drawText(color, x0, centredBaseline(b, font), shown, font);
    // The caret blinks once a second in X-Plane; the host draws it steadily so frames are repeatable.
    if (focused && f.active() >= f.scroll && f.active() <= f.scroll + visible) {
        const int x = x0 + (f.active() - f.scroll) * cw;
        XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
        glColor4f(color.r, color.g, color.b, 1);
        glBegin(kGlLines);
        glVertex2i(x, b.bottom + 3);
        glVertex2i(x, b.top - 2);
        glEnd();
        glColor4f(1, 1, 1, 1);
    }
}

int textField(int message, XPWidgetID w, intptr_t param1, intptr_t param2) {
    if (XPUSelectIfNeeded(message, w, param1, param2, 0)) return 1;
    switch (message) {
    case xpMsg_Create:
        XPSetWidgetProperty(w, xpProperty_TextFieldType, xpTextEntryField);
        XPSetWidgetProperty(w, xpProperty_EditFieldSelStart, 0);
        XPSetWidgetProperty(w, xpProperty_EditFieldSelEnd, 0);
        XPSetWidgetProperty(w, xpProperty_EditFieldSelDragStart, -1);
        XPSetWidgetProperty(w, xpProperty_ScrollPosition, 0);
        XPSetWidgetProperty(w, xpProperty_PasswordMode, 0);
        XPSetWidgetProperty(w, xpProperty_MaxCharacters, 512);
        XPSetWidgetProperty(w, xpProperty_Font, xplmFont_Basic);
        XPSetWidgetProperty(w, xpProperty_Enabled, 1);
        return 1;
    case xpMsg_KeyTakeFocus: return 1;   // even when disabled
    case xpMsg_KeyLoseFocus: return 1;
    case xpMsg_MouseDown:
    case xpMsg_MouseDrag:
    case xpMsg_MouseUp: return fieldMouse(message, w, mouseOf(param1));
    case xpMsg_KeyPress: {
        const auto &key = *reinterpret_cast<const XPKeyState_t *>(param1);
        if (key.flags & xplm_UpFlag) return 1;
        // Assumed: a disabled field is read-only and leaves every key to the window.
        if (!prop(w, xpProperty_Enabled)) return 0;
        Field f(w);
        if (!editKey(f, key, static_cast<int>(prop(w, xpProperty_MaxCharacters)))) return 0;
        commit(f);
        return 1;
    }
    case xpMsg_DescriptorChanged: {
        if (committingField == w) return 1;
        // Clamps the selection to the new text. Only its length matters, and plug-ins set
        // descriptors often (counters, live values), so the text itself is not copied here.
        const intptr_t length = XPGetWidgetDescriptor(w, nullptr, 0);
        const intptr_t oldStart = prop(w, xpProperty_EditFieldSelStart), oldEnd = prop(w, xpProperty_EditFieldSelEnd);
        intptr_t start = std::clamp<intptr_t>(oldStart, 0, length), end = std::clamp<intptr_t>(oldEnd, 0, length);
        if (start > end) std::swap(start, end);
        if (start != oldStart) XPSetWidgetProperty(w, xpProperty_EditFieldSelStart, start);
        if (end != oldEnd) XPSetWidgetProperty(w, xpProperty_EditFieldSelEnd, end);
        return 1;
    }
    case xpMsg_PropertyChanged:
        if (param1 == xpProperty_MaxCharacters && param2 >= 0) {
            const std::string text = textOf(w);
            if (static_cast<intptr_t>(text.size()) > param2) XPSetWidgetDescriptor(w, text.substr(0, static_cast<size_t>(param2)).c_str());
        }
        return 0;
    case xpMsg_Reshape: {
        const Field f(w);
        if (f.scroll != prop(w, xpProperty_ScrollPosition)) XPSetWidgetProperty(w, xpProperty_ScrollPosition, f.scroll);
        return 1;
    }
    case xpMsg_Draw: drawField(w); return 1;
    default: return 0;
    }
}

// --- scroll bar ---------------------------------------------------------------------------------

struct Track {
    bool vertical = false;
    int downButton = 0, downPage = 0, thumb = 0, upPage = 0, upButton = 0;
    int length() const { return downButton + downPage + thumb + upPage + upButton; }
};

int trackStyle(XPWidgetID w) {
    return prop(w, xpProperty_ScrollBarType) == xpScrollBarTypeSlider ? xpTrack_Slider : xpTrack_ScrollBar;
}

Track trackOf(XPWidgetID w) {
    const Box b = boxOf(w);
    Track t;
    int vertical = 0;
    XPGetTrackMetrics(b.left, b.bottom, b.right, b.top, static_cast<int>(prop(w, xpProperty_ScrollBarMin)),
                      static_cast<int>(prop(w, xpProperty_ScrollBarMax)),
                      static_cast<int>(prop(w, xpProperty_ScrollBarSliderPosition)), trackStyle(w), &vertical,
                      &t.downButton, &t.downPage, &t.thumb, &t.upPage, &t.upButton);
    t.vertical = vertical != 0;
    return t;
}

int alongTrack(XPWidgetID w, const Track &t, const XPMouseState_t &mouse) {
    const Box b = boxOf(w);
    return t.vertical ? mouse.y - b.bottom : mouse.x - b.left;
}

void moveSlider(XPWidgetID w, intptr_t value) {
    const intptr_t low = std::min(prop(w, xpProperty_ScrollBarMin), prop(w, xpProperty_ScrollBarMax));
    const intptr_t high = std::max(prop(w, xpProperty_ScrollBarMin), prop(w, xpProperty_ScrollBarMax));
    value = std::max(low, std::min(high, value));
    if (value == prop(w, xpProperty_ScrollBarSliderPosition)) return;
    XPSetWidgetProperty(w, xpProperty_ScrollBarSliderPosition, value);
    XPSendMessageToWidget(w, xpMsg_ScrollBarSliderPositionChanged, xpMode_UpChain, reinterpret_cast<intptr_t>(w), 0);
}

void scrollBarDown(XPWidgetID w, const XPMouseState_t &mouse) {
    const Track t = trackOf(w);
    const int along = alongTrack(w, t, mouse);
    const intptr_t value = prop(w, xpProperty_ScrollBarSliderPosition);
    const intptr_t page = prop(w, xpProperty_ScrollBarPageAmount);
    if (along < t.downButton) return moveSlider(w, value - 1);
    if (along < t.downButton + t.downPage) return moveSlider(w, value - page);
    if (along < t.downButton + t.downPage + t.thumb) {
        const int thumbCentre = t.downButton + t.downPage + t.thumb / 2;
        XPSetWidgetProperty(w, xpProperty_ScrollBarSlop, thumbCentre - along);
        XPSetWidgetProperty(w, xpProperty_Hilited, 1);
        return;
    }
    if (along < t.length() - t.upButton) return moveSlider(w, value + page);
    moveSlider(w, value + 1);
}

void scrollBarDrag(XPWidgetID w, const XPMouseState_t &mouse) {
    const Track t = trackOf(w);
    const int usable = t.downPage + t.upPage;
    if (usable <= 0) return;
    const int travel = alongTrack(w, t, mouse) + static_cast<int>(prop(w, xpProperty_ScrollBarSlop)) -
                       (t.downButton + t.thumb / 2);
    const intptr_t low = prop(w, xpProperty_ScrollBarMin), high = prop(w, xpProperty_ScrollBarMax);
    const double exact = static_cast<double>(high - low) * travel / usable;
    moveSlider(w, low + static_cast<intptr_t>(exact < 0 ? exact - 0.5 : exact + 0.5));
}

int scrollBar(int message, XPWidgetID w, intptr_t param1, intptr_t param2) {
    if (XPUSelectIfNeeded(message, w, param1, param2, 1)) return 1;
    switch (message) {
    case xpMsg_Create:
        XPSetWidgetProperty(w, xpProperty_Hilited, 0);
        XPSetWidgetProperty(w, xpProperty_ScrollBarPageAmount, 10);
        XPSetWidgetProperty(w, xpProperty_ScrollBarType, xpScrollBarTypeScrollBar);
        return 1;
    case xpMsg_MouseDown: scrollBarDown(w, mouseOf(param1)); return 1;
    case xpMsg_MouseDrag:
        if (prop(w, xpProperty_Hilited)) scrollBarDrag(w, mouseOf(param1));
        return 1;
    case xpMsg_MouseUp:
        if (prop(w, xpProperty_Hilited)) XPSetWidgetProperty(w, xpProperty_Hilited, 0);
        return 1;
    case xpMsg_Draw: {
        const Box b = boxOf(w);
        XPDrawTrack(b.left, b.bottom, b.right, b.top, static_cast<int>(prop(w, xpProperty_ScrollBarMin)),
                    static_cast<int>(prop(w, xpProperty_ScrollBarMax)),
                    static_cast<int>(prop(w, xpProperty_ScrollBarSliderPosition)), trackStyle(w),
                    static_cast<int>(prop(w, xpProperty_Hilited)));
        return 1;
    }
    default: return 0;
    }
}

// --- caption, general graphics, progress --------------------------------------------------------

int caption(int message, XPWidgetID w, intptr_t param1, intptr_t param2) {
    if (XPUSelectIfNeeded(message, w, param1, param2, 1)) return 1;
    if (message != xpMsg_Draw) return 0;
    const Box b = boxOf(w);
    drawText(prop(w, xpProperty_CaptionLit) ? palette::color(palette::Ui::GlassText) : palette::color(palette::Ui::CaptionText), b.left + 3,
             centredBaseline(b, xplmFont_Proportional), textOf(w), xplmFont_Proportional);
    return 1;
}

int graphicsElement(intptr_t type) {
    constexpr int kElementFor[] = {/* 4 */ 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 49,
                                   /* 20 */ 26, 24, 25, 30};
    return type >= 4 && type <= 23 ? kElementFor[type - 4] : 26;   // unknown types draw a ship
}

int generalGraphics(int message, XPWidgetID w, intptr_t param1, intptr_t param2) {
    if (XPUSelectIfNeeded(message, w, param1, param2, 1)) return 1;
    if (message != xpMsg_Draw) return 0;
    const Box b = boxOf(w);
    XPDrawElement(b.left, b.bottom, b.right, b.top, graphicsElement(prop(w, xpProperty_GeneralGraphicsType)), 0);
    return 1;
}

int progress(int message, XPWidgetID w, intptr_t param1, intptr_t param2) {
    if (XPUSelectIfNeeded(message, w, param1, param2, 1)) return 1;
    if (message != xpMsg_Draw) return 0;
    const Box b = boxOf(w);
    XPDrawTrack(b.left, b.bottom, b.right, b.top, static_cast<int>(prop(w, xpProperty_ProgressMin)),
                static_cast<int>(prop(w, xpProperty_ProgressMax)), static_cast<int>(prop(w, xpProperty_ProgressPosition)),
                xpTrack_Progress, 0);
    return 1;
}

}  // namespace

ClassFunction standardClassFunction(int widgetClass) {
    switch (widgetClass) {
    case xpWidgetClass_MainWindow: return mainWindow;
    case xpWidgetClass_SubWindow: return subWindow;
    case xpWidgetClass_Button: return button;
    case xpWidgetClass_TextField: return textField;
    case xpWidgetClass_ScrollBar: return scrollBar;
    case xpWidgetClass_Caption: return caption;
    case xpWidgetClass_GeneralGraphics: return generalGraphics;
    case xpWidgetClass_Progress: return progress;
    default: return nullptr;   // the shipped library has no bounds check; the host refuses instead
    }
}

void resetStandardWidgets() {
    closePress = {};
    committingField = nullptr;
    resetWidgetUtils();
}

}  // namespace xphost
