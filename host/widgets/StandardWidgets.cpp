// The eight standard classes, behaving as the shipped library does where the plug-in can tell
// the difference: which messages they handle or pass on, the properties they set, the
// notifications they send and what they draw. Each class lives in a file of its own.
#include "widgets/StandardWidgets.h"

#include "widgets/Button.h"
#include "widgets/Caption.h"
#include "widgets/GeneralGraphics.h"
#include "widgets/MainWindow.h"
#include "widgets/Progress.h"
#include "widgets/ScrollBar.h"
#include "widgets/SubWindow.h"
#include "widgets/TextField.h"
#include "widgets/WidgetUtils.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost {

ClassFunction standardClassFunction(int widgetClass) {
    switch (widgetClass) {
    case xpWidgetClass_MainWindow: return standard::mainWindow;
    case xpWidgetClass_SubWindow: return standard::subWindow;
    case xpWidgetClass_Button: return standard::button;
    case xpWidgetClass_TextField: return standard::textField;
    case xpWidgetClass_ScrollBar: return standard::scrollBar;
    case xpWidgetClass_Caption: return standard::caption;
    case xpWidgetClass_GeneralGraphics: return standard::generalGraphics;
    case xpWidgetClass_Progress: return standard::progress;
    default: return nullptr;   // the shipped library has no bounds check; the host refuses instead
    }
}

void resetStandardWidgets() {
    standard::resetMainWindow();
    standard::resetTextField();
    resetWidgetUtils();
}

}  // namespace xphost
