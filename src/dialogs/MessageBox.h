// The message dialog: a small window with a title, two lines and OK / Cancel, the recorder's
// only way to tell the user about an error or a finished operation. It never destroys itself:
// its buttons set a close request that the next flight-loop call carries out, and a new
// message replaces the one on screen at once.
#pragma once

#include <cstdint>

#include "platform/XPlaneSdk.h"

extern const char kErrorTitle[];         // "Zephrane Recorder Plugin Error"
extern const char kInformationTitle[];   // "Zephrane Recorder Information"

extern XPWidgetID MessageDialog;
extern XPWidgetID MessageDialogOkButton;
extern XPWidgetID MessageDialogCancelButton;
extern int32_t MessageDialogCloseRequest;   // a CloseRequest

void ShowMessageBox(const char *title, const char *line1, const char *line2);
XPWidgetID CreateMessageDialog(const char *title, const char *line1, const char *line2);
int MessageDialogHandler(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1, intptr_t inParam2) noexcept;
void DestroyMessageDialog();

// "No Data File Loaded" / "Please Create a Data File": Record, Stop and the sampler refuse alike.
void ShowNoDataFileMessage();
