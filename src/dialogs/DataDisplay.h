// The data display window: 25 labelled rows, the values of the last kept sample and four
// header fields, refreshed after every kept sample; while the window is hidden the refresh
// waits until it is shown, so it always opens on the latest sample.
// A value whose "%f" text would not fit its 80-byte field is shown in exponent form instead.
// The window is handed the sample and the header it shows; it reads nothing of the recorder's.
#pragma once

#include "files/RecordingFormat.h"
#include "platform/XPlaneSdk.h"

constexpr int kDataDisplayRows = 25;

extern XPWidgetID DataDisplayWindow;
extern XPWidgetID DataDisplaySubWindow;
extern XPWidgetID DataDisplayLabelCaptions[kDataDisplayRows];
extern XPWidgetID DataDisplayValueFields[kDataDisplayRows];
extern const char DataDisplayLabels[kDataDisplayRows][255];

void CreateDataDisplayWindow(int x, int y, int width, int height);
// The rows now show this sample and this header (formatted when the window is next shown,
// if it is hidden); both are copied.
void FillDataDisplay(const ZPR_DataPoint &sample, const ZPR_ZephraneConfig &header);
// Whether the window is shown is the window's own: Display Data toggles it, the main window's
// close box and Quit hide it, destroying the window forgets it.
bool DataDisplayShown();
void ShowDataDisplay();
void HideDataDisplay();
int DataDisplayHandler(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1, intptr_t inParam2) noexcept;
void DestroyDataDisplayWindow();
