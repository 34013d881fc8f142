// `zrf export`: a flight into the formats other programs open. Each writer formats into a
// TextBuffer; the command writes the buffer to its file in one go.
#pragma once

#include <optional>
#include <string_view>

#include "Flight.h"
#include "TextBuffer.h"

namespace zrf {

enum class Format { Csv, CloudAhoy, Gpx, Kml, GeoJson, Igc };

struct FormatName {
    Format format;
    const char *name;        // as --to takes it
    const char *extension;   // of the file written beside the recording
};
inline constexpr FormatName kFormats[] = {
    {Format::Csv, "csv", ".csv"},         {Format::CloudAhoy, "cloudahoy", ".cloudahoy.csv"},
    {Format::Gpx, "gpx", ".gpx"},         {Format::Kml, "kml", ".kml"},
    {Format::GeoJson, "geojson", ".geojson"}, {Format::Igc, "igc", ".igc"},
};
std::optional<FormatName> FindFormat(std::string_view name);
const FormatName &NameOf(Format format);

void WriteCsv(const Flight &flight, TextBuffer &out);        // ExportCsv.cpp
void WriteCloudAhoy(const Flight &flight, TextBuffer &out);  // ExportCloudAhoy.cpp
void WriteGpx(const Flight &flight, TextBuffer &out);        // ExportGpx.cpp
void WriteKml(const Flight &flight, TextBuffer &out);        // ExportKml.cpp
void WriteGeoJson(const Flight &flight, TextBuffer &out);    // ExportGeoJson.cpp
void WriteIgc(const Flight &flight, TextBuffer &out);        // ExportIgc.cpp

void WriteFlight(Format format, const Flight &flight, TextBuffer &out);

}  // namespace zrf
