// What the list box's ListBoxAddItems command (1913) points at. Apart from the SDK's headers, so
// that a program driving a list box from outside the plug-in can fill one as well.
#pragma once

#include <cstdint>

// The texts ListBoxAddItems appends, read only inside the call that sets it. The list box ends
// as the same ListBoxAddItem commands one by one would leave it: each text one item, cut where
// the descriptor would cut it, and the view back at the top once at the end (no texts: nothing
// changes). The descriptor is left as it was.
struct ListBoxItems {
    const char *const *texts;   // count of them; a null one is an empty item
    int32_t count;
};
