#include "support/RecorderDriver.h"

#include "support/Files.h"
#include "support/RecorderInstall.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace zrtest {

namespace {
// Points inside the main window's fields and the data display's value column, where the
// windows place them at their fixed screen positions.
constexpr int kDataPointX = 507, kDataPointY = 549;
constexpr int kFileNameX = 415, kFileNameY = 464;
constexpr int kDisplayValueX = 790, kDisplayTopY = 550 - 11, kDisplayRowHeight = 15;
const char kLogName[] = "ZephraneRecorderLog.txt";
// The save-file dialog's file-name field and the list box's text area, at their fixed places.
constexpr int kNameFieldX = 760, kNameFieldY = 351;
constexpr int kListLeft = 660, kListTop = 570, kListBottom = 370, kListRowHeight = 12;
constexpr int kListBarX = 870, kListDownButtonY = kListBottom + 7, kListUpButtonY = kListTop - 6;
// Keys as X-Plane reports them: character and virtual key.
constexpr char kKeyDown = 31, kKeyBackspace = 8;
constexpr int kVirtualDown = 0x28, kVirtualBack = 0x08;
const char kMainWindowTitle[] = "Zephrane Recorder v2.50 by Tolvenmark";
}  // namespace

bool RecorderDriver::createFile(const std::string &typed) {
    return press(" Create File") && typeFileName(typed) && press(" OK");
}

bool RecorderDriver::typeFileName(const std::string &typed) {
    void *field = sim_.widgetAt(kNameFieldX, kNameFieldY);
    if (!saveDialogShown() || !field) return false;
    sim_.clickAt(kNameFieldX, kNameFieldY);
    if (sim_.focusedWidget() != field) return false;
    sim_.pressKey(kKeyDown, kVirtualDown);   // the caret to the end, then erase backwards
    for (size_t n = sim_.descriptorOf(field).size(); n > 0; --n) sim_.pressKey(kKeyBackspace, kVirtualBack);
    sim_.typeText(typed);
    return sim_.descriptorOf(field) == typed;
}

std::string RecorderDriver::fileNameField() const { return sim_.descriptorOf(sim_.widgetAt(kNameFieldX, kNameFieldY)); }

void *RecorderDriver::listBox() const {
    return saveDialogShown() ? sim_.widgetAt(kListLeft + 1, kListTop - 1) : nullptr;
}

std::vector<std::string> RecorderDriver::listedRows() const {
    std::vector<std::string> rows;
    void *box = listBox();
    if (!box) return rows;
    sim_.drawFrame();
    for (const xphost::DrawCommand *c : sim_.frame().drawnBy(box))
        if (c->kind == xphost::DrawKind::Text) rows.push_back(c->text);
    return rows;
}

bool RecorderDriver::scrollList(int steps) {
    if (!listBox()) return false;
    for (int n = steps < 0 ? -steps : steps; n > 0; --n) sim_.clickAt(kListBarX, steps > 0 ? kListDownButtonY : kListUpButtonY);
    return true;
}

bool RecorderDriver::pickRow(int row) {
    if (!listBox()) return false;
    const int y = kListTop - kListRowHeight * row - kListRowHeight / 2;
    sim_.clickAt(kListLeft + 20, y);
    return true;
}

bool RecorderDriver::closeMainWindow() {
    void *main = sim_.findWidget(kMainWindowTitle);
    if (!main) return false;
    int l = 0, t = 0, r = 0, b = 0;
    sim_.geometryOf(main, &l, &t, &r, &b);
    if (!sim_.inVR()) {
        sim_.clickAt(r - 9, t - 9);
        return true;
    }
    // In the headset the close box is where the window's own view shows it.
    void *window = XPGetWidgetUnderlyingWindow(main);
    const xphost::SimulatedXPlane::WindowInfo info = sim_.windowInfo(window);
    return sim_.clickInView(window, r - 9 - info.left, t - 9 - info.bottom);
}

bool RecorderDriver::perform(Step step) {
    switch (step) {
    case Step::Run: return run();
    case Step::Quit: return quit();
    case Step::CloseBox: return closeMainWindow();
    case Step::OpenSaveDialog: return press(" Create File");
    case Step::CreateFile: return createFile("Flight_" + std::to_string(++stepFiles_));
    case Step::Record: return press(" Record");
    case Step::Stop: return press(" Stop");
    case Step::DisplayData: return press(" Display Data");
    case Step::BatchChange: return press(" Batch Change Aircraft Names");
    case Step::Ok: return press(" OK");
    case Step::Fly: sim_.runFor(1.0); return true;
    }
    return false;
}

bool RecorderDriver::enabled(const std::string &caption) const {
    void *w = sim_.findWidget(caption);
    return w && sim_.propertyOf(w, 7) != 0;   // 7: the SDK's enabled property
}

std::string RecorderDriver::dataPointText() const { return sim_.descriptorOf(sim_.widgetAt(kDataPointX, kDataPointY)); }
std::string RecorderDriver::fileNameText() const { return sim_.descriptorOf(sim_.widgetAt(kFileNameX, kFileNameY)); }
std::string RecorderDriver::displayRow(int row) const {
    return sim_.descriptorOf(sim_.widgetAt(kDisplayValueX, kDisplayTopY - kDisplayRowHeight * row));
}

int RecorderDriver::keptSamples() const {
    std::string text = dataPointText();
    return text.empty() ? 0 : std::stoi(text) + 1;
}

std::filesystem::path RecorderDriver::dataDirectory() const { return zrtest::dataDirectory(sim_); }

void RecorderDriver::writeConfiguration(const std::string &ini) const {
    writeText(dataDirectory() / "ZephraneRecorder.ini", ini);
}

std::string RecorderDriver::logText() const {
    std::string text = readText(dataDirectory() / kLogName), out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

std::vector<std::string> RecorderDriver::logLines() const { return readLines(dataDirectory() / kLogName); }

}  // namespace zrtest
