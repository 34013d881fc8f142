// `zrf check`: each file read and judged (Check.h), its report on stdout as it is made.
#include "Check.h"
#include "Commands.h"
#include "SystemText.h"

namespace zrf {

int RunCheck(const CheckOptions &options, Console &console) {
    int exit = kExitOk;
    for (const std::string &file : options.files) {
        ReadResult read = ReadRecordingFile(PathOf(file));
        CheckReport report = CheckRead(read, ReadFailure(read, file));
        if (!report.valid()) exit = kExitBadInput;
        AppendCheckReport(console.out, file, report);
        console.flush();
    }
    return exit;
}

}  // namespace zrf
