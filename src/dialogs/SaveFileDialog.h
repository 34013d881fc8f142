// The save-file dialog: lists the recordings of the data directory in a list box, takes a
// name typed or picked, and creates that file (OK), deletes it (Delete File) or does nothing
// (Cancel). Like the message dialog it never destroys itself: OK and Cancel set a close
// request that the next flight-loop call serves. Names are file names in the data directory,
// never paths.
#pragma once

#include <cstdint>

#include "platform/XPlaneSdk.h"

extern XPWidgetID SaveFileDialog;
extern XPWidgetID SaveFileListBox;
extern XPWidgetID FileNameField;
extern XPWidgetID SaveFileOkButton;
extern XPWidgetID SaveFileCancelButton;
extern XPWidgetID DeleteFileButton;
extern int32_t SaveFileDialogCloseRequest;   // 0 none, 2 OK, 1 Cancel

void ShowSaveFileDialog();
void CreateSaveFileDialog(const char *title, int fieldEnabled, int left, int top, int width, int height,
                          const char *extension);
int SaveFileDialogHandler(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1,
                          intptr_t inParam2) noexcept;
int FileNameFieldHandler(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1,
                         intptr_t inParam2) noexcept;
// Appends the directory's names whose rest from the first '.' is exactly the extension.
void ListDataFiles(const char *directory, const char *extension);
void AddListItem(const char *text);
void DestroySaveFileDialog();
