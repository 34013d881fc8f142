#include "drawing/Palette.h"

#include "state/HostState.h"

namespace xphost::palette {

Rgb color(Ui which) {
    const InterfaceColor &entry = kInterfaceColors[static_cast<int>(which)];
    if (!hasCurrent()) return entry.value;
    // Read from the store itself: the host's own drawing is no plug-in lookup.
    const Dataref *ref = current().datarefs.find(entry.dataref);
    if (!ref || ref->type != DatarefType::FloatArray || ref->floats.size() < 3) return {0.5f, 0.5f, 0.5f};
    return {ref->floats[0], ref->floats[1], ref->floats[2]};
}

}  // namespace xphost::palette
