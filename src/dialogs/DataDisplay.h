// The data display window: 25 labelled rows, the values of the last kept sample and four
// header fields, refreshed after every kept sample; while the window is hidden the refresh
// waits until it is shown, so it always opens on the latest sample.
// A value whose "%f" text would not fit its 80-byte field is shown in exponent form instead.
#pragma once

#include "platform/XPlaneSdk.h"

constexpr int kDataDisplayRows = 25;

extern XPWidgetID DataDisplayWindow;
extern XPWidgetID DataDisplaySubWindow;
extern XPWidgetID DataDisplayLabelCaptions[kDataDisplayRows];
extern XPWidgetID DataDisplayValueFields[kDataDisplayRows];
extern const char DataDisplayLabels[kDataDisplayRows][255];

void CreateDataDisplayWindow(int x, int y, int width, int height);
void FillDataDisplay();
void RefreshDataDisplayIfStale();   // the window has just been shown
int DataDisplayHandler(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1, intptr_t inParam2) noexcept;
void DestroyDataDisplayWindow();
