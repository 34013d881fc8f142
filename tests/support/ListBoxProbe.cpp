// A plug-in that only holds list boxes, built from the recorder's own list box sources, so the
// tests can work the widget in shapes the save-file dialog never makes: two in one window, one
// narrower than its scroll bar, one too short for its thumb to travel, one upside down, one
// reaching out below its window. Each notice a list box sends up the chain is written into the
// window's caption line.
//
// Built with ZR_PROBE_NATIVE_WINDOWS, it asks for native widget windows first, so its window is
// one of X-Plane's modern windows, placed on the global desktop where the legacy one is on the
// main window.
#include <cstring>

#include "listbox/ListBox.h"
#include "text/BoundedText.h"

namespace {

XPWidgetID ProbeWindow = nullptr;
XPWidgetID NoticeCaption = nullptr;
constexpr int kBoxes = 6;
XPWidgetID Boxes[kBoxes];
const char *const BoxNames[kBoxes] = {"A", "B", "narrow", "short", "upside", "tall"};
// Where the main window's lower-left corner is in the window's coordinates.
int OriginX = 0, OriginY = 0;

int ProbeWindowHandler(XPWidgetMessage inMessage, XPWidgetID, intptr_t inParam1, intptr_t inParam2) noexcept {
    if (inMessage != ListBoxSelectionNotice) return 0;
    const char *name = "?";
    for (int i = 0; i < kBoxes; ++i)
        if (reinterpret_cast<XPWidgetID>(inParam1) == Boxes[i]) name = BoxNames[i];
    char chosen[256], line[320];
    XPGetWidgetDescriptor(reinterpret_cast<XPWidgetID>(inParam1), chosen, sizeof chosen - 1);
    chosen[sizeof chosen - 1] = '\0';
    FormatText(line, sizeof line, "%s %ld %s", name, static_cast<long>(inParam2), chosen);
    XPSetWidgetDescriptor(NoticeCaption, line);
    return 1;
}

}  // namespace

PLUGIN_API int XPluginStart(char *outName, char *outSig, char *outDesc) noexcept {
    CopyText(outName, 256, "ListBoxProbe");
    CopyText(outSig, 256, "zephrane.tests.listboxprobe");
    CopyText(outDesc, 256, "List boxes for the recorder's tests.");
#if defined(ZR_PROBE_NATIVE_WINDOWS)
    XPLMEnableFeature("XPLM_USE_NATIVE_WIDGET_WINDOWS", 1);
#endif
    return 1;
}

namespace {

XPWidgetID Box(int left, int top, int right, int bottom, const char *items) {
    return CreateListBox(OriginX + left, OriginY + top, OriginX + right, OriginY + bottom, 1, items, ProbeWindow);
}

}  // namespace

PLUGIN_API void XPluginStop(void) noexcept {}

PLUGIN_API int XPluginEnable(void) noexcept {
#if defined(ZR_PROBE_NATIVE_WINDOWS)
    int top = 0, right = 0;
    XPLMGetScreenBoundsGlobal(&OriginX, &top, &right, &OriginY);
#endif
    ProbeWindow = XPCreateWidget(OriginX + 40, OriginY + 720, OriginX + 760, OriginY + 440, 1, "List Box Probe", 1,
                                 nullptr, xpWidgetClass_MainWindow);
    Boxes[0] = Box(60, 700, 280, 500, "");
    Boxes[1] = Box(300, 700, 520, 600, "b0;b1;b2");
    Boxes[2] = Box(540, 700, 555, 500, "n0;n1");
    Boxes[3] = Box(570, 700, 600, 657, "s0;s1;s2");
    Boxes[4] = Box(620, 500, 700, 700, "u0;u1");
    Boxes[5] = Box(300, 590, 520, 380, "t0;t1;t2;t3;t4;t5;t6;t7;t8;t9;t10;t11;t12;t13;t14;t15;t16");
    NoticeCaption = XPCreateWidget(OriginX + 60, OriginY + 480, OriginX + 700, OriginY + 460, 1, "", 0, ProbeWindow,
                                   xpWidgetClass_Caption);
    XPAddWidgetCallback(ProbeWindow, ProbeWindowHandler);
    return 1;
}

PLUGIN_API void XPluginDisable(void) noexcept {
    if (ProbeWindow) XPDestroyWidget(ProbeWindow, 1);
    ProbeWindow = nullptr;
}

PLUGIN_API void XPluginReceiveMessage(XPLMPluginID, int, void *) noexcept {}
