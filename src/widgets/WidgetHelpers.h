// Small helpers over the widget library shared by the windows.
#pragma once

#include "platform/XPlaneSdk.h"

void SetWidgetEnabled(XPWidgetID widget, int enabled);

// Destroys the widget with its children, if there is one, and forgets the handle.
void DestroyWidgetTree(XPWidgetID &widget);
