#include "widgets/TextField.h"

#include <algorithm>
#include <string>

#include "drawing/GlSubset.h"
#include "widgets/ClassHelpers.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost::standard {

namespace {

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

}  // namespace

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

void resetTextField() { committingField = nullptr; }

}  // namespace xphost::standard
