// Builds without libpng/FreeType (the Windows cross-build) still record every frame; they just
// cannot take a picture of it.
#include "renderer/Renderer.h"

#if !defined(ZR_HOST_RENDERER)
namespace xphost {
bool renderScreenshot(const DisplayList &, int, int, const std::vector<View> &, const std::filesystem::path &) {
    return false;
}
}  // namespace xphost
#endif
