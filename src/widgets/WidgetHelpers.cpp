#include "widgets/WidgetHelpers.h"

void SetWidgetEnabled(XPWidgetID widget, int enabled) { XPSetWidgetProperty(widget, xpProperty_Enabled, enabled); }

void DestroyWidgetTree(XPWidgetID &widget) {
    if (widget) XPDestroyWidget(widget, 1);
    widget = nullptr;
}
