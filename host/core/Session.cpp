#include "core/Session.h"

namespace xphost {

// The widget system and the drawing recorder join here once they exist.
void startSession() {}
void endSession() {}

}  // namespace xphost
