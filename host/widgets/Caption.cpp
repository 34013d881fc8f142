#include "widgets/Caption.h"

#include "widgets/ClassHelpers.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost::standard {

int caption(int message, XPWidgetID w, intptr_t param1, intptr_t param2) {
    if (XPUSelectIfNeeded(message, w, param1, param2, 1)) return 1;
    if (message != xpMsg_Draw) return 0;
    const Box b = boxOf(w);
    drawText(prop(w, xpProperty_CaptionLit) ? palette::color(palette::Ui::GlassText) : palette::color(palette::Ui::CaptionText), b.left + 3,
             centredBaseline(b, xplmFont_Proportional), textOf(w), xplmFont_Proportional);
    return 1;
}

}  // namespace xphost::standard
