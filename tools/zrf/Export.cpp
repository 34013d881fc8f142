#include "Export.h"

namespace zrf {

std::optional<FormatName> FindFormat(std::string_view name) {
    for (const FormatName &f : kFormats)
        if (name == f.name) return f;
    return std::nullopt;
}

const FormatName &NameOf(Format format) {
    for (const FormatName &f : kFormats)
        if (f.format == format) return f;
    return kFormats[0];
}

void WriteFlight(Format format, const Flight &flight, TextBuffer &out, const ExportExtras &extras) {
    switch (format) {
    case Format::Csv: WriteCsv(flight, out); break;
    case Format::CloudAhoy: WriteCloudAhoy(flight, out, extras.tail); break;
    case Format::Gpx: WriteGpx(flight, out); break;
    case Format::Kml: WriteKml(flight, out); break;
    case Format::GeoJson: WriteGeoJson(flight, out); break;
    case Format::Igc: WriteIgc(flight, out); break;
    case Format::Acmi: WriteAcmi(flight, out); break;
    }
}

}  // namespace zrf
