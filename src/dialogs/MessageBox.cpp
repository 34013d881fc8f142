#include "dialogs/MessageBox.h"

#include "widgets/WidgetHelpers.h"
#include "widgets/WindowPlacement.h"

const char kErrorTitle[] = "Zephrane Recorder Plugin Error";
const char kInformationTitle[] = "Zephrane Recorder Information";

XPWidgetID MessageDialog = nullptr;
XPWidgetID MessageDialogOkButton = nullptr;
XPWidgetID MessageDialogCancelButton = nullptr;
int32_t MessageDialogCloseRequest = kNoCloseRequest;

void ShowMessageBox(const char *title, const char *line1, const char *line2) {
    DestroyWidgetTree(MessageDialog);
    MessageDialog = CreateMessageDialog(title, line1, line2);
}

XPWidgetID CreateMessageDialog(const char *title, const char *line1, const char *line2) {
    MessageDialogCloseRequest = kNoCloseRequest;
    XPWidgetID window = XPCreateWidget(300, 550, 550, 450, 1, title, 1, nullptr, xpWidgetClass_MainWindow);
    XPCreateWidget(320, 530, 420, 508, 1, line1, 0, window, xpWidgetClass_Caption);
    XPCreateWidget(320, 510, 420, 488, 1, line2, 0, window, xpWidgetClass_Caption);
    MessageDialogOkButton = XPCreateWidget(320, 480, 360, 458, 1, " OK", 0, window, xpWidgetClass_Button);
    XPSetWidgetProperty(MessageDialogOkButton, xpProperty_ButtonType, xpPushButton);
    MessageDialogCancelButton = XPCreateWidget(370, 480, 410, 458, 1, " Cancel", 0, window, xpWidgetClass_Button);
    XPSetWidgetProperty(MessageDialogCancelButton, xpProperty_ButtonType, xpPushButton);
    XPAddWidgetCallback(window, MessageDialogHandler);
    PlaceNewWindow(window);
    return window;
}

int MessageDialogHandler(XPWidgetMessage inMessage, XPWidgetID, intptr_t inParam1, intptr_t) noexcept {
    if (inMessage != xpMsg_PushButtonPressed) return 0;
    XPWidgetID pressed = reinterpret_cast<XPWidgetID>(inParam1);
    if (pressed == MessageDialogOkButton) {
        MessageDialogCloseRequest = kCloseOnOk;
        return 1;
    }
    if (pressed == MessageDialogCancelButton) {
        MessageDialogCloseRequest = kCloseOnCancel;
        return 1;
    }
    return 0;
}

void ShowNoDataFileMessage() { ShowMessageBox(kErrorTitle, "No Data File Loaded", "Please Create a Data File"); }

void DestroyMessageDialog() {
    DestroyWidgetTree(MessageDialog);
    MessageDialogCloseRequest = kNoCloseRequest;
}
