// How a simulated X-Plane starts: its version, frame rate, aircraft and X-Plane folder.
#pragma once

#include <filesystem>
#include <string>

namespace xphost {

struct SimOptions {
    int xplaneVersion = 11550;           // what XPLMGetVersions reports
    // The XPLM API revision XPLMGetVersions reports, and what the simulator has: below 300 it
    // has none of the XPLM300/301 calls (XPLMFindSymbol answers null, a direct call is a fault),
    // below 302 no native widget windows. 303 is X-Plane 11.50's.
    int xplmVersion = 303;
    // The main window's lower-left corner on the global desktop, in boxels (a monitor left of
    // or below it moves it): modern windows live in those coordinates, legacy ones in pixels.
    int desktopLeft = 0, desktopBottom = 0;
    double framesPerSecond = 60.0;       // the frame loop's rate
    std::string aircraftRelative = "Aircraft/Laminar Research/Cessna 172SP/Cessna_172SP.acf";
    // Where the X-Plane folder lies below a fresh temporary folder, for example
    // "Aircraft Sims/X-Plane 12"; empty: the temporary folder is the X-Plane folder.
    std::string rootBelowTemporary = "";
    // An X-Plane folder to use as it is, and to leave behind: a second simulator (in this or
    // another process) starts where an earlier one stopped or died. Empty: a fresh temp folder,
    // removed at the end.
    std::filesystem::path existingRoot = {};
};

}  // namespace xphost
