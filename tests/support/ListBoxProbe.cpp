// A plug-in that only holds list boxes, built from the recorder's own list box sources, so the
// tests can work the widget in shapes the save-file dialog never makes: two in one window, one
// narrower than its scroll bar, one too short for its thumb to travel, one upside down. Each
// notice a list box sends up the chain is written into the window's caption line.
#include <cstring>

#include "listbox/ListBox.h"
#include "text/BoundedText.h"

namespace {

XPWidgetID ProbeWindow = nullptr;
XPWidgetID NoticeCaption = nullptr;
XPWidgetID Boxes[5];
const char *const BoxNames[5] = {"A", "B", "narrow", "short", "upside"};

int ProbeWindowHandler(XPWidgetMessage inMessage, XPWidgetID, intptr_t inParam1, intptr_t inParam2) noexcept {
    if (inMessage != ListBoxSelectionNotice) return 0;
    const char *name = "?";
    for (int i = 0; i < 5; ++i)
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
    return 1;
}

PLUGIN_API void XPluginStop(void) noexcept {}

PLUGIN_API int XPluginEnable(void) noexcept {
    ProbeWindow = XPCreateWidget(40, 720, 760, 440, 1, "List Box Probe", 1, nullptr, xpWidgetClass_MainWindow);
    Boxes[0] = CreateListBox(60, 700, 280, 500, 1, "", ProbeWindow);
    Boxes[1] = CreateListBox(300, 700, 520, 600, 1, "b0;b1;b2", ProbeWindow);
    Boxes[2] = CreateListBox(540, 700, 555, 500, 1, "n0;n1", ProbeWindow);
    Boxes[3] = CreateListBox(570, 700, 600, 657, 1, "s0;s1;s2", ProbeWindow);
    Boxes[4] = CreateListBox(620, 500, 700, 700, 1, "u0;u1", ProbeWindow);
    NoticeCaption = XPCreateWidget(60, 480, 700, 460, 1, "", 0, ProbeWindow, xpWidgetClass_Caption);
    XPAddWidgetCallback(ProbeWindow, ProbeWindowHandler);
    return 1;
}

PLUGIN_API void XPluginDisable(void) noexcept {
    if (ProbeWindow) XPDestroyWidget(ProbeWindow, 1);
    ProbeWindow = nullptr;
}

PLUGIN_API void XPluginReceiveMessage(XPLMPluginID, int, void *) noexcept {}
