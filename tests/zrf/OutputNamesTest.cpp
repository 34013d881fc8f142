// Whatever zrf writes may be named in any script, Latin and Cyrillic in the same run (which no
// Windows code page holds together): each file lands under exactly the name asked for, with the
// bytes a plain name would get, and no mangled or half-made name is left beside it.
#include <chrono>
#include <set>

#include "ZrfTool.h"

using namespace zrftest;

namespace {

// The two recordings every story starts from. "полёт.zrf" ends in a record a crash cut short.
const char kZurich[] = "Zürich Ölflug.zrf";
const char kPolet[] = "полёт.zrf";

enum class Content { GpxOfZurich, GpxOfPolet, KmlOfPolet, ZurichFromSecond5, PoletRepaired, PlotOfZurich };

struct Written {
    const char *name;   // under the scratch folder, UTF-8
    Content content;
    bool keepsDate;     // carries the recording's modification time over
};

struct NamedOutput {
    const char *story;
    std::vector<std::string> args;   // {zurich} and {polet} stand for the recordings, {dir} for their folder
    std::vector<Written> written;
};
ZR_PRINTS_STORY(NamedOutput)

const NamedOutput kNamedOutputs[] = {
    {"An export beside each recording takes the recording's own name",
     {"export", "--to", "gpx", "{zurich}", "{polet}"},
     {{"Zürich Ölflug.gpx", Content::GpxOfZurich, false}, {"полёт.gpx", Content::GpxOfPolet, false}}},
    {"An export to a file named in two scripts",
     {"export", "--to", "kml", "{polet}", "-o", "{dir}/Zürich über полем.kml"},
     {{"Zürich über полем.kml", Content::KmlOfPolet, false}}},
    {"An export of two recordings into a new folder named in two scripts",
     {"export", "--to", "gpx", "{zurich}", "{polet}", "-o", "{dir}/Flüge полёты/"},
     {{"Flüge полёты/Zürich Ölflug.gpx", Content::GpxOfZurich, false},
      {"Flüge полёты/полёт.gpx", Content::GpxOfPolet, false}}},
    {"A trim to a file named in two scripts",
     {"trim", "{zurich}", "--from", "5", "-o", "{dir}/Ölflug über полем.zrf"},
     {{"Ölflug über полем.zrf", Content::ZurichFromSecond5, true}}},
    {"A trim beside its recording leaves the cut record out",
     {"trim", "{polet}", "--to", "100"},
     {{"полёт-trimmed.zrf", Content::PoletRepaired, true}}},
    {"A repair in place mends the recording and keeps its date",
     {"repair", "--in-place", "{polet}"},
     {{"полёт.zrf", Content::PoletRepaired, true}}},
    {"A plot to an SVG named in two scripts",
     {"plot", "{zurich}", "-o", "{dir}/Zürich – полёт.svg"},
     {{"Zürich – полёт.svg", Content::PlotOfZurich, false}}},
};

std::string Replaced(std::string text, const std::string &mark, const std::string &by) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
    return text;
}

class TwoRecordings : public ZrfTest {
protected:
    TwoRecordings() {
        zurich = scratch / fs::u8path(kZurich);
        polet = scratch / fs::u8path(kPolet);
        zrtest::writeText(zurich, Bytes(Header(), Circle(40)));
        zrtest::writeText(polet, Bytes(Header(), Circle(12)) + std::string(20, '\x55'));
        fs::last_write_time(zurich, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
        date = fs::last_write_time(zurich);   // as the file system keeps it
        fs::last_write_time(polet, date);
    }

    std::string expand(const std::string &arg) const {
        return Replaced(Replaced(Replaced(arg, "{zurich}", zurich.u8string()), "{polet}", polet.u8string()), "{dir}",
                        scratch.u8string());
    }

    // The bytes a plain name gets (standard output, or a folder of ASCII names), or the recording itself.
    std::string expected(Content content) {
        fs::path plain = scratch / "plain.out";
        auto exported = [&](const char *format, const fs::path &file) {
            return zrf({"export", "--to", format, "-o", "-", file.u8string()}).out;
        };
        switch (content) {
            case Content::GpxOfZurich: return exported("gpx", zurich);
            case Content::GpxOfPolet: return exported("gpx", polet);
            case Content::KmlOfPolet: return exported("kml", polet);
            case Content::ZurichFromSecond5: {
                std::vector<ZPR_DataPoint> all = Circle(40);
                return Bytes(Header(), std::vector<ZPR_DataPoint>(all.begin() + 10, all.end()));
            }
            case Content::PoletRepaired: return Bytes(Header(), Circle(12));
            case Content::PlotOfZurich:
                EXPECT_EQ(zrf({"plot", zurich.u8string(), "-o", plain.u8string()}).exit, 0);
                return zrtest::readText(plain);
        }
        return {};
    }

    // Every name under the scratch folder, relative and in UTF-8, but zrf's captured output.
    std::set<std::string> namesInFolder() const {
        std::set<std::string> names;
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(scratch)) {
            std::string name = e.path().lexically_relative(scratch).generic_u8string();
            if (name != "stdout.txt" && name != "stderr.txt") names.insert(name);
        }
        return names;
    }

    fs::path zurich, polet;
    fs::file_time_type date;   // both recordings', 400 days ago
};

class NamedOutputs : public TwoRecordings, public ::testing::WithParamInterface<NamedOutput> {};

TEST_P(NamedOutputs, LandUnderExactlyTheNameAskedFor) {
    const NamedOutput &o = GetParam();
    std::vector<std::string> args;
    for (const std::string &a : o.args) args.push_back(expand(a));
    Ran ran = zrf(args);
    ASSERT_EQ(ran.exit, 0) << ran.err;

    std::set<std::string> names{kZurich, kPolet};
    for (const Written &w : o.written)
        for (fs::path p = fs::u8path(w.name); !p.empty(); p = p.parent_path()) names.insert(p.generic_u8string());
    EXPECT_EQ(namesInFolder(), names) << "a name zrf wrote is not the one asked for, or a copy was left";

    for (const Written &w : o.written) {
        SCOPED_TRACE(w.name);
        fs::path file = scratch / fs::u8path(w.name);
        ASSERT_TRUE(fs::is_regular_file(file));
        if (w.keepsDate) {
            EXPECT_EQ(fs::last_write_time(file), date);
        }
        EXPECT_EQ(zrtest::readText(file), expected(w.content));
    }
}

INSTANTIATE_TEST_SUITE_P(Zrf, NamedOutputs, ::testing::ValuesIn(kNamedOutputs), zrtest::StoryName{});

// An output that names the recording itself, spelt another way, is refused: it is not replaced
// by its own export, trim or plot, and nothing else is written beside it.
TEST_F(TwoRecordings, AnOutputNamingTheRecordingItselfIsRefusedAndTheRecordingKept) {
    const std::string itself = (scratch / "." / fs::u8path(kZurich)).u8string();
    const std::vector<std::vector<std::string>> commands = {
        {"export", "--to", "gpx", "{zurich}", "-o", itself},
        {"trim", "{zurich}", "--from", "5", "-o", itself},
        {"repair", "{zurich}", "-o", itself},
        {"plot", "{zurich}", "-o", itself},
    };
    const std::string before = zrtest::readText(zurich);
    for (const std::vector<std::string> &command : commands) {
        SCOPED_TRACE(command.front());
        std::vector<std::string> args;
        for (const std::string &a : command) args.push_back(expand(a));
        Ran ran = zrf(args);
        EXPECT_EQ(ran.exit, 2);
        EXPECT_NE(ran.err.find("Zürich Ölflug.zrf"), std::string::npos) << ran.err;
        EXPECT_EQ(zrtest::readText(zurich), before);
        EXPECT_EQ(fs::last_write_time(zurich), date);
        EXPECT_EQ(namesInFolder(), (std::set<std::string>{kZurich, kPolet}));
    }
}

}  // namespace
