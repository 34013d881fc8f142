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

// Each function below changes the window only while it exists (the handles are null before
// Run and after Quit), and keeps StopOn either way.

// A data file was chosen: the counter starts again, the caption names the file (without its
// folder), Record is on, and Stop is on only while samples of a refused Stop wait for a file.
void ShowChosenDataFile(const char *fileName);
// A run began (Create File, Record and Batch Change off, Stop on) or ended (Create File and
// Batch Change on, Record and Stop off).
void ShowRunButtons(bool running);
void SetStopOn(int on);
// The file `fileName` (completed, without its folder) was deleted: the caption forgets it if
// it showed exactly that name.
void ForgetDeletedDataFile(const char *fileName);
// A newly built main window: a run the commands or AUTORECORD began while the window did not
// exist shows as if its buttons had been pressed (the file's name, the counter, a run's
// buttons), and so does a file the start command chose while Stop is on for it. Otherwise the
// window keeps its first buttons, as it always has after Quit.
void ShowRunInNewMainWindow();
