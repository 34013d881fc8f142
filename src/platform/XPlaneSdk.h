// The plug-in's one door to the X-Plane SDK. By default it brings in the project's own
// declarations; a build configured with XPLANE_SDK_DIR defines ZR_GENUINE_SDK and gets the
// genuine headers instead. Either way the platform (IBM/LIN/APL) and the XPLM200..XPLM301
// API macros come from the build.
#pragma once

#if defined(ZR_GENUINE_SDK)
#if IBM && !defined(NOMINMAX)
#define NOMINMAX
#endif
#include "XPLMDefs.h"
#include "XPLMDataAccess.h"
#include "XPLMDisplay.h"
#include "XPLMGraphics.h"
#include "XPLMMenus.h"
#include "XPLMPlanes.h"
#include "XPLMPlugin.h"
#include "XPLMProcessing.h"
#include "XPLMUtilities.h"
#include "XPWidgetDefs.h"
#include "XPWidgets.h"
#include "XPStandardWidgets.h"
#include "XPUIGraphics.h"
#include "XPWidgetUtils.h"
#else
#include "xpsdk/XplmCore.h"
#include "xpsdk/XpWidgetLibrary.h"
#endif
