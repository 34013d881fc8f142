#include "support/RecorderDriver.h"

#include "support/Files.h"
#include "support/RecorderInstall.h"

namespace zrtest {

namespace {
// Points inside the main window's fields and the data display's value column, where the
// windows place them at their fixed screen positions.
constexpr int kDataPointX = 507, kDataPointY = 549;
constexpr int kFileNameX = 415, kFileNameY = 464;
constexpr int kDisplayValueX = 790, kDisplayTopY = 550 - 11, kDisplayRowHeight = 15;
const char kLogName[] = "ZephraneRecorderLog.txt";
}  // namespace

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
