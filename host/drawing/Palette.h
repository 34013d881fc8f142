// X-Plane's interface colours. X-Plane keeps them in the datarefs sim/graphics/colors/*_rgb
// (three floats each) and its widgets read them when they draw, so a plug-in that draws its
// own widgets can match them. The simulator publishes the same datarefs with the defaults of
// InterfaceColors.h and the standard widgets read them back, so a test that changes one sees
// it drawn.
#pragma once

#include "drawing/InterfaceColors.h"

namespace xphost::palette {

// Text of translucent fields: not an interface colour dataref in X-Plane.
constexpr Rgb kTranslucentText{0.1f, 1.0f, 0.1f};

// The colour as the running simulator's dataref holds it now; the default when no simulator
// runs, and grey 0.5 when the dataref was taken away, as X-Plane's widgets fall back.
Rgb color(Ui which);

}  // namespace xphost::palette
