#include "dialogs/SaveFileDialog.h"

#include <cstdio>
#include <cstring>

#include "dialogs/MessageBox.h"
#include "files/DataDirectory.h"
#include "files/OwnFiles.h"
#include "files/SafeFileName.h"
#include "listbox/ListBox.h"
#include "recording/DataFile.h"
#include "recording/MainWindow.h"
#include "recording/RecordingRun.h"
#include "settings/Log.h"
#include "text/BoundedText.h"
#include "widgets/WidgetHelpers.h"

XPWidgetID SaveFileDialog = nullptr;
XPWidgetID SaveFileListBox = nullptr;
XPWidgetID FileNameField = nullptr;
XPWidgetID SaveFileOkButton = nullptr;
XPWidgetID SaveFileCancelButton = nullptr;
XPWidgetID DeleteFileButton = nullptr;
int32_t SaveFileDialogCloseRequest = 0;

namespace {

constexpr char kExtension[] = ".zrf";
constexpr int kTextLimit = 255;                // every text read back from a widget
constexpr int kListingBufferSize = 128000;     // one page of the directory's names
constexpr int kListingLimit = 20000;           // recordings the list holds at most
constexpr std::size_t kCompletedSize = kTextLimit + 1 + 4;   // a whole field plus ".zrf"

using FieldText = char[kTextLimit + 1];

void ReadText(XPWidgetID widget, FieldText &text) {
    text[0] = '\0';
    XPGetWidgetDescriptor(widget, text, kTextLimit);
    text[kTextLimit] = '\0';
}

// OK and Delete File are usable exactly when the field names something.
void EnableForName(const char *text) {
    const int named = text[0] != '\0' ? 1 : 0;
    SetWidgetEnabled(SaveFileOkButton, named);
    SetWidgetEnabled(DeleteFileButton, named);
}

void LogNamed(const char *format, const char *name) {
    char entry[512];
    FormatText(entry, sizeof entry, format, name);
    LogToFile(entry, 2);
}

// The full path a typed name stands for, or why it is refused: it must be a plain file name,
// and the completed name and the path must fit their buffers whole.
const char *DataFilePath(const char *typed, char (&completed)[kCompletedSize], char (&path)[512]) {
    if (const char *reason = UnsafeFileNameReason(typed)) return reason;
    CopyText(completed, sizeof completed, typed);
    if (!CompleteDataFileName(completed, sizeof completed) || std::strlen(completed) > kLongestFileName)
        return kFileNameTooLong;
    if (!ComposeDataPath(path, sizeof path, completed))
        return DataDirectory[0] == '\0' ? "The X-Plane folder's path is too long." : kFileNameTooLong;
    return nullptr;
}

// The field's name as a data file for OK and Delete File alike: false, after the message under
// `refusal`, when the field is empty or the name is refused.
bool TypedDataFile(const char *refusal, const char *whenEmpty, FieldText &typed, char (&completed)[kCompletedSize],
                   char (&path)[512]) {
    ReadText(FileNameField, typed);
    const char *reason = typed[0] == '\0' ? whenEmpty : DataFilePath(typed, completed, path);
    if (!reason) return true;
    ShowMessageBox(kErrorTitle, refusal, reason);
    return false;
}

int PressOk() {
    SaveFileDialogCloseRequest = 2;   // first: the dialog goes at the next flight loop whatever follows
    FieldText typed;
    char completed[kCompletedSize], path[512];
    if (!TypedDataFile("Unable to create Data File.", "Please Type In A File Name", typed, completed, path)) return 1;
    if (!OpenDataFile(path)) {
        ShowMessageBox(kErrorTitle, "Unable to create Data File.", "Check that Zephrane directory exists");
        return 1;
    }
    ShowOpenedDataFile(completed);
    LogToFile("Recorded data will be written to :-", 2);
    LogToFile(path, 2);
    return 1;
}

int PressDelete() {
    FieldText typed;
    char completed[kCompletedSize], path[512];
    if (!TypedDataFile("Unable to delete Data File.", "Please select a File Name", typed, completed, path)) return 1;
    // The file now open for recording is never removed under the run.
    if (std::strcmp(path, DataFileName) == 0 || std::remove(path) != 0) {
        LogNamed("Problem deleting :- %s", typed);
        ShowMessageBox(kErrorTitle, "Unable to delete Data File.", "File may be in use.");
        return 1;
    }
    XPSetWidgetDescriptor(FileNameField, "");
    FieldText caption;
    ReadText(FileNameCaption, caption);
    EnableForName("");
    if (std::strcmp(caption, typed) == 0) XPSetWidgetDescriptor(FileNameCaption, "");
    LogNamed("%s deleted", typed);
    XPSetWidgetProperty(SaveFileListBox, ListBoxClear, 1);
    ListDataFiles(DataDirectory, kExtension);
    return 1;
}

int PickFromList() {
    FieldText picked;
    ReadText(SaveFileListBox, picked);
    XPSetWidgetDescriptor(FileNameField, picked);
    EnableForName(picked);
    LogToFile("Listbox Selection :-", 2);
    LogToFile(picked, 2);
    return 1;
}

// The rest of the name from its first '.' must be the extension, byte for byte, and the name
// none of the recorder's own.
bool Listed(const char *name, const char *extension) {
    const char *dot = std::strchr(name, '.');
    return dot && std::strcmp(dot, extension) == 0 && !IsOwnFileName(name);
}

}  // namespace

void ShowSaveFileDialog() {
    DestroyWidgetTree(SaveFileDialog);
    // A request the flight loop has not served yet belongs to the old dialog, not this one.
    SaveFileDialogCloseRequest = 0;
    CreateSaveFileDialog("Save Zephrane File", 1, 650, 600, 240, 300, kExtension);
    FieldText name;
    ReadText(FileNameField, name);
    EnableForName(name);
}

void CreateSaveFileDialog(const char *title, int fieldEnabled, int left, int top, int width, int height,
                          const char *extension) {
    const int right = left + width, bottom = top - height;
    SaveFileDialog = XPCreateWidget(left, top, right, bottom, 1, title, 1, nullptr, xpWidgetClass_MainWindow);
    SaveFileListBox = CreateListBox(left + 10, top - 30, right - 10, bottom + 70, 1, "", SaveFileDialog);
    FileNameField = XPCreateWidget(left + 10, bottom + 62, left + 210, bottom + 40, 1, "", 0, SaveFileDialog,
                                   xpWidgetClass_TextField);
    XPSetWidgetProperty(FileNameField, xpProperty_TextFieldType, xpTextEntryField);
    XPSetWidgetProperty(FileNameField, xpProperty_Enabled, fieldEnabled);
    SaveFileOkButton = XPCreateWidget(left + 10, bottom + 32, left + 60, bottom + 10, 1, " OK", 0, SaveFileDialog,
                                      xpWidgetClass_Button);
    XPSetWidgetProperty(SaveFileOkButton, xpProperty_ButtonType, xpPushButton);
    SaveFileCancelButton = XPCreateWidget(left + 70, bottom + 32, left + 120, bottom + 10, 1, " Cancel", 0,
                                          SaveFileDialog, xpWidgetClass_Button);
    XPSetWidgetProperty(SaveFileCancelButton, xpProperty_ButtonType, xpPushButton);
    DeleteFileButton = XPCreateWidget(left + 130, bottom + 32, left + 210, bottom + 10, 1, " Delete File", 0,
                                      SaveFileDialog, xpWidgetClass_Button);
    XPSetWidgetProperty(DeleteFileButton, xpProperty_ButtonType, xpPushButton);
    XPAddWidgetCallback(SaveFileDialog, SaveFileDialogHandler);
    XPAddWidgetCallback(FileNameField, FileNameFieldHandler);
    ListDataFiles(DataDirectory, extension);
}

int SaveFileDialogHandler(XPWidgetMessage inMessage, XPWidgetID, intptr_t inParam1, intptr_t) noexcept {
    if (inMessage == ListBoxSelectionNotice) return PickFromList();
    if (inMessage != xpMsg_PushButtonPressed) return 0;
    XPWidgetID pressed = reinterpret_cast<XPWidgetID>(inParam1);
    if (pressed == SaveFileOkButton) return PressOk();
    if (pressed == SaveFileCancelButton) {
        SaveFileDialogCloseRequest = 1;
        return 1;
    }
    if (pressed == DeleteFileButton) return PressDelete();
    return 0;
}

int FileNameFieldHandler(XPWidgetMessage inMessage, XPWidgetID, intptr_t inParam1, intptr_t) noexcept {
    if (inMessage != xpMsg_KeyPress || !inParam1) return 0;
    const auto *key = reinterpret_cast<const XPKeyState_t *>(inParam1);
    if ((key->flags & xplm_UpFlag) == 0) return 0;   // the field's own editing takes key-downs
    FieldText name;
    ReadText(FileNameField, name);
    EnableForName(name);
    return 1;
}

void ListDataFiles(const char *directory, const char *extension) {
    // The SDK wants the folder without its trailing separator.
    char folder[512];
    CopyText(folder, sizeof folder, directory);
    std::size_t length = std::strlen(folder);
    if (length > 1 && (folder[length - 1] == '/' || folder[length - 1] == '\\' || folder[length - 1] == ':'))
        folder[length - 1] = '\0';
    static char names[kListingBufferSize];
    static char *index[kListingLimit];
    LogToFile("Contents of Zephrane directory :-", 1);
    if (folder[0] == '\0') return;   // no data directory: an empty path would list somewhere else
    // Page through the folder, so a folder whose names exceed one buffer is still listed whole,
    // up to the list's limit.
    int listed = 0, first = 0, total = 0;
    do {
        int returned = 0;
        XPLMGetDirectoryContents(folder, first, names, kListingBufferSize, index, kListingLimit, &total, &returned);
        if (returned <= 0) break;
        for (int i = 0; i < returned && listed < kListingLimit; ++i) {
            if (!index[i] || !Listed(index[i], extension)) continue;
            if (listed++ == 0) XPSetWidgetDescriptor(FileNameField, index[i]);
            AddListItem(index[i]);
            LogToFile(index[i], 1);
        }
        first += returned;
    } while (first < total && listed < kListingLimit);
}

void AddListItem(const char *text) {
    char item[4096];
    CopyText(item, sizeof item, text);
    XPSetWidgetDescriptor(SaveFileListBox, item);
    XPSetWidgetProperty(SaveFileListBox, ListBoxAddItem, 1);
}

void DestroySaveFileDialog() {
    DestroyWidgetTree(SaveFileDialog);
    SaveFileDialogCloseRequest = 0;
}
