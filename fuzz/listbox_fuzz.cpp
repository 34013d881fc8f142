// Fuzzes the list box with command sequences (add, set, clear, insert, delete with arbitrary
// texts, ';' runs and long strings; whole lists at once), selections and scroll positions a
// user sets, and mouse down / drag / up at arbitrary points, on list boxes of every shape,
// upside down included.
// A small stand-in for the widget library delivers the property and descriptor messages from
// inside the calls that set them, as X-Plane does, and checks what the list box hands out: the
// rows it draws are cut to its columns, a notice names an item (or -1) with that item's text,
// an insert or delete leaves the scroll bar as it was, a thumb drag leaves the position inside
// the scroll bar's range, and a drawn list leaves the GL colour opaque white for what follows.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "listbox/ListBox.h"
#include "listbox/ListBoxItemStore.h"
#include "platform/OpenGl.h"

namespace {

struct Widget {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string descriptor;
    std::map<int, intptr_t> properties;
    XPWidgetFunc_t callback = nullptr;
};

Widget Box;
int CharWidth = 6;
bool ColourDataRefs = true;
int Columns = 0;   // what a drawn row may hold, worked out before each draw
float ColourStore[3] = {0.1f, 0.2f, 0.3f};
float LightLevel = 1.0f;
float GlColour[4] = {1, 1, 1, 1};   // the last glColor the list box set

void Check(bool condition) {
    if (!condition) std::abort();
}

intptr_t Property(int property) {
    auto it = Box.properties.find(property);
    return it == Box.properties.end() ? 0 : it->second;
}

ListBoxItemStore *Store() { return reinterpret_cast<ListBoxItemStore *>(Property(ListBoxStore)); }
long Count() { return Store() ? static_cast<long>(Store()->Count()) : 0; }

}  // namespace

// --- the widget library, as much of it as a list box uses --------------------------------------

XPWidgetID XPCreateCustomWidget(int inLeft, int inTop, int inRight, int inBottom, int, const char *inDescriptor, int,
                                XPWidgetID, XPWidgetFunc_t inCallback) {
    Box = Widget{};
    Box.left = inLeft, Box.top = inTop, Box.right = inRight, Box.bottom = inBottom;
    Box.descriptor = inDescriptor ? inDescriptor : "";
    Box.callback = inCallback;
    inCallback(xpMsg_Create, &Box, 0, 0);
    return &Box;
}

void XPGetWidgetGeometry(XPWidgetID, int *outLeft, int *outTop, int *outRight, int *outBottom) {
    if (outLeft) *outLeft = Box.left;
    if (outTop) *outTop = Box.top;
    if (outRight) *outRight = Box.right;
    if (outBottom) *outBottom = Box.bottom;
}

intptr_t XPGetWidgetProperty(XPWidgetID, XPWidgetPropertyID inProperty, int *inExists) {
    auto it = Box.properties.find(inProperty);
    if (inExists) *inExists = it != Box.properties.end();
    return it == Box.properties.end() ? 0 : it->second;
}

void XPSetWidgetProperty(XPWidgetID widget, XPWidgetPropertyID inProperty, intptr_t inValue) {
    Box.properties[inProperty] = inValue;
    Box.callback(xpMsg_PropertyChanged, widget, inProperty, inValue);
}

void XPSetWidgetDescriptor(XPWidgetID widget, const char *inDescriptor) {
    Box.descriptor = inDescriptor ? inDescriptor : "";
    Box.callback(xpMsg_DescriptorChanged, widget, 0, 0);
}

// The strictest reading of the SDK: at most inMaxDescLength bytes, and a terminator only when
// there is room for it within them, so the caller must end the text itself.
int XPGetWidgetDescriptor(XPWidgetID, char *outDescriptor, int inMaxDescLength) {
    const int length = static_cast<int>(Box.descriptor.size());
    if (outDescriptor && inMaxDescLength > 0) {
        const int n = length < inMaxDescLength ? length : inMaxDescLength;
        std::memcpy(outDescriptor, Box.descriptor.data(), static_cast<size_t>(n));
        if (n < inMaxDescLength) outDescriptor[n] = '\0';
    }
    return length;
}

int XPSendMessageToWidget(XPWidgetID inWidget, XPWidgetMessage inMessage, XPDispatchMode, intptr_t inParam1,
                          intptr_t inParam2) {
    Check(inMessage == ListBoxSelectionNotice && inWidget == &Box && inParam1 == reinterpret_cast<intptr_t>(&Box));
    Check(inParam2 == -1 || (inParam2 >= 0 && inParam2 < Count()));
    Check(Box.descriptor == (inParam2 < 0 ? std::string() : Store()->ItemAt(static_cast<size_t>(inParam2))));
    return Box.callback(inMessage, inWidget, inParam1, inParam2) ? 1 : 0;
}

int XPUSelectIfNeeded(XPWidgetMessage, XPWidgetID, intptr_t, intptr_t, int) { return 0; }
void XPDrawWindow(int, int, int, int, XPWindowStyle) {}
void XPDrawTrack(int, int, int, int, int, int, int, XPTrackStyle, int) {}

// X-Plane's scroll bar: buttons of 14 and 13 pixels, a 16-pixel thumb, the rest page areas.
void XPGetTrackMetrics(int inX1, int inY1, int inX2, int inY2, int inMin, int inMax, int inValue, XPTrackStyle,
                       int *outIsVertical, int *outDownBtnSize, int *outDownPageSize, int *outThumbSize,
                       int *outUpPageSize, int *outUpBtnSize) {
    const long long width = static_cast<long long>(inX2) - inX1, height = static_cast<long long>(inY2) - inY1;
    const long long usable = (width > height ? width : height) - 14 - 16 - 13;
    const long long range = static_cast<long long>(inMax) - inMin;
    long long downPage = 0;
    if (range != 0) {
        double page = static_cast<double>(static_cast<long long>(inValue) - inMin) * usable / range;
        if (page > 1e9) page = 1e9;
        if (page < -1e9) page = -1e9;
        downPage = static_cast<long long>(page + (page < 0 ? -0.5 : 0.5));
    }
    *outIsVertical = height > width;
    *outDownBtnSize = 14;
    *outDownPageSize = static_cast<int>(downPage);
    *outThumbSize = 16;
    *outUpPageSize = static_cast<int>(usable - downPage);
    *outUpBtnSize = 13;
}

// --- drawing and datarefs --------------------------------------------------------------------

void XPLMSetGraphicsState(int, int, int, int, int, int, int) {}
void XPLMBindTexture2d(int, int) {}
int XPLMGetTexture(XPLMTextureID) { return 1; }
void XPLMGetFontDimensions(XPLMFontID, int *outCharWidth, int *outCharHeight, int *outDigitsOnly) {
    if (outCharWidth) *outCharWidth = CharWidth;
    if (outCharHeight) *outCharHeight = 10;
    if (outDigitsOnly) *outDigitsOnly = 0;
}
void XPLMDrawString(float *inColorRGB, int, int, const char *inChar, int *, XPLMFontID) {
    Check(inColorRGB != nullptr);
    Check(static_cast<long>(std::strlen(inChar)) <= Columns);   // measured, so an unended row trips ASan
}

XPLMDataRef XPLMFindDataRef(const char *inDataRefName) {
    Check(inDataRefName && std::strlen(inDataRefName) < 64);
    if (std::strstr(inDataRefName, "light_level")) return &LightLevel;
    if (std::strncmp(inDataRefName, "sim/graphics/view/", 18) == 0) return nullptr;   // legacy windows: pixels
    return ColourDataRefs ? ColourStore : nullptr;
}
float XPLMGetDataf(XPLMDataRef inDataRef) { return *static_cast<float *>(inDataRef); }
int XPLMGetDatavf(XPLMDataRef inDataRef, float *outValues, int inOffset, int inMax) {
    Check(outValues && inOffset == 0 && inMax == 3);
    std::memcpy(outValues, inDataRef, 3 * sizeof(float));
    return 3;
}

int XPLMGetDatavi(XPLMDataRef, int *, int, int) { return 0; }
void XPGetWidgetExposedGeometry(XPWidgetID, int *, int *, int *, int *) {}

void glBegin(GLenum) {}
GLboolean glIsEnabled(GLenum) { return 0; }
void glGetIntegerv(GLenum, GLint *params) { params[0] = params[1] = params[2] = params[3] = 0; }
void glScissor(GLint, GLint, GLsizei, GLsizei) {}
void glEnable(GLenum) {}
void glDisable(GLenum) {}
void glEnd(void) {}
void glVertex2i(GLint, GLint) {}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    GlColour[0] = r, GlColour[1] = g, GlColour[2] = b, GlColour[3] = a;
}
void glColor4fv(const GLfloat *v) {
    Check(v[3] >= 0.0f && v[3] <= 1.0f);
    glColor4f(v[0], v[1], v[2], v[3]);
}

// --- the fuzzer ----------------------------------------------------------------------------------

namespace {

struct Input {
    const uint8_t *data;
    size_t size;
    uint8_t byte() { return size ? (--size, *data++) : 0; }
    int16_t word() { return static_cast<int16_t>(byte() | (byte() << 8)); }
    // A text from the input: short ones as given, long ones as a repeated piece, ';' runs alike.
    std::string text() {
        const uint8_t length = byte();
        std::string piece;
        for (int i = 0; i < (length & 31) && size; ++i) piece += static_cast<char>(byte() | 1);
        if (length & 0x80) {
            std::string whole;
            while (whole.size() < 5000) whole += piece.empty() ? ";" : piece;
            return whole;
        }
        return piece;
    }
};

void Command(int property, const std::string &text) {
    XPSetWidgetDescriptor(&Box, text.c_str());
    XPSetWidgetProperty(&Box, property, 1);
}

// Up to seven texts in one ListBoxAddItems command: each becomes one item, cut where reading
// the descriptor would cut it, and the view goes back to the top once some were added.
void AddAtOnce(Input &in) {
    std::string texts[7];
    const char *pointers[7];
    const int count = in.byte() % 8;
    for (int i = 0; i < count; ++i) pointers[i] = (texts[i] = in.text()).c_str();
    const long before = Count();
    const intptr_t position = Property(ListBoxScrollPos);
    ListBoxItems items{pointers, count};
    XPSetWidgetProperty(&Box, ListBoxAddItems, reinterpret_cast<intptr_t>(&items));
    Check(Property(ListBoxAddItems) == 0 && Count() == before + count);
    for (int i = 0; i < count; ++i) Check(Store()->ItemAt(static_cast<size_t>(before + i)) == texts[i].substr(0, 4095));
    Check(count == 0 ? Property(ListBoxScrollPos) == position
                     : Property(ListBoxScrollPos) == Count() && Property(ListBoxScrollMax) == Count());
}

void Mouse(XPWidgetMessage message, Input &in) {
    XPMouseState_t mouse{};
    mouse.x = Box.left - 30 + (in.word() % 400);
    mouse.y = Box.bottom - 30 + (in.word() % 400);
    Box.callback(message, &Box, reinterpret_cast<intptr_t>(&mouse), 0);
}

void Draw() {
    Columns = CharWidth > 0 ? (Box.right - Box.left - ScrollBarWidth) / CharWidth : 0;
    if (Columns < 0) Columns = 0;
    Box.callback(xpMsg_Draw, &Box, 0, 0);
    Check(GlColour[0] == 1 && GlColour[1] == 1 && GlColour[2] == 1 && GlColour[3] == 1);
}

// The scroll bar's properties, to see that an insert or delete leaves them alone.
struct ScrollBar {
    intptr_t min, max, position;
    bool operator==(const ScrollBar &o) const { return min == o.min && max == o.max && position == o.position; }
};
ScrollBar ScrollBarNow() {
    return {Property(ListBoxScrollMin), Property(ListBoxScrollMax), Property(ListBoxScrollPos)};
}

// A drag that moved the thumb leaves the position inside the range.
void DragThumb(Input &in) {
    const intptr_t before = Property(ListBoxScrollPos);
    Mouse(xpMsg_MouseDrag, in);
    const intptr_t after = Property(ListBoxScrollPos);
    if (after != before) Check(Property(ListBoxScrollMin) <= after && after <= Property(ListBoxScrollMax));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Input in{data, size};
    const int left = 100, top = 400;
    const int width = in.byte(), height = in.byte() - 60;   // narrow and upside-down boxes too
    CharWidth = in.byte() % 9;                              // 0: a font without width
    ColourDataRefs = (in.byte() & 1) != 0;
    const std::string initial = in.text();
    XPWidgetID box = CreateListBox(left, top, left + width, top - height, 1, initial.c_str(), nullptr);
    Check(box == &Box && Store() != nullptr);
    while (in.size) {
        switch (in.byte() % 12) {
        case 0: Command(ListBoxAddItem, in.text()); break;
        case 1: Command(ListBoxSetItems, in.text()); break;
        case 2: Command(ListBoxClear, ""); break;
        case 3: {
            XPSetWidgetProperty(box, ListBoxSelection, in.word() % 64);
            const ScrollBar before = ScrollBarNow();
            Command(ListBoxInsertItem, in.text());
            Check(ScrollBarNow() == before);
            break;
        }
        case 4: {
            XPSetWidgetProperty(box, ListBoxSelection, in.word() % 64);
            const ScrollBar before = ScrollBarNow();
            Command(ListBoxDeleteItem, "");
            Check(ScrollBarNow() == before);
            break;
        }
        case 5: XPSetWidgetProperty(box, ListBoxSelection, in.word()); break;
        case 6: XPSetWidgetProperty(box, ListBoxScrollPos, in.word()); break;
        case 7: Mouse(xpMsg_MouseDown, in); break;
        case 8: DragThumb(in); break;
        case 9: Mouse(xpMsg_MouseUp, in); break;
        case 10: AddAtOnce(in); break;
        default: Draw(); break;
        }
        Check(Property(ListBoxAddItem) == 0 && Property(ListBoxSetItems) == 0 && Property(ListBoxClear) == 0 &&
              Property(ListBoxInsertItem) == 0 && Property(ListBoxDeleteItem) == 0);
    }
    Draw();
    Box.callback(xpMsg_Destroy, box, 0, 0);   // releases the store: LeakSanitizer sees it otherwise
    Check(Store() == nullptr);
    return 0;
}
