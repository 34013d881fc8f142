// zrf logbook --format html: one page a browser opens from the disk, each flight's files linked
// to their reports where zrf report wrote them, its data exactly what --format json prints. The
// page is opened in Debian's headless Chromium (open-in-chromium.py) from where -o wrote it and
// from the current folder it was saved in from stdout; the links are read as zrf.exe writes
// them too.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ScriptedFlight.h"
#include "ZrfTool.h"

namespace {

using namespace zrftest;
using namespace scripted;

std::vector<ZPR_DataPoint> LandingAt(double zulu) { return Sampled(Fly(kApproaches[1]), 10, false, zulu); }

// Every href of the page, in order.
std::vector<std::string> Hrefs(const std::string &page) {
    std::vector<std::string> hrefs;
    const std::string key = "href=\"";
    for (std::size_t at = page.find(key); at != std::string::npos; at = page.find(key, at + 1)) {
        std::size_t from = at + key.size();
        hrefs.push_back(page.substr(from, page.find('"', from) - from));
    }
    return hrefs;
}

// Where the page is written from, and so where its links start.
struct Writing {
    const char *story;
    bool toStdout;   // saved by `>` in the scratch folder, else -o pages/logbook.html
    std::string linkToReport;
};
ZR_PRINTS_STORY(Writing)

constexpr long long kLateOnTheDay = 20648LL * 86400 + 23 * 3600;   // 2026-07-14 23:00 UTC

const Writing kWritings[] = {
    {"Written with -o into another folder", false, "../flights/with%20report.html"},
    {"Saved from stdout in the current folder", true, "flights/with%20report.html"},
};

class LogbookPage : public ZrfTest, public ::testing::WithParamInterface<Writing> {
protected:
    // Two flights in flights/, the first with its report beside it, and a file that is no
    // recording; `extra` more paths for the logbook (Linux only: names Windows refuses).
    void fly(const std::string &aircraft = "Aircraft/Laminar/C172/Cessna_172SP.acf") {
        fs::create_directories(scratch / "flights");
        recording("flights/with report.zrf", LandingAt(36000), Header(aircraft));
        recording("flights/no report.zrf", LandingAt(43200), Header(aircraft));
        // Dated by their files' time late on one day, whatever the hour the test runs at: a file
        // written before its samples' time of day is dated a day earlier, and the rows' order
        // would follow the clock.
        SetModified(scratch / "flights" / "with report.zrf", kLateOnTheDay);
        SetModified(scratch / "flights" / "no report.zrf", kLateOnTheDay);
        write("flights/bad.zrf", "no recording at all");
        ASSERT_EQ(zrf({"report", (scratch / "flights" / "with report.zrf").string()}).exit, 0);
    }
    // zrf logbook with `args` after it, the page written as the case says; stdout's text.
    Ran logbook(const Writing &w, const std::vector<std::string> &args, const std::string &format = "html") {
        fs::create_directories(scratch / "pages");
        std::string line = "zrf logbook --format " + format;
        for (const std::string &a : args) line += " " + Quote(a);
        bool page = format == "html";
        if (page && !w.toStdout) line += " -o " + Quote((fs::path("pages") / "logbook.html").string());
        Ran ran = typed(line);   // in the scratch folder, which keeps stdout
        if (page && w.toStdout) write("logbook.html", ran.out);
        return ran;
    }
    fs::path page(const Writing &w) { return w.toStdout ? scratch / "logbook.html" : scratch / "pages" / "logbook.html"; }
};

// The links as written, on every system: relative to where the page is, to the reports that are
// there; the flight without a report and the skipped file link nowhere.
TEST_P(LogbookPage, LinksEachFlightToItsReportFromWhereThePageIs) {
    const Writing &w = GetParam();
    fly();
    Ran ran = logbook(w, {"flights"});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    std::string html = zrtest::readText(page(w));
    EXPECT_EQ(Hrefs(html), std::vector<std::string>{w.linkToReport});
    EXPECT_NE(html.find("no report.zrf</td>"), std::string::npos) << "named, not linked";
    EXPECT_NE(html.find("bad.zrf: "), std::string::npos) << "listed as skipped";
}

// What the page showed, fact by fact (open-in-chromium.py's lines).
struct Opened {
    std::vector<std::string> requests, errors, links, skipped, followed;
    std::map<std::string, int> counts;
    std::string data;
};

// (Unused where Chromium is not run.)
[[maybe_unused]] Opened Parse(const std::string &out) {
    Opened o;
    for (const std::string &line : Lines(out)) {
        std::size_t space = line.find(' ');
        std::string key = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "request") o.requests.push_back(rest);
        else if (key == "error") o.errors.push_back(rest);
        else if (key == "link") o.links.push_back(rest);
        else if (key == "skipped") o.skipped.push_back(rest);
        else if (key == "followed") o.followed.push_back(rest);
        else if (key == "count") o.counts[rest.substr(0, rest.find(' '))] = std::stoi(rest.substr(rest.find(' ') + 1));
        else if (key == "data") o.data = line;
    }
    return o;
}

// In a real browser, with names that would close the page's elements or its attributes: an
// aircraft "<!--<script>" with quotes, a recording in a folder "x<" named "script>.zrf", so the
// logbook calls it "x</script>.zrf".
TEST_P(LogbookPage, OpensInChromiumWithoutARequestOrAnErrorAndItsLinksLeadToTheReports) {
#ifdef _WIN32
    GTEST_SKIP() << "Chromium opens the pages in the Linux suite; zrf.exe writes the same bytes";
#else
    const Writing &w = GetParam();
    const std::string aircraft = "Aircraft/Odd/<!--<script>\"q\" 'a' & b.acf";
    fly(aircraft);
    fs::create_directories(scratch / "flights" / "x<");
    const std::string odd = "flights/x</script>.zrf";
    recording(odd, LandingAt(39600), Header(aircraft));
    SetModified(scratch / odd, kLateOnTheDay);
    ASSERT_EQ(zrf({"report", (scratch / odd).string()}).exit, 0);

    const std::vector<std::string> args{"flights", odd};
    Ran made = logbook(w, args);
    ASSERT_EQ(made.exit, 0) << made.err;
    Ran json = logbook(w, args, "json");
    ASSERT_EQ(json.exit, 0) << json.err;
    fs::path expected = write("logbook.json", json.out);

    Ran ran = run({"/usr/bin/python3", std::string(ZR_SOURCE_DIR) + "/tests/zrf/open-in-chromium.py", page(w).string(),
                   "--logbook", expected.string(), "--follow"});
    ASSERT_EQ(ran.exit, 0) << ran.err;
    Opened o = Parse(ran.out);
    EXPECT_EQ(o.requests, std::vector<std::string>{});
    EXPECT_EQ(o.errors, std::vector<std::string>{});
    EXPECT_EQ(o.data, "data equals logbook --format json");
    EXPECT_EQ(o.counts["logbook_rows"], 3);
    EXPECT_EQ(o.counts["report_links"], 2) << "the flight without a report links nowhere";
    EXPECT_EQ(o.counts["scripts"], 1) << "the data alone; nothing from a name";
    const std::string withReport = (scratch / "flights" / "with report.html").string();
    EXPECT_EQ(o.links, (std::vector<std::string>{withReport, (scratch / "flights" / "x<" / "script>.html").string()}));
    EXPECT_EQ(o.followed, (std::vector<std::string>{withReport, "page holds its report's data"}));
    EXPECT_EQ(o.skipped, std::vector<std::string>{"flights/bad.zrf: 19 bytes, shorter than the 280-byte header"});
#endif
}

INSTANTIATE_TEST_SUITE_P(Table, LogbookPage, ::testing::ValuesIn(kWritings), zrtest::StoryName{});

// Bad input gets a clear error and loses nothing: a page never lands on a folder, under another
// format's name or on one of its own recordings.
struct Refusal {
    const char *story;
    std::string output, error;
};
ZR_PRINTS_STORY(Refusal)

const Refusal kRefusals[] = {
    {"A folder", "flights", "-o names a folder; name the logbook's file"},
    {"Another format's name", "logbook.csv", "logbook.csv ends in .csv, which is not what logbook writes; name it .html"},
    {"One of its recordings", "flights/flight", "the logbook would overwrite one of its recordings; choose another -o"},
};

class LogbookPageRefused : public ZrfTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LogbookPageRefused, NamesWhyAndWritesNothing) {
    const Refusal &r = GetParam();
    fs::create_directories(scratch / "flights");
    fs::path flight = recording("flights/flight", LandingAt(36000));
    const std::string before = zrtest::readText(flight);
    Ran ran = typed("zrf logbook --format html flights " + Quote((scratch / "flights" / "flight").string()) + " -o " + Quote(r.output));
    EXPECT_EQ(ran.exit, 2);
    EXPECT_NE(ran.err.find(r.error), std::string::npos) << ran.err;
    EXPECT_EQ(zrtest::readText(flight), before);
    EXPECT_FALSE(fs::exists(scratch / "logbook.csv"));
}

INSTANTIATE_TEST_SUITE_P(Table, LogbookPageRefused, ::testing::ValuesIn(kRefusals), zrtest::StoryName{});

}  // namespace
