#include "dialogs/DataDisplay.h"

#include "text/BoundedText.h"
#include "widgets/WidgetHelpers.h"
#include "widgets/WindowPlacement.h"

XPWidgetID DataDisplayWindow = nullptr;
XPWidgetID DataDisplaySubWindow = nullptr;
XPWidgetID DataDisplayLabelCaptions[kDataDisplayRows];
XPWidgetID DataDisplayValueFields[kDataDisplayRows];
const char DataDisplayLabels[kDataDisplayRows][255] = {
    "Latitude",      "Longitude",      "Altitude",      "Local x",     "Local y",
    "Local z",       "Pitch",          "Roll",          "Heading",     "Landing Gear",
    "Flaps",         "Speedbrake",     "Elevator",      "Aileron",     "Rudder",
    "Taxi Lights",   "Landing Lights", "Beacon Lights", "Nav Lights",  "Strobe Lights",
    "Elapsed Time",  "File Version",   "File Type",     "Frame Offset", "Recorded FPS",
};

namespace {

constexpr std::size_t kValueText = 80;

bool DataDisplayVisible = false;

// A hidden window's rows are formatted when it is shown again: nobody can see them before,
// and the per-sample path stays free of 25 formatted texts while the window is closed.
bool DataDisplayStale = false;

// The last kept sample. CurrentSample's position fields are overwritten by every read, kept
// or skipped, so a window shown after skipped samples must not format from it.
ZPR_DataPoint DisplayedSample;
ZPR_ZephraneConfig DisplayedHeader;

void FormatReal(char *text, double value) {
    if (!FormatText(text, kValueText, "%f", value)) FormatText(text, kValueText, "%e", value);
}

void FormatRow(int row, char *text) {
    const ZPR_DataPoint &s = DisplayedSample;
    const ZPR_ZephraneConfig &h = DisplayedHeader;
    const double reals[] = {s.Latitude, s.Longitude, s.Altitude, s.LocalX,         s.LocalY,
                            s.LocalZ,   s.Pitch,     s.Roll,     s.Heading,        s.LandingGear[0],
                            s.Flaps,    s.Speedbrake, s.Elevator, s.Aileron,       s.Rudder};
    const int32_t lights[] = {s.TaxiLights, s.LandingLights, s.BeaconLights, s.NavLights, s.StrobeLights};
    const int32_t header[] = {h.FileVersion, h.FileType, h.FrameOffset};
    if (row < 15) FormatReal(text, reals[row]);
    else if (row < 20) FormatText(text, kValueText, "%d", lights[row - 15]);
    else if (row == 20) FormatReal(text, s.ElapsedTime);
    else if (row < 24) FormatText(text, kValueText, "%d", header[row - 21]);
    else FormatReal(text, h.RecordedFPS);
}

void WriteRows() {
    DataDisplayStale = false;
    for (int row = 0; row < kDataDisplayRows; ++row) {
        char text[kValueText];
        FormatRow(row, text);
        XPSetWidgetDescriptor(DataDisplayValueFields[row], text);
    }
}

}  // namespace

void CreateDataDisplayWindow(int x, int y, int width, int height) {
    DataDisplayWindow = XPCreateWidget(x, y, x + width, y - height, 1, "ZephraneRecorder Data", 1, nullptr,
                                       xpWidgetClass_MainWindow);
    DataDisplaySubWindow = XPCreateWidget(x + 10, y - 30, x + width - 10, y - height + 10, 1, "", 0,
                                          DataDisplayWindow, xpWidgetClass_SubWindow);
    XPSetWidgetProperty(DataDisplaySubWindow, xpProperty_SubWindowType, xpSubWindowStyle_SubWindow);
    for (int i = 0; i < kDataDisplayRows; ++i) {
        int top = y - 40 - 15 * i, bottom = top - 22;
        DataDisplayLabelCaptions[i] = XPCreateWidget(x + 20, top, x + 75, bottom, 1, DataDisplayLabels[i], 0,
                                                     DataDisplayWindow, xpWidgetClass_Caption);
        DataDisplayValueFields[i] =
            XPCreateWidget(x + 110, top, x + 190, bottom, 1, "", 0, DataDisplayWindow, xpWidgetClass_TextField);
        XPSetWidgetProperty(DataDisplayValueFields[i], xpProperty_TextFieldType, xpTextEntryField);
    }
    XPAddWidgetCallback(DataDisplayWindow, DataDisplayHandler);
    PlaceNewWindow(DataDisplayWindow);
}

void FillDataDisplay(const ZPR_DataPoint &sample, const ZPR_ZephraneConfig &header) {
    DisplayedSample = sample;
    // The rows show these four; the aircraft path, most of the header, would be copied for nothing.
    DisplayedHeader.FileVersion = header.FileVersion;
    DisplayedHeader.FileType = header.FileType;
    DisplayedHeader.FrameOffset = header.FrameOffset;
    DisplayedHeader.RecordedFPS = header.RecordedFPS;
    if (DataDisplayVisible) WriteRows();
    else DataDisplayStale = true;
}

bool DataDisplayShown() { return DataDisplayVisible; }

void ShowDataDisplay() {
    XPShowWidget(DataDisplayWindow);
    DataDisplayVisible = true;
    if (DataDisplayStale) WriteRows();
}

void HideDataDisplay() {
    XPHideWidget(DataDisplayWindow);
    DataDisplayVisible = false;
}

int DataDisplayHandler(XPWidgetMessage, XPWidgetID, intptr_t, intptr_t) noexcept { return 0; }

void DestroyDataDisplayWindow() {
    DestroyWidgetTree(DataDisplayWindow);
    DataDisplayStale = false;
    DataDisplayVisible = false;
    DataDisplaySubWindow = nullptr;
    for (int i = 0; i < kDataDisplayRows; ++i) DataDisplayLabelCaptions[i] = DataDisplayValueFields[i] = nullptr;
}
