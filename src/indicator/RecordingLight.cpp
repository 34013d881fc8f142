#include "indicator/RecordingLight.h"

#include <cstddef>

#include "listbox/ListBox.h"
#include "mainwindow/MainWindowWidgets.h"
#include "platform/NewerCalls.h"
#include "platform/OpenGl.h"
#include "platform/XPlaneSdk.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingState.h"
#include "settings/Settings.h"
#include "text/BoundedText.h"
#include "widgets/WindowPlacement.h"

namespace {

constexpr int kMargin = 10;      // from the screen's right edge
constexpr int kBelowTop = 40;    // below X-Plane's menu bar
constexpr int kLongestLine = 36; // "Recording 99:59:59  250000 samples", and room
const float kLightColour[4] = {0.95f, 0.15f, 0.1f, 1.0f};

WindowCalls Calls = {};   // found at run time, so that the binaries import none of them
XPLMWindowID Light = nullptr;
void (*OpenMainWindow)() = nullptr;
bool Modern = false;        // boxels on the global desktop, a layer and a decoration of its own
bool HeadsetPossible = false;
bool Unavailable = false;   // this X-Plane cannot show the light: not asked again
bool InHeadset = false;
bool Shown = false;
bool Placed = false;        // in the corner below: moved again only when the screen's corner moves
int PlacedTop = 0, PlacedRight = 0;
bool WasRecording = false;
double RunSeconds = 0.0;
int Width = 0, Height = 0, CharHeight = 0;

bool MainWindowShown() { return WindowsCreated == 1 && MainWindow && XPIsWidgetVisible(MainWindow); }

bool Wanted() { return IndicatorEnabled && RecordingActive && !MainWindowShown(); }

void Show(bool on) {
    if (on != Shown) Calls.setVisible(Light, on ? 1 : 0);
    Shown = on;
}

void PlaceInCorner() {
    int top = 0, right = 0;
    if (Modern) Calls.screenBounds(nullptr, &top, &right, nullptr);
    else Calls.screenSize(&right, &top);
    if (Placed && top == PlacedTop && right == PlacedRight) return;
    Placed = true;
    PlacedTop = top;
    PlacedRight = right;
    Calls.setGeometry(Light, right - kMargin - Width, top - kBelowTop, right - kMargin, top - kBelowTop - Height);
}

// In the headset while X-Plane is in VR, back on the screen when it leaves.
void FollowHeadset() {
    const bool vr = HeadsetPossible && PilotInHeadset();
    if (vr == InHeadset) return;
    Calls.setMode(Light, vr ? xplm_WindowVR : xplm_WindowPositionFree, -1);
    InHeadset = vr;
    Placed = false;   // leaving the headset puts a window anywhere: back into the corner
}

// Light text whatever X-Plane's theme: the window titles' colour, white where that is dark.
void TextColour(float *rgb) {
    float c[4] = {0, 0, 0, 0};
    ApplyUIColor(6, c);   // subtitle_text_rgb
    const bool light = 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2] >= 0.6f;
    for (int i = 0; i < 3; ++i) rgb[i] = light ? c[i] : 1.0f;
}

void DescribeRun(char *line, std::size_t size) {
    const long seconds = static_cast<long>(RunSeconds);
    FormatText(line, size, "Recording %ld:%02ld:%02ld  %ld %s", seconds / 3600, seconds / 60 % 60, seconds % 60,
               static_cast<long>(RecordCount), RecordCount == 1 ? "sample" : "samples");
}

// Drawn every frame while shown; a run that ended or a main window shown since hides it at once.
void DrawLight(XPLMWindowID id, void *) noexcept {
    if (!Wanted()) {
        Show(false);
        return;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    Calls.getGeometry(id, &left, &top, &right, &bottom);
    Calls.darkBox(left, top, right, bottom);
    const int middle = (top + bottom) / 2;
    XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
    glColor4fv(kLightColour);
    glBegin(GL_QUADS);
    glVertex2i(left + 8, middle - 5);
    glVertex2i(left + 8, middle + 5);
    glVertex2i(left + 18, middle + 5);
    glVertex2i(left + 18, middle - 5);
    glEnd();
    float colour[3];
    TextColour(colour);
    char line[80];
    DescribeRun(line, sizeof line);
    XPLMDrawString(colour, left + 24, middle - CharHeight / 2 + 2, line, nullptr, xplmFont_Basic);
}

int ClickLight(XPLMWindowID, int, int, XPLMMouseStatus status, void *) noexcept {
    if (status == xplm_MouseDown && OpenMainWindow) OpenMainWindow();
    return 1;
}

void KeyLight(XPLMWindowID, char, XPLMKeyFlags, char, void *, int) noexcept {}
XPLMCursorStatus CursorLight(XPLMWindowID, int, int, void *) noexcept { return xplm_CursorDefault; }
int WheelLight(XPLMWindowID, int, int, int, int, void *) noexcept { return 0; }

bool FoundWindowCalls() {
    Calls = FindWindowCalls();
    return Calls.createWindowEx && Calls.destroyWindow && Calls.getGeometry && Calls.setGeometry && Calls.setVisible &&
           Calls.darkBox;
}

// The first time a run wants it; false where this X-Plane cannot show one.
bool BuildLight() {
    if (!FoundWindowCalls()) return false;
    int xplm = 0;
    XPLMGetVersions(nullptr, &xplm, nullptr);
    Modern = xplm >= 300 && Calls.screenBounds;
    if (!Modern && !Calls.screenSize) return false;
    HeadsetPossible = Modern && xplm >= 301 && Calls.setMode;
    int charWidth = 0;
    XPLMGetFontDimensions(xplmFont_Basic, &charWidth, &CharHeight, nullptr);
    Width = 30 + charWidth * kLongestLine;
    Height = CharHeight + 12;

    XPLMCreateWindow_t params = {};
    // An older X-Plane knows the struct only up to the refcon: a window in main-window pixels.
    params.structSize = Modern ? sizeof params : offsetof(XPLMCreateWindow_t, decorateAsFloatingWindow);
    params.left = 0;
    params.top = Height;
    params.right = Width;
    params.bottom = 0;
    params.visible = 0;
    params.drawWindowFunc = DrawLight;
    params.handleMouseClickFunc = ClickLight;
    params.handleKeyFunc = KeyLight;
    params.handleCursorFunc = CursorLight;
    params.handleMouseWheelFunc = WheelLight;
    params.refcon = nullptr;
    // Self-decorated: no frame of X-Plane's, and the click is the light's (None lets it through).
    params.decorateAsFloatingWindow = xplm_WindowDecorationSelfDecorated;
    params.layer = xplm_WindowLayerFloatingWindows;
    params.handleRightClickFunc = ClickLight;
    Light = Calls.createWindowEx(&params);
    Shown = InHeadset = Placed = false;
    return Light != nullptr;
}

}  // namespace

void SetUpRecordingLight(void (*openMainWindow)()) {
    OpenMainWindow = openMainWindow;
    Light = nullptr;
    Unavailable = false;
    WasRecording = false;
    RunSeconds = 0.0;
}

void RemoveRecordingLight() {
    if (Light) Calls.destroyWindow(Light);
    Light = nullptr;
    OpenMainWindow = nullptr;
}

void KeepRecordingLight(float elapsed) {
    if (RecordingActive) RunSeconds = WasRecording ? RunSeconds + elapsed : 0.0;
    WasRecording = RecordingActive != 0;
    const bool wanted = Wanted();
    if (!Light) {
        if (!wanted || Unavailable) return;
        Unavailable = !BuildLight();
        if (Unavailable) return;
    }
    FollowHeadset();
    if (wanted && !InHeadset) PlaceInCorner();
    Show(wanted);
}
