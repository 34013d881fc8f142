// Creating a data file. Until the save-file dialog with its list of recordings arrives,
// Create File opens the next free "Recording_NNN.zrf" in the data directory directly and
// reports it in the main window exactly as the dialog's OK will.
#pragma once

#include <cstdint>

#include "platform/XPlaneSdk.h"

extern XPWidgetID SaveFileDialog;
extern int32_t SaveFileDialogCloseRequest;

void ShowSaveFileDialog();
void DestroySaveFileDialog();
