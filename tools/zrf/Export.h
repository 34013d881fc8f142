// `zrf export`: a flight into the formats other programs open. Each writer formats into a
// TextBuffer; the command writes the buffer to its file in one go.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Flight.h"
#include "Motion.h"
#include "TextBuffer.h"

namespace zrf {

enum class Format { Csv, CloudAhoy, Gpx, Kml, GeoJson, Igc, Acmi, Fdr };

struct FormatName {
    Format format;
    const char *name;        // as --to takes it
    const char *extension;   // of the file written beside the recording
};
inline constexpr FormatName kFormats[] = {
    {Format::Csv, "csv", ".csv"},         {Format::CloudAhoy, "cloudahoy", ".cloudahoy.csv"},
    {Format::Gpx, "gpx", ".gpx"},         {Format::Kml, "kml", ".kml"},
    {Format::GeoJson, "geojson", ".geojson"}, {Format::Igc, "igc", ".igc"},
    {Format::Acmi, "acmi", ".acmi"},         {Format::Fdr, "fdr", ".fdr"},
};
std::optional<FormatName> FindFormat(std::string_view name);
const FormatName &NameOf(Format format);

// What the command line adds to a flight, for the formats that carry it.
struct ExportExtras {
    std::string tail;   // the aircraft's registration (CloudAhoy's and X-Plane's TAIL)
};

// What an export leaves out of the flight, a line each for the user.
using ExportNotes = std::vector<std::string>;

void WriteCsv(const Flight &flight, TextBuffer &out);        // ExportCsv.cpp
void WriteCloudAhoy(const Flight &flight, TextBuffer &out, const std::string &tail);   // ExportCloudAhoy.cpp
void WriteGpx(const Flight &flight, TextBuffer &out);        // ExportGpx.cpp
void WriteKml(const Flight &flight, TextBuffer &out);        // ExportKml.cpp
void WriteGeoJson(const Flight &flight, TextBuffer &out, ExportNotes &notes);   // ExportGeoJson.cpp
void WriteIgc(const Flight &flight, TextBuffer &out, ExportNotes &notes);       // ExportIgc.cpp
void WriteAcmi(const Flight &flight, TextBuffer &out);       // ExportAcmi.cpp
void WriteFdr(const Flight &flight, TextBuffer &out, const std::string &tail, ExportNotes &notes);   // ExportFdr.cpp

// A point's derived motion as each export writes it, kept apart so the benchmark measures
// what the derived values add with the exports' own text.
void AppendCsvMotion(TextBuffer &out, const Motion &m);         // ExportCsv.cpp: its four columns
void AppendCloudAhoyMotion(TextBuffer &out, const Motion &m);   // ExportCloudAhoy.cpp: GS, TRK
void AppendGpxMotion(TextBuffer &out, const Motion &m);         // ExportGpx.cpp: the extensions element

// A course or heading, degrees true, as readers take them: in [0, 360) at the printed precision,
// rounded first and then wrapped, so 359.97 with one decimal is 0.0, never 360.0.
void AppendWrappedBearing(TextBuffer &out, double degrees, int decimals);   // Export.cpp
inline void AppendBearing(TextBuffer &out, double degrees, int decimals) {
    if (degrees >= 0.0 && degrees < 359.0) out.fixed(degrees, decimals);   // nearly all: nothing to wrap
    else AppendWrappedBearing(out, degrees, decimals);
}
// The same at full precision, for the CSV's recorded heading: as recorded when it is in [0, 360).
void AppendExactBearing(TextBuffer &out, float degrees);   // Export.cpp

void WriteFlight(Format format, const Flight &flight, TextBuffer &out, const ExportExtras &extras = {},
                 ExportNotes *notes = nullptr);

}  // namespace zrf
