#include "listbox/ListBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "listbox/RoundHalfUp.h"
#include "platform/OpenGl.h"

namespace {

// Distance from the pointer to the thumb's centre when it was grabbed; one drag at a time.
int32_t ThumbGrabOffset = 0;

// X-Plane's view datarefs, for the drawing under way: looked up as a list box is created.
XPLMDataRef ModelviewRef = nullptr, ProjectionRef = nullptr, ViewportRef = nullptr;

constexpr int kDescriptorSize = 4096;
constexpr int kRowTextSize = 1024;   // wider than any row of characters a screen can hold

// What every message works from: the rectangle and the properties as they were on entry.
struct ListBoxState {
    XPWidgetID widget;
    int L, T, R, B;
    int32_t position, min, max, page, selection, rows, drag;
    ListBoxItemStore *store;

    int32_t count() const { return store ? static_cast<int32_t>(store->Count()) : 0; }
    int textWidth() const { return R - L - ScrollBarWidth; }
    // A list box narrower than its scroll bar has no text area; the bar takes what width there is.
    int trackLeft() const { return R - ScrollBarWidth < L ? L : R - ScrollBarWidth; }
    bool inTextArea(int x, int y) const { return L <= x && x <= R - ScrollBarWidth && B <= y && y <= T; }
    bool inScrollBar(int x, int y) const { return trackLeft() <= x && x <= R && B <= y && y <= T; }
    bool hasSelection() const { return selection >= 0 && selection < count(); }
};

int32_t Property(XPWidgetID widget, int property) {
    return static_cast<int32_t>(XPGetWidgetProperty(widget, property, nullptr));
}

void SetProperty(XPWidgetID widget, int property, int64_t value) {
    XPSetWidgetProperty(widget, property, static_cast<intptr_t>(static_cast<int32_t>(value)));
}

ListBoxItemStore *StoreOf(XPWidgetID widget) {
    return reinterpret_cast<ListBoxItemStore *>(XPGetWidgetProperty(widget, ListBoxStore, nullptr));
}

ListBoxState ReadState(XPWidgetID widget) {
    ListBoxState s{};
    s.widget = widget;
    XPGetWidgetGeometry(widget, &s.L, &s.T, &s.R, &s.B);
    s.position = Property(widget, ListBoxScrollPos);
    s.min = Property(widget, ListBoxScrollMin);
    s.max = Property(widget, ListBoxScrollMax);
    s.page = Property(widget, ListBoxPageSize);
    s.selection = Property(widget, ListBoxSelection);
    s.rows = Property(widget, ListBoxVisibleRows);
    s.drag = Property(widget, ListBoxThumbDrag);
    s.store = StoreOf(widget);
    return s;
}

// The descriptor, always terminated: a longer one is cut at the buffer's end.
void ReadDescriptor(XPWidgetID widget, char (&text)[kDescriptorSize]) {
    text[0] = '\0';
    XPGetWidgetDescriptor(widget, text, kDescriptorSize - 1);
    text[kDescriptorSize - 1] = '\0';
}

// The view back at item 0 with the scroll bar's range the item count.
void ScrollToTop(const ListBoxState &s) {
    SetProperty(s.widget, ListBoxScrollPos, s.count());
    SetProperty(s.widget, ListBoxScrollMax, s.count());
}

void FindViewRefs() {
    if (!ModelviewRef) ModelviewRef = XPLMFindDataRef("sim/graphics/view/modelview_matrix");
    if (!ProjectionRef) ProjectionRef = XPLMFindDataRef("sim/graphics/view/projection_matrix");
    if (!ViewportRef) ViewportRef = XPLMFindDataRef("sim/graphics/view/viewport");
}

int Create(const ListBoxState &s) {
    FindViewRefs();
    ListBoxItemStore *store = new (std::nothrow) ListBoxItemStore;
    char text[kDescriptorSize];
    ReadDescriptor(s.widget, text);
    if (store) store->AddItemsFromText(text, s.textWidth());
    XPSetWidgetProperty(s.widget, ListBoxStore, reinterpret_cast<intptr_t>(store));
    SetProperty(s.widget, ListBoxSelection, 0);
    ThumbGrabOffset = 0;
    // A top below the bottom gives no rows rather than a negative count that pages backwards.
    int rows = s.T > s.B ? (s.T - s.B) / RowHeight : 0;
    int32_t count = store ? static_cast<int32_t>(store->Count()) : 0;
    SetProperty(s.widget, ListBoxScrollPos, count);
    SetProperty(s.widget, ListBoxScrollMin, 0);
    SetProperty(s.widget, ListBoxScrollMax, count);
    SetProperty(s.widget, ListBoxPageSize, rows);
    SetProperty(s.widget, ListBoxVisibleRows, rows);
    SetProperty(s.widget, ListBoxThumbDrag, 0);
    return 1;
}

int Destroy(XPWidgetID widget) {
    delete StoreOf(widget);
    XPSetWidgetProperty(widget, ListBoxStore, 0);
    return 1;
}

// True once for a set command property, which is reset before the command runs.
bool TakeCommand(XPWidgetID widget, int property) {
    if (Property(widget, property) == 0) return false;
    SetProperty(widget, property, 0);
    return true;
}

// The list a ListBoxAddItems command points at, appended as its adds one by one would append
// it: a text cut where reading the descriptor cuts it, and one scroll to the top for all.
void AddItemsAtOnce(XPWidgetID widget) {
    const auto *items = reinterpret_cast<const ListBoxItems *>(XPGetWidgetProperty(widget, ListBoxAddItems, nullptr));
    if (!items) return;
    XPSetWidgetProperty(widget, ListBoxAddItems, 0);   // the caller's list is not kept past this call
    if (!items->texts || items->count <= 0) return;    // no adds: nothing changes, the view neither
    ListBoxState s = ReadState(widget);
    if (s.store)
        s.store->AddItems(items->texts, static_cast<std::size_t>(items->count), kDescriptorSize - 1, s.textWidth());
    ScrollToTop(s);
}

int RunCommands(XPWidgetID widget) {
    char text[kDescriptorSize];
    if (TakeCommand(widget, ListBoxAddItem)) {
        ListBoxState s = ReadState(widget);
        ReadDescriptor(widget, text);
        if (s.store) s.store->AddItem(text, s.textWidth());
        ScrollToTop(s);
    }
    if (TakeCommand(widget, ListBoxSetItems)) {
        ListBoxState s = ReadState(widget);
        ReadDescriptor(widget, text);
        if (s.store) {
            s.store->Clear();
            s.store->AddItemsFromText(text, s.textWidth());
        }
        ScrollToTop(s);
    }
    if (TakeCommand(widget, ListBoxClear)) {
        ListBoxState s = ReadState(widget);
        SetProperty(widget, ListBoxSelection, 0);
        if (s.store) s.store->Clear();
        ScrollToTop(s);
    }
    if (TakeCommand(widget, ListBoxInsertItem)) {
        ListBoxState s = ReadState(widget);
        ReadDescriptor(widget, text);
        // The scroll bar stays as it was: its range catches up with the items at the next
        // add, set or clear, and a view left past them draws no rows until then.
        if (s.store) s.store->InsertItem(text, s.textWidth(), s.selection);
    }
    if (TakeCommand(widget, ListBoxDeleteItem)) {
        ListBoxState s = ReadState(widget);
        if (s.store && s.hasSelection()) s.store->DeleteItem(s.selection);
    }
    AddItemsAtOnce(widget);
    return 1;
}

void DrawRow(const ListBoxState &s, int32_t item, int k) {
    const int top = s.T - RowHeight * k, bottom = top - RowHeight;
    const int textRight = s.R - ScrollBarWidth;
    if (item == s.selection) {
        SetUIColorAlpha(0.25f);
        XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
        ApplyUIColor(2, nullptr);
        SetUIColorAlpha(1.0f);
        glBegin(GL_QUADS);
        glVertex2i(s.L, top);
        glVertex2i(textRight, top);
        glVertex2i(textRight, bottom);
        glVertex2i(s.L, bottom);
        glEnd();
    }
    float colour[3];
    ApplyUIColor(10, colour);
    int charWidth = 0, charHeight = 0;
    XPLMGetFontDimensions(xplmFont_Basic, &charWidth, &charHeight, nullptr);
    if (charWidth <= 0) return;   // a font without width has no columns to cut the text to
    char text[kRowTextSize];
    std::size_t columns = static_cast<std::size_t>(s.textWidth() / charWidth);
    const std::string &whole = s.store->ItemAt(static_cast<std::size_t>(item));
    std::size_t length = whole.size() < columns ? whole.size() : columns;
    if (length > sizeof text - 1) length = sizeof text - 1;
    std::memcpy(text, whole.data(), length);
    text[length] = '\0';
    XPLMDrawString(colour, s.L, top - 10, text, nullptr, xplmFont_Basic);
}

// Widget coordinates are not the pixels glScissor takes: in a modern window (native widget
// windows) they are boxels of the global desktop, or of the headset's or the OS window's own
// view, and X-Plane scales them with the user's UI size. A corner goes through the transform
// X-Plane draws the widget with, as its view datarefs give it; where those are missing (an
// X-Plane of legacy windows only) the coordinates are the pixels.
struct ViewTransform {
    float modelview[16], projection[16];   // column-major, as OpenGL keeps them
    int viewport[4];                       // left, bottom, right, top
    bool known;
};

ViewTransform ReadViewTransform() {
    ViewTransform t{};
    t.known = ModelviewRef && ProjectionRef && ViewportRef && XPLMGetDatavf(ModelviewRef, t.modelview, 0, 16) == 16 &&
              XPLMGetDatavf(ProjectionRef, t.projection, 0, 16) == 16 &&
              XPLMGetDatavi(ViewportRef, t.viewport, 0, 4) == 4;
    return t;
}

void Multiply(const float *m, const float (&in)[4], float (&out)[4]) {
    for (int r = 0; r < 4; ++r) out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
}

void ToPixels(const ViewTransform &t, int x, int y, int &px, int &py) {
    px = x;
    py = y;
    if (!t.known) return;
    const float point[4] = {static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f};
    float eye[4], clip[4];
    Multiply(t.modelview, point, eye);
    Multiply(t.projection, eye, clip);
    if (clip[3] == 0.0f) return;
    const double nx = clip[0] / clip[3], ny = clip[1] / clip[3];
    px = static_cast<int>(std::lround(t.viewport[0] + (nx + 1.0) * 0.5 * (t.viewport[2] - t.viewport[0])));
    py = static_cast<int>(std::lround(t.viewport[1] + (ny + 1.0) * 0.5 * (t.viewport[3] - t.viewport[1])));
}

struct SavedScissor {
    GLboolean on;
    GLint box[4];   // x, y, width, height
};

// Clips what the list box draws to its box as its parents expose it, inside any scissor already
// on (the library's own clipping); the scissor as it was is handed back for RestoreScissor.
SavedScissor ClipToExposedBox(const ListBoxState &s) {
    SavedScissor saved{};
    saved.on = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, saved.box);
    int l = s.L, t = s.T, r = s.R, b = s.B;
    XPGetWidgetExposedGeometry(s.widget, &l, &t, &r, &b);
    const ViewTransform view = ReadViewTransform();
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ToPixels(view, l, b, x0, y0);
    ToPixels(view, r, t, x1, y1);
    int left = std::min(x0, x1), bottom = std::min(y0, y1), right = std::max(x0, x1), top = std::max(y0, y1);
    if (saved.on) {
        left = std::max(left, saved.box[0]);
        bottom = std::max(bottom, saved.box[1]);
        right = std::min(right, saved.box[0] + saved.box[2]);
        top = std::min(top, saved.box[1] + saved.box[3]);
    }
    glScissor(left, bottom, std::max(right - left, 0), std::max(top - bottom, 0));
    glEnable(GL_SCISSOR_TEST);
    return saved;
}

void RestoreScissor(const SavedScissor &saved) {
    glScissor(saved.box[0], saved.box[1], saved.box[2], saved.box[3]);
    if (!saved.on) glDisable(GL_SCISSOR_TEST);
}

int DrawClipped(const ListBoxState &s) {
    const bool hasTextArea = s.textWidth() > 0;
    if (hasTextArea) XPDrawWindow(s.L, s.B, s.R - ScrollBarWidth, s.T, xpWindow_ListView);
    XPDrawTrack(s.trackLeft(), s.B, s.R, s.T, s.min, s.max, s.position, xpTrack_ScrollBar, s.drag);
    XPLMSetGraphicsState(0, 1, 0, 0, 1, 0, 0);
    XPLMBindTexture2d(XPLMGetTexture(xplm_Tex_GeneralInterface), 0);
    glColor4f(1, 1, 1, 1);
    XPLMSetGraphicsState(0, 0, 0, 0, 0, 0, 0);
    if (s.rows <= 0 || !hasTextArea || !s.store) return 1;
    const int64_t first = static_cast<int64_t>(s.max) - s.position;
    const int64_t count = s.count();
    if (first < 0 || first >= count) return 1;
    // Only the visible rows are touched, however many items there are.
    for (int k = 0; k < s.rows && first + k < count; ++k) DrawRow(s, static_cast<int32_t>(first + k), k);
    // The widgets drawn next tint their art with the current colour: the highlight's quarter
    // alpha must not reach them, so the list ends on opaque white as it began its rows.
    glColor4f(1, 1, 1, 1);
    return 1;
}

int Draw(const ListBoxState &s) {
    if (s.T <= s.B) return 1;   // upside down: nothing sensible to draw
    const SavedScissor saved = ClipToExposedBox(s);
    DrawClipped(s);
    RestoreScissor(saved);
    return 1;
}

struct Track {
    int vertical, downButton, downPage, thumb, upPage, upButton;
    int a0, a1, p;   // the axis: minimum end, maximum end, the pointer
};

Track MeasureTrack(const ListBoxState &s, int x, int y) {
    Track t{};
    XPGetTrackMetrics(s.trackLeft(), s.B, s.R, s.T, s.min, s.max, s.position, xpTrack_ScrollBar, &t.vertical,
                      &t.downButton, &t.downPage, &t.thumb, &t.upPage, &t.upButton);
    t.a0 = t.vertical ? s.B : s.trackLeft();
    t.a1 = t.vertical ? s.T : s.R;
    t.p = t.vertical ? y : x;
    return t;
}

int64_t Smaller(int64_t a, int64_t b) { return a < b ? a : b; }
int64_t Larger(int64_t a, int64_t b) { return a > b ? a : b; }

// The wheel scrolls a row a click, up (positive clicks) towards item 0, within the scroll bar's
// range; the horizontal wheel is not the list's to take.
int MouseWheel(const ListBoxState &s, const XPMouseState_t &mouse) {
    if (mouse.button != 0) return 0;
    const int64_t position = static_cast<int64_t>(s.position) + mouse.delta;
    SetProperty(s.widget, ListBoxScrollPos, Larger(s.min, Smaller(position, static_cast<int64_t>(s.max))));
    return 1;
}

void PressScrollBar(const ListBoxState &s, int x, int y) {
    Track t = MeasureTrack(s, x, y);
    const int64_t min = Property(s.widget, ListBoxScrollMin), max = Property(s.widget, ListBoxScrollMax);
    const int64_t position = s.position, p = t.p;
    const int64_t thumbStart = t.a0 + t.downButton + t.downPage;
    const int64_t thumbEnd = t.a1 - t.upButton - t.upPage;
    // The first region holding p decides, so a shared boundary goes to the earlier one.
    if (thumbStart + t.thumb <= p && p <= t.a1 - t.upButton)
        SetProperty(s.widget, ListBoxScrollPos, Smaller(position + s.page, max));
    else if (t.a0 + t.downButton <= p && p <= thumbEnd - t.thumb)
        SetProperty(s.widget, ListBoxScrollPos, Larger(position - s.page, min));
    else if (t.a1 - t.upButton <= p && p <= t.a1)
        SetProperty(s.widget, ListBoxScrollPos, Smaller(position + 1, max));
    else if (t.a0 <= p && p <= t.a0 + t.downButton)
        SetProperty(s.widget, ListBoxScrollPos, Larger(position - 1, min));
    else if (thumbStart <= p && p <= thumbEnd) {
        ThumbGrabOffset = static_cast<int32_t>(thumbStart + t.thumb / 2 - p);
        SetProperty(s.widget, ListBoxThumbDrag, 1);
    } else
        SetProperty(s.widget, ListBoxThumbDrag, 0);
}

int MouseDown(const ListBoxState &s, const XPMouseState_t &mouse) {
    if (s.inTextArea(mouse.x, mouse.y) && s.count() > 0) {
        int32_t h = s.store->HitTest(mouse.x - s.L, static_cast<uint32_t>(s.T - mouse.y));
        if (h != -1) {
            int64_t i = static_cast<int64_t>(h) + s.max - s.position;
            if (i >= 0 && i < s.count()) SetProperty(s.widget, ListBoxSelection, i);
        }
    }
    if (s.inScrollBar(mouse.x, mouse.y)) PressScrollBar(s, mouse.x, mouse.y);
    return 1;
}

int MouseDrag(const ListBoxState &s, const XPMouseState_t &mouse) {
    if (!s.inScrollBar(mouse.x, mouse.y)) return 1;
    Track t = MeasureTrack(s, mouse.x, mouse.y);
    const int32_t min = Property(s.widget, ListBoxScrollMin), max = Property(s.widget, ListBoxScrollMax);
    if (s.drag == 0) return 1;
    const int64_t n = static_cast<int64_t>(t.p) + ThumbGrabOffset - (t.a0 + t.downButton + t.thumb / 2);
    const int64_t d = static_cast<int64_t>(t.a1 - t.a0) - 2 * (t.thumb / 2) - t.downButton - t.upButton;
    if (d <= 0) return 1;   // a thumb without travel has no position to follow; it stays put
    float fraction = static_cast<float>(n) / static_cast<float>(d) * static_cast<float>(max);
    int64_t v = static_cast<int64_t>(RoundHalfUp(static_cast<double>(fraction)));
    if (v < min) v = min;
    if (v > max) v = max;
    SetProperty(s.widget, ListBoxScrollPos, v);
    return 1;
}

int MouseUp(const ListBoxState &s, const XPMouseState_t &mouse) {
    if (s.inScrollBar(mouse.x, mouse.y)) SetProperty(s.widget, ListBoxThumbDrag, 0);
    if (s.inTextArea(mouse.x, mouse.y) && s.count() > 0) {
        // A selection past the items (after deleting the last one, or set by a user) is none.
        const bool picked = s.hasSelection();
        XPSetWidgetDescriptor(s.widget, picked ? s.store->ItemAt(static_cast<std::size_t>(s.selection)).c_str() : "");
        XPSendMessageToWidget(s.widget, ListBoxSelectionNotice, xpMode_UpChain, reinterpret_cast<intptr_t>(s.widget),
                              picked ? s.selection : -1);
    }
    return 1;
}

}  // namespace

XPWidgetID CreateListBox(int left, int top, int right, int bottom, int visible, const char *descriptor,
                         XPWidgetID container) {
    return XPCreateCustomWidget(left, top, right, bottom, visible, descriptor, 0, container, ListBoxProc);
}

int ListBoxProc(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1, intptr_t inParam2) noexcept {
    if (XPUSelectIfNeeded(inMessage, inWidget, inParam1, inParam2, 1)) return 1;
    switch (inMessage) {
    case xpMsg_Destroy: return Destroy(inWidget);
    // Every property the list box sets comes back as one of these: they read only what they need.
    case xpMsg_DescriptorChanged: return 1;
    case xpMsg_PropertyChanged: return RunCommands(inWidget);
    case xpMsg_Create:
    case xpMsg_Draw:
    case xpMsg_MouseDown:
    case xpMsg_MouseDrag:
    case xpMsg_MouseUp:
    case xpMsg_MouseWheel: break;
    default: return 0;
    }
    const ListBoxState s = ReadState(inWidget);
    const auto *mouse = reinterpret_cast<const XPMouseState_t *>(inParam1);
    switch (inMessage) {
    case xpMsg_Create: return Create(s);
    case xpMsg_Draw: return Draw(s);
    case xpMsg_MouseDown: return mouse ? MouseDown(s, *mouse) : 1;
    case xpMsg_MouseDrag: return mouse ? MouseDrag(s, *mouse) : 1;
    case xpMsg_MouseWheel: return mouse ? MouseWheel(s, *mouse) : 0;
    default: return mouse ? MouseUp(s, *mouse) : 1;
    }
}
