// Small helpers over the widget library shared by the windows.
#pragma once

#include <cstdint>

#include "platform/XPlaneSdk.h"

// A dialog's close request (MessageDialogCloseRequest, SaveFileDialogCloseRequest): the dialog's
// OK or Cancel sets it, and the next flight-loop call destroys the dialog whichever it was.
enum CloseRequest : int32_t {
    kNoCloseRequest = 0,
    kCloseOnCancel = 1,
    kCloseOnOk = 2,
};

void SetWidgetEnabled(XPWidgetID widget, int enabled);

// Destroys the widget with its children, if there is one, and forgets the handle.
void DestroyWidgetTree(XPWidgetID &widget);
