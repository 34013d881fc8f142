// The aircraft named in a recording's header: the user aircraft's .acf path relative to the
// X-Plane root, taken when X-Plane reports the aircraft loaded, or at Stop when that never
// happened. Paths are cut to the header's 255 characters, never overrun.
#pragma once

#include <cstddef>

// The plane-loaded message: the full path less the X-Plane root. A path outside the root is
// taken from its first "Aircraft" on, as Stop does, rather than cut by the root's length.
void StoreLoadedAircraftPath();

// Stop's fallback when the header holds no path yet.
void DeriveAircraftPathAtStop();

// What that fallback would store, found without a log entry and stored nowhere: the safety
// net's copy of the header must be the one Stop will write. Empty when Stop would find none.
void AircraftPathStopWouldTake(char *path, std::size_t size);
