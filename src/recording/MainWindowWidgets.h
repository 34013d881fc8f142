// The main window's widgets, and what a recording run shows in them. The run, the sampler and
// the main window's buttons change them through here, so none of them needs the window's
// builder (which calls the run and opens the save-file dialog).
//
// The file-name caption belongs to the main window: only the functions below write it,
// the save-file dialog tells the window what it opened or deleted and never touches it.
#pragma once

#include "platform/XPlaneSdk.h"

extern XPWidgetID MainWindow;
extern XPWidgetID MainSubWindow;
extern XPWidgetID CreateFileButton;
extern XPWidgetID DataPointCaption;
extern XPWidgetID DataPointField;     // written by the sampler
extern XPWidgetID RecordButton;
extern XPWidgetID StopButton;
extern XPWidgetID DisplayDataButton;
extern XPWidgetID BatchChangeButton;
extern XPWidgetID FileNameCaption;

// A data file was chosen: the counter starts again, the caption names the file (without its
// folder), Record is on, and Stop is on only while samples of a refused Stop wait for a file.
void ShowChosenDataFile(const char *fileName);
// The file `fileName` (completed, without its folder) was deleted: the caption forgets it if
// it showed exactly that name.
void ForgetDeletedDataFile(const char *fileName);
// A newly built main window: a run the commands or AUTORECORD began while the window did not
// exist shows as if its buttons had been pressed (the file's name, the counter, a run's
// buttons). Without a run the window keeps its first buttons, as it always has after Quit.
void ShowRunInNewMainWindow();
