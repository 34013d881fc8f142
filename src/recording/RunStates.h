// A recording run's states and the events that move it, as one table: what each event does
// in each state is decided here, over plain readings, and the run, the journal, the data file
// and the automatic parts do what it answers. Nothing here reads the simulator or a file, so
// the whole table can be read (and tested) row by row.
//
// - Record starts a run in every state but a full buffer's (its samples would be lost unseen);
//   from no run with a journal of its own, otherwise going on with the samples and the journal
//   that wait (after Quit, a refused Stop).
// - Stop saves the run; saved, nothing waits any more and the journal goes; refused, the samples
//   wait for the next file's Stop and the journal names the file they should have reached.
// - A full buffer is saved at once, where it fills: under AUTORECORD the run goes on in the
//   next part, otherwise it ends as Stop ends it and says so. Under AUTORECORD a refused save
//   holds the flight: the samples wait, a retry saves them, and the flight goes on after them
//   (in the next part, or under a name of its own when a new flight began while they waited).
// - Quit leaves a run's samples and its journal waiting; X-Plane quitting saves what waits
//   where a file is open, and leaves the rest (and a save it refused) in the journal for the
//   next start.
// - A journal is kept from Record until nothing waits any more: in every state but NoRun.
// - Another aircraft, the rules' stop: a run is saved; a held flight ends, its samples still wait.
#pragma once

#include <cstdint>

enum class RunState : std::uint8_t {
    NoRun,             // nothing recorded waits
    Recording,
    AfterQuit,         // Quit during a run: its samples and journal wait for Record or X-Plane quitting
    SamplesWait,       // a refused Stop: the samples wait for the next file's Stop
    FullBufferWaits,   // a refused save of a full buffer under AUTORECORD: retried
    HeldForNextPart,   // the same, and the flight goes on in the next part once they are saved
    HeldForNewFlight,  // the same, and a flight begun since starts under a name of its own
    SavingFullBuffer,  // between the buffer filling and its save's outcome
    SavingAtQuit,      // between X-Plane quitting and its save's outcome
};

enum class RunEvent : std::uint8_t {
    Record,            // the button, the start or toggle command, the rules' start once nothing waits
    Stop,              // the button, the stop or toggle command, where Stop is on
    Saved,             // a save (Stop, a full buffer, a retry) reached the disk
    Refused,           // the disk refused a save
    BufferFull,        // the sample just kept filled the buffer
    Quit,              // the menu's Quit
    XPlaneQuitting,
    AnotherAircraft,
    AutomaticStart,    // the rules: a new flight
    AutomaticNextPart, // the rules: the landed flight goes on (the taxi-in)
    AutomaticStop,     // the rules: the flight stood still after landing, or jumped elsewhere
};

// What the world looks like when the event comes, read by the caller.
struct RunReadings {
    bool autoRecord;    // AUTORECORD = 1
    bool fileOpen;      // a data file is chosen
    bool samplesKept;   // the buffer holds samples
    bool bufferFull;    // it holds all it can
};

// What the run, the journal, the data file and the automatic parts do, as flags.
enum RunAction : std::uint32_t {
    kNoRunAction = 0,
    kStartRun = 1u << 0,          // buttons to Stop, the journal gone on (or begun: kBeginJournal), logged
    kSaveRun = 1u << 1,           // Stop's steps: the recording written into the data file
    kGoOnInNextPart = 1u << 2,    // the saved run's next part opened and recorded into
    kTellSavedAndStopped = 1u << 3,   // "Recording Buffer Full." "The recording was saved and stopped."
    kEndJournal = 1u << 4,        // the journal removed: nothing it holds still waits
    kJournalNamesRefusal = 1u << 5,   // everything into the journal, naming the refused file
    kKeepJournalAtQuit = 1u << 6, // whatever waits stays in the journal for the next start
    kStopOff = 1u << 7,           // the window the next Run builds has its first buttons
    kLogHeld = 1u << 8,           // the log says the samples wait and are retried
    kStartNewFlight = 1u << 9,    // a run under an automatic name (a file opened first if none)
    kStartNextPart = 1u << 10,    // a run in the next part of the last automatic save
    kForgetFlight = 1u << 11,     // the rules' memory of the flight goes
    kBeginJournal = 1u << 12,     // a new run's journal: the last run's retired one deleted
};

struct RunStep {
    RunState next;
    std::uint32_t actions;   // RunAction flags
};

RunStep NextRunStep(RunState state, RunEvent event, const RunReadings &readings);

// A run is recording, or a held flight stands for one (the rules' "running").
bool RunGoesOn(RunState state);
// The run's journal is kept: something recorded waits, or a run records.
bool JournalKept(RunState state);
// A full buffer the disk refused under AUTORECORD waits, and its save is tried again.
bool WaitingSamplesRetried(RunState state);
