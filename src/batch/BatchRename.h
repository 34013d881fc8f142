// The batch aircraft rename: rewrites the aircraft named in existing recordings from the list
// file BatchAircraftNameChangeList.txt. Returns 1 when the list was read to its end, 0 when it
// could not be opened. The batch sits below the dialogs, so telling the user is the caller's.
#pragma once

int BatchChangeAircraftNames();
