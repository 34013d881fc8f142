#include "recording/RunStates.h"

namespace {

bool Held(RunState s) {
    return s == RunState::FullBufferWaits || s == RunState::HeldForNextPart || s == RunState::HeldForNewFlight;
}

// The rules want a run: started now, or held until the waiting samples are saved.
RunStep AutomaticStartIn(RunState s, const RunReadings &r, RunState held, RunAction start) {
    if (s == RunState::Recording || s == RunState::SavingFullBuffer) return {s, kNoRunAction};
    if (Held(s) || r.bufferFull) return {held, kNoRunAction};
    return {s, start};
}

RunStep SavedFrom(RunState s, const RunReadings &r) {
    switch (s) {
    case RunState::SavingFullBuffer:
        return {RunState::NoRun, kEndJournal | (r.autoRecord ? kGoOnInNextPart : kTellSavedAndStopped)};
    case RunState::HeldForNextPart: return {RunState::NoRun, kEndJournal | kStartNextPart};
    case RunState::HeldForNewFlight: return {RunState::NoRun, kEndJournal | kStartNewFlight};
    default: return {RunState::NoRun, kEndJournal};
    }
}

RunStep RefusedFrom(RunState s, const RunReadings &r) {
    if (s == RunState::SavingAtQuit) return {RunState::NoRun, kJournalNamesRefusal | kKeepJournalAtQuit};
    if (Held(s)) return {s, kJournalNamesRefusal};
    if (s == RunState::NoRun && !r.samplesKept) return {s, kNoRunAction};   // no journal, nothing for one
    if (s == RunState::SavingFullBuffer && r.autoRecord)
        return {RunState::HeldForNextPart, kJournalNamesRefusal | kLogHeld};
    return {RunState::SamplesWait, kJournalNamesRefusal};
}

}  // namespace

RunStep NextRunStep(RunState s, RunEvent e, const RunReadings &r) {
    switch (e) {
    case RunEvent::Record:
        if (s == RunState::Recording) return {s, kNoRunAction};
        return {RunState::Recording, JournalKept(s) ? kStartRun : kStartRun | kBeginJournal};
    case RunEvent::Stop: return {Held(s) ? RunState::FullBufferWaits : s, kSaveRun};
    case RunEvent::Saved: return SavedFrom(s, r);
    case RunEvent::Refused: return RefusedFrom(s, r);
    case RunEvent::BufferFull:
        if (s != RunState::Recording) return {s, kNoRunAction};
        return {RunState::SavingFullBuffer, kSaveRun};
    case RunEvent::Quit:
        return {s == RunState::Recording ? RunState::AfterQuit : s, kStopOff};
    case RunEvent::XPlaneQuitting:
        if (r.fileOpen && r.samplesKept) return {RunState::SavingAtQuit, kSaveRun};
        if (s == RunState::Recording && !r.samplesKept) return {RunState::NoRun, kEndJournal};
        return {RunState::NoRun, JournalKept(s) || r.samplesKept ? kKeepJournalAtQuit : kNoRunAction};
    case RunEvent::AnotherAircraft:
        if (!r.autoRecord) return {s, kNoRunAction};
        if (s == RunState::Recording) return {s, kSaveRun | kForgetFlight};
        return {Held(s) ? RunState::FullBufferWaits : s, kForgetFlight};
    case RunEvent::AutomaticStart: return AutomaticStartIn(s, r, RunState::HeldForNewFlight, kStartNewFlight);
    case RunEvent::AutomaticNextPart: return AutomaticStartIn(s, r, RunState::HeldForNextPart, kStartNextPart);
    case RunEvent::AutomaticStop:
        if (s == RunState::Recording) return {s, kSaveRun};
        return {Held(s) ? RunState::FullBufferWaits : s, kNoRunAction};
    }
    return {s, kNoRunAction};
}

bool RunGoesOn(RunState s) { return s == RunState::Recording || s == RunState::HeldForNextPart || s == RunState::HeldForNewFlight; }

bool JournalKept(RunState s) { return s != RunState::NoRun; }

bool WaitingSamplesRetried(RunState s) { return Held(s); }
