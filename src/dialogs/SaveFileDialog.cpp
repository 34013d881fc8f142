#include "dialogs/SaveFileDialog.h"

#include <cstdio>
#include <cstring>

#include "dialogs/MessageBox.h"
#include "files/DataDirectory.h"
#include "files/DataFolderListing.h"
#include "files/OwnFiles.h"
#include "files/RecordingFormat.h"
#include "files/SafeFileName.h"
#include "listbox/ListBox.h"
#include "platform/FileChecks.h"
#include "settings/Log.h"
#include "text/BoundedText.h"
#include "widgets/WidgetHelpers.h"
#include "widgets/WindowPlacement.h"

XPWidgetID SaveFileDialog = nullptr;
XPWidgetID SaveFileListBox = nullptr;
XPWidgetID FileNameField = nullptr;
XPWidgetID SaveFileOkButton = nullptr;
XPWidgetID SaveFileCancelButton = nullptr;
XPWidgetID DeleteFileButton = nullptr;
int32_t SaveFileDialogCloseRequest = kNoCloseRequest;

namespace {

SaveFileOpener Opener{};   // of the dialog on screen

constexpr int kTextLimit = 255;                // every text read back from a widget
constexpr std::size_t kCompletedSize = kTextLimit + sizeof kRecordingExtension;   // a whole field and its completion

using FieldText = char[kTextLimit + 1];

// The widget's text, cut to the limit; returns the whole text's length, so a caller can tell
// a cut text from a whole one.
int ReadText(XPWidgetID widget, FieldText &text) {
    text[0] = '\0';
    const int length = XPGetWidgetDescriptor(widget, text, kTextLimit);
    text[kTextLimit] = '\0';
    return length;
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
    LogToFile(entry, kLogEvent);
}

enum class Use { Create, Delete };

// Why the typed name cannot stand for a data file, or nullptr with its completed name and full
// path filled in: it must be a plain file name, and the completed name and the path must fit
// their buffers whole. A recording already there may be deleted under a name a new one may not
// have (SafeFileName says which).
const char *WhyNotADataFile(Use use, const char *typed, char (&completed)[kCompletedSize], char (&path)[512]) {
    if (const char *reason = UnsafeFileNameReason(typed)) return reason;
    // Completion keeps every typed name off the recorder's own files (each completed name holds
    // ".zrf"), but one typed as it is was meant as one of them: say so rather than make a look-alike.
    if (IsOwnFileName(typed)) return "That name belongs to one of the recorder's own files";
    CopyText(completed, sizeof completed, typed);
    if (!CompleteDataFileName(completed, sizeof completed)) return kFileNameTooLong;
    const char *reserved = use == Use::Create ? ReservedFileNameReason(completed) : UndeletableFileNameReason(completed);
    if (reserved) return reserved;
    if (!ComposeDataPath(path, sizeof path, completed))
        return DataDirectory[0] == '\0' ? "The X-Plane folder's path is too long." : kFileNameTooLong;
    return nullptr;
}

// The field's name as a data file for OK and Delete File alike: false, after the message under
// `refusal`, when the field is empty or the name is refused.
bool TypedDataFile(Use use, const char *refusal, const char *whenEmpty, FieldText &typed,
                   char (&completed)[kCompletedSize], char (&path)[512]) {
    // A longer name than the field is read with would be cut to another, possibly existing, name.
    const bool whole = ReadText(FileNameField, typed) <= kTextLimit;
    const char *reason =
        typed[0] == '\0' ? whenEmpty : !whole ? kFileNameTooLong : WhyNotADataFile(use, typed, completed, path);
    if (!reason) return true;
    ShowMessageBox(kErrorTitle, refusal, reason);
    return false;
}

// Said once a name was not deleted: what stands there, when it is no recording.
const char *WhyNotDeleted(const char *completed, const char *path) {
    if (IsLinkOrThroughLink(DataDirectory, completed)) return "The File Name is a link, not a recording";
    if (KindOfFile(path) == kOtherFile) return "Something other than a file has that name";
    return "File may be in use.";
}

int PressOk() {
    SaveFileDialogCloseRequest = kCloseOnOk;   // first: the dialog goes at the next flight loop whatever follows
    FieldText typed;
    char completed[kCompletedSize], path[512];
    if (!TypedDataFile(Use::Create, "Unable to create Data File.", "Please Type In A File Name", typed, completed, path))
        return 1;
    char why[256];
    if (!Opener.openDataFile(path, completed, why, sizeof why))
        ShowMessageBox(kErrorTitle, "Unable to create Data File.", why);
    return 1;
}

int PressDelete() {
    FieldText typed;
    char completed[kCompletedSize], path[512];
    if (!TypedDataFile(Use::Delete, "Unable to delete Data File.", "Please select a File Name", typed, completed, path))
        return 1;
    // The file now open for recording is never removed under the run, and only a recording goes:
    // no folder, device or link.
    if (Opener.isOpenDataFile(path) || !RemovePlainFile(path)) {
        LogNamed("Problem deleting :- %s", typed);
        ShowMessageBox(kErrorTitle, "Unable to delete Data File.", WhyNotDeleted(completed, path));
        return 1;
    }
    XPSetWidgetDescriptor(FileNameField, "");
    EnableForName("");
    Opener.dataFileDeleted(completed);
    LogNamed("%s deleted", typed);
    XPSetWidgetProperty(SaveFileListBox, ListBoxClear, 1);
    ListDataFiles(DataDirectory, kRecordingExtension);
    return 1;
}

int PickFromList() {
    FieldText picked;
    ReadText(SaveFileListBox, picked);
    XPSetWidgetDescriptor(FileNameField, picked);
    EnableForName(picked);
    LogToFile("Listbox Selection :-", kLogEvent);
    LogToFile(picked, kLogEvent);
    return 1;
}

}  // namespace

void ShowSaveFileDialog(const SaveFileOpener &opener) {
    DestroyWidgetTree(SaveFileDialog);
    Opener = opener;
    // A request the flight loop has not served yet belongs to the old dialog, not this one.
    SaveFileDialogCloseRequest = kNoCloseRequest;
    CreateSaveFileDialog("Save Zephrane File", 1, 650, 600, 240, 300, kRecordingExtension);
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
    PlaceNewWindow(SaveFileDialog);
    ListDataFiles(DataDirectory, extension);
}

int SaveFileDialogHandler(XPWidgetMessage inMessage, XPWidgetID, intptr_t inParam1, intptr_t) noexcept {
    if (inMessage == ListBoxSelectionNotice) return PickFromList();
    if (inMessage != xpMsg_PushButtonPressed) return 0;
    XPWidgetID pressed = reinterpret_cast<XPWidgetID>(inParam1);
    if (pressed == SaveFileOkButton) return PressOk();
    if (pressed == SaveFileCancelButton) {
        SaveFileDialogCloseRequest = kCloseOnCancel;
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
    LogToFile("Contents of Zephrane directory :-", kLogError);
    FolderAnswer answer;
    if (!ReadDataFolder(directory, extension, answer)) return;
    HoldLogFile(kLogError);
    // The listed names gather at the front of the answer's own index, and the list takes them
    // in one command: an add per name would cost dozens of widget calls each.
    int listed = 0;
    for (int i = 0; i < answer.returned && listed < kListingLimit; ++i) {
        char *name = answer.index[i];
        if (!name || !IsListedName(name, extension)) continue;
        if (listed == 0) XPSetWidgetDescriptor(FileNameField, name);
        answer.index[listed++] = name;
        LogToFile(name, kLogError);
    }
    ListBoxItems items{answer.index.get(), listed};
    XPSetWidgetProperty(SaveFileListBox, ListBoxAddItems, reinterpret_cast<intptr_t>(&items));
    ReleaseLogFile();
}

void DestroySaveFileDialog() {
    DestroyWidgetTree(SaveFileDialog);
    SaveFileDialogCloseRequest = kNoCloseRequest;
}
