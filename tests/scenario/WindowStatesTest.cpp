// The recorder's windows as the pilot opens, closes and quits them: which windows exist and
// show, and which of the main window's buttons are on, after every step of each story.
#include <sstream>

#include "support/Recorder.h"

using namespace zrtest;

namespace {

const char kMainTitle[] = "Zephrane Recorder v2.50 by Tolvenmark";
const char kDataTitle[] = "ZephraneRecorder Data";

// The main window's buttons in their order: Create File, Record, Stop, Display Data, Batch
// Change; a letter is a button that is on, '-' one that is off ("" while the window is hidden).
const char *const kButtons[] = {" Create File", " Record", " Stop", " Display Data", " Batch Change Aircraft Names"};
const char kButtonLetters[] = "CRSDB";

struct Screen {
    int windows;   // every window built, shown or not, dialogs included
    bool main, data;
    std::string buttons;
};

std::string describe(const Screen &s) {
    std::ostringstream out;
    out << s.windows << " windows, main " << (s.main ? "shown" : "hidden") << ", data display "
        << (s.data ? "shown" : "hidden") << ", buttons \"" << s.buttons << "\"";
    return out.str();
}

struct Then {
    Step step;
    Screen screen;
};

struct WindowStory {
    const char *story;
    std::vector<Then> steps;
};
ZR_PRINTS_STORY(WindowStory)

const Screen kNothing{0, false, false, ""};
const Screen kMainOnly{2, true, false, "C--DB"};
const Screen kBoth{2, true, true, "C--DB"};
const Screen kBothHidden{2, false, false, ""};
const Screen kFileOpen{2, true, false, "CR-DB"};
const Screen kFileOpenDialogShown{3, true, false, "CR-DB"};   // the dialog goes at the next loop
const Screen kRecording{2, true, false, "--SD-"};

class WindowStates : public RecorderTest, public ::testing::WithParamInterface<WindowStory> {
protected:
    Screen now() const {
        Screen s{static_cast<int>(sim.rootWidgets().size()), pilot.visible(kMainTitle), pilot.visible(kDataTitle), ""};
        for (int i = 0; s.main && i < 5; ++i) s.buttons += pilot.enabled(kButtons[i]) ? kButtonLetters[i] : '-';
        return s;
    }
};

TEST_P(WindowStates, AfterEachStepTheWindowsAndButtonsAreAsThePilotLeftThem) {
    const WindowStory &c = GetParam();
    start();
    for (size_t i = 0; i < c.steps.size(); ++i) {
        ASSERT_TRUE(pilot.perform(c.steps[i].step)) << c.story << ", step " << i + 1;
        EXPECT_EQ(describe(now()), describe(c.steps[i].screen)) << c.story << ", after step " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stories, WindowStates,
    ::testing::Values(
        WindowStory{"Run builds both windows with the data display hidden", {{Step::Run, kMainOnly}}},
        WindowStory{"Run twice builds the windows once", {{Step::Run, kMainOnly}, {Step::Run, kMainOnly}}},
        WindowStory{"Quit before any Run does nothing", {{Step::Quit, kNothing}}},
        WindowStory{"Display Data shows the data display and hides it again",
                    {{Step::Run, kMainOnly}, {Step::DisplayData, kBoth}, {Step::DisplayData, kMainOnly}}},
        WindowStory{"the close box hides both and Run shows the main window alone again",
                    {{Step::Run, kMainOnly},
                     {Step::DisplayData, kBoth},
                     {Step::CloseBox, kBothHidden},
                     {Step::Run, kMainOnly},
                     {Step::DisplayData, kBoth}}},
        WindowStory{"Quit closes both windows and Run builds a fresh pair",
                    {{Step::Run, kMainOnly}, {Step::DisplayData, kBoth}, {Step::Quit, kNothing}, {Step::Run, kMainOnly}}},
        WindowStory{"Quit during a run and Run again gives the first buttons",
                    {{Step::Run, kMainOnly},
                     {Step::CreateFile, kFileOpenDialogShown},
                     {Step::Fly, kFileOpen},
                     {Step::Record, kRecording},
                     {Step::Fly, kRecording},
                     {Step::Quit, kNothing},
                     {Step::Run, kMainOnly}}},
        WindowStory{"the buttons follow a run from no file to recording and back",
                    {{Step::Run, kMainOnly},
                     {Step::CreateFile, kFileOpenDialogShown},
                     {Step::Fly, kFileOpen},
                     {Step::Record, kRecording},
                     {Step::Stop, kMainOnly},
                     {Step::BatchChange, {3, true, false, "CR-DB"}}}}),   // its message, Record on
    StoryName());

}  // namespace
