#include "platform/SystemPath.h"

#include "platform/XPlaneSdk.h"

void ReadSystemPath(char (&root)[kSystemPathSize]) {
    root[0] = '\0';
    XPLMGetSystemPath(root);
    root[kSystemPathSize - 1] = '\0';
}
