// The save-file dialog: lists the recordings of the data directory in a list box, takes a
// name typed or picked, and creates that file (OK), deletes it (Delete File) or does nothing
// (Cancel). Like the message dialog it never destroys itself: OK and Cancel set a close
// request that the next flight-loop call serves. Names are file names in the data directory,
// never paths.
//
// The dialog is handed what it needs of the window that opens it (SaveFileOpener) and reads
// nothing of that window's own: its file, its run and its widgets stay the opener's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/XPlaneSdk.h"

extern XPWidgetID SaveFileDialog;
extern XPWidgetID SaveFileListBox;
extern XPWidgetID FileNameField;
extern XPWidgetID SaveFileOkButton;
extern XPWidgetID SaveFileCancelButton;
extern XPWidgetID DeleteFileButton;
extern int32_t SaveFileDialogCloseRequest;   // a CloseRequest

// Every member is given; each is called with a completed file name without folder and its full
// path in the data folder.
struct SaveFileOpener {
    // OK: the file becomes the one the next Stop writes, and the log names it. false, with the
    // reason worded as a message's second line in `why`, when it cannot; the opener then
    // changes nothing.
    bool (*openDataFile)(const char *path, const char *fileName, char *why, std::size_t whySize);
    // Delete File: the file is the one now open for a run, so it is not removed.
    bool (*isOpenDataFile)(const char *path);
    // Delete File removed the file.
    void (*dataFileDeleted)(const char *fileName);
};

void ShowSaveFileDialog(const SaveFileOpener &opener);
void CreateSaveFileDialog(const char *title, int fieldEnabled, int left, int top, int width, int height,
                          const char *extension);
int SaveFileDialogHandler(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1,
                          intptr_t inParam2) noexcept;
int FileNameFieldHandler(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1,
                         intptr_t inParam2) noexcept;
// Appends the directory's names whose rest from the first '.' is exactly the extension.
void ListDataFiles(const char *directory, const char *extension);
void DestroySaveFileDialog();
