// The main control window: Create File, Record, Stop, Display Data, Batch Change Aircraft
// Names, the sample counter and the current file name. Its buttons follow the recording run:
// no file, file open, recording, after a batch run. Its widgets and what the run shows in
// them are in MainWindowWidgets; here the window is built and its buttons are served.
#pragma once

#include "platform/XPlaneSdk.h"

void CreateMainWindow(int x, int y, int width, int height);
int MainWindowHandler(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1, intptr_t inParam2) noexcept;
void DestroyMainWindow();
