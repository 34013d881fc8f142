// win.xpl and lin.xpl record the same scripted flight into the same bytes, but for the
// separators of the aircraft path. The two binaries run in different builds: the Linux suite
// leaves its recording in a folder both builds know (ZR_CROSS_PLATFORM_DIR), and the Windows
// suite, which `make test` runs after it, records the same flight and compares.
#include <cstring>

#include "support/Recorder.h"

using namespace zrtest;

namespace {

#ifdef _WIN32
constexpr char kMine[] = "win.zrf", kTheirs[] = "lin.zrf";

// The path field with both systems' separators written alike; every other byte as it is.
std::string WithOneSeparator(std::string bytes) {
    for (std::size_t i = 24; i < 280 && i < bytes.size(); ++i)
        if (bytes[i] == '\\') bytes[i] = '/';
    return bytes;
}
#else
constexpr char kMine[] = "lin.zrf";
#endif

class CrossPlatform : public RecorderTest {};

TEST_F(CrossPlatform, BothSystemsRecordTheScriptedCircuitByteForByte) {
    start("[CONFIG]\nFRAMERATE = 10\n");
    sim.loadUserAircraft("Aircraft/Laminar Research/Cessna 172SP/Cessna_172SP.acf");
    openRecorder();
    createFile();
    press(" Record");
    sim.flight().start();
    for (int s = 0; s < 1200 && !sim.flight().finished(); ++s) sim.runFor(1.0);
    press(" Stop");
    std::string mine = readText(recordingFile());
    ASSERT_GT(mine.size(), 280u + 144u * 1000) << "a whole circuit";
    EXPECT_NE(mine.find("Cessna 172SP" + sim.separator() + "Cessna_172SP.acf"), std::string::npos);

    std::filesystem::path shared = ZR_CROSS_PLATFORM_DIR;
    std::filesystem::create_directories(shared);
    writeText(shared / kMine, mine);
#ifdef _WIN32
    ASSERT_TRUE(std::filesystem::exists(shared / kTheirs))
        << "no " << kTheirs << " in " << shared.string() << ": the Linux suite writes it, and make test runs it first";
    std::string theirs = readText(shared / kTheirs);
    ASSERT_EQ(theirs.size(), mine.size()) << "both recorded the same number of samples";
    std::string a = WithOneSeparator(mine), b = WithOneSeparator(theirs);
    std::size_t differ = 0;
    while (differ < a.size() && a[differ] == b[differ]) ++differ;
    EXPECT_EQ(differ, a.size()) << "first difference at byte " << differ
                                << (differ >= 280 ? ", record " + std::to_string((differ - 280) / 144) : std::string(", in the header"));
#endif
}

}  // namespace
