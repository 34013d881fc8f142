// AUTORECORD = 1: runs start and stop with the flight by the rules of recording/AutoRecordRules,
// every run (however it began) ends when another aircraft is loaded, and a full buffer goes on
// in the next part; one the disk refused waits in the buffer until a retry saves it, and the
// flight goes on after it. With AUTORECORD = 0 none of this reads or changes anything.
#pragma once

// XPluginStart, after the configuration: the datarefs the rules read, looked up only when on.
void LookUpAutoRecordDataRefs();

// Every flight-loop call, before the sample: continues a full buffer (or, when the disk
// refused its save, tries again every few seconds to save the waiting samples), then applies
// the rules unless the simulator is paused (its local time did not move since the last call).
void KeepAutoRecording(float secondsSinceLastCall);

// X-Plane loaded another aircraft (before its path goes into the header): a run going on is
// saved, and whatever flew before is another flight.
void AutoRecordAircraftLoaded();
