#include "shell/RecoveryNotice.h"

#include <cstring>

#include "dialogs/MessageBox.h"
#include "text/BoundedText.h"

namespace {

RecoveryOutcome Pending;

// "Recording recovered: a.zrf, b.zrf", as many names as the line holds.
void NameRecovered(char *line, std::size_t size) {
    FormatText(line, size, "Recording recovered: %s", Pending.recovered[0].file);
    for (int i = 1; i < Pending.recoveredCount; ++i) {
        char longer[300];
        if (!FormatText(longer, sizeof longer, "%s, %s", line, Pending.recovered[i].file) || std::strlen(longer) >= size)
            break;
        CopyText(line, size, longer);
    }
}

}  // namespace

void KeepRecoveryNotice(const RecoveryOutcome &outcome) { Pending = outcome; }

void ShowRecoveryNotice() {
    char line1[300], line2[300];
    if (Pending.recoveredCount > 0) {
        NameRecovered(line1, sizeof line1);
        const RecoveredRecording &first = Pending.recovered[0];
        if (Pending.recoveredCount + Pending.waitingCount + Pending.damagedCount > 1) {
            long samples = 0;
            for (int i = 0; i < Pending.recoveredCount; ++i) samples += Pending.recovered[i].samples;
            FormatText(line2, sizeof line2, "%ld samples; more in the log.", samples);
        } else if (first.leftBeside[0] != '\0') {
            FormatText(line2, sizeof line2, "%ld samples; %s is kept as it was.", first.samples, first.leftBeside);
        } else {
            FormatText(line2, sizeof line2, "%ld samples kept from X-Plane's stop.", first.samples);
        }
        ShowMessageBox(kInformationTitle, line1, line2);
    } else if (Pending.waitingCount > 0) {
        FormatText(line1, sizeof line1, "Recording not recovered: %s", Pending.firstWaiting);
        ShowMessageBox(kErrorTitle, line1, "It is kept for the next start.");
    } else if (Pending.damagedCount > 0) {
        FormatText(line2, sizeof line2, "Its samples are kept in %s; more in the log.", Pending.firstDamaged);
        ShowMessageBox(kErrorTitle, "Recording not recovered: its safety net is damaged.", line2);
    }
    Pending = RecoveryOutcome{};
}
