#include "widgets/WidgetHelpers.h"

#include "widgets/WindowPlacement.h"

void SetWidgetEnabled(XPWidgetID widget, int enabled) { XPSetWidgetProperty(widget, xpProperty_Enabled, enabled); }

void DestroyWidgetTree(XPWidgetID &widget) {
    ForgetWindowPlacement(widget);
    if (widget) XPDestroyWidget(widget, 1);
    widget = nullptr;
}
