// The main control window: Create File, Record, Stop, Display Data, Batch Change Aircraft
// Names, the sample counter and the current file name. Its buttons follow the recording run:
// no file, file open, recording, after a batch run.
#pragma once

#include "platform/XPlaneSdk.h"

extern XPWidgetID MainWindow;
extern XPWidgetID MainSubWindow;
extern XPWidgetID CreateFileButton;
extern XPWidgetID DataPointCaption;
extern XPWidgetID DataPointField;
extern XPWidgetID RecordButton;
extern XPWidgetID StopButton;
extern XPWidgetID DisplayDataButton;
extern XPWidgetID BatchChangeButton;
extern XPWidgetID FileNameCaption;

void CreateMainWindow(int x, int y, int width, int height);
int MainWindowHandler(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1, intptr_t inParam2) noexcept;
void DestroyMainWindow();
