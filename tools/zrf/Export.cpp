#include "Export.h"

#include <cmath>

namespace zrf {

void AppendWrappedBearing(TextBuffer &out, double degrees, int decimals) {
    double scale = std::pow(10.0, decimals), turn = 360.0 * scale;
    double units = std::fmod(std::round(degrees * scale), turn);
    if (!(units > 0)) units = units < 0 ? units + turn : 0.0;   // and -0 is 0
    out.fixed(units / scale, decimals);
}

void AppendExactBearing(TextBuffer &out, float degrees) {
    if (!(degrees >= 0.0f && degrees < 360.0f) || std::signbit(degrees)) {
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0.0f) degrees += 360.0f;
        if (!(degrees > 0.0f && degrees < 360.0f)) degrees = 0.0f;   // -0, and -1e-9 + 360 rounding to 360
    }
    out.exact(degrees);
}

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

void WriteFlight(Format format, const Flight &flight, TextBuffer &out, const ExportExtras &extras, ExportNotes *notes) {
    ExportNotes unread;
    ExportNotes &said = notes ? *notes : unread;
    switch (format) {
    case Format::Csv: WriteCsv(flight, out); break;
    case Format::CloudAhoy: WriteCloudAhoy(flight, out, extras.tail); break;
    case Format::Gpx: WriteGpx(flight, out); break;
    case Format::Kml: WriteKml(flight, out); break;
    case Format::GeoJson: WriteGeoJson(flight, out, said); break;
    case Format::Igc: WriteIgc(flight, out, said); break;
    case Format::Acmi: WriteAcmi(flight, out); break;
    case Format::Fdr: WriteFdr(flight, out, extras.tail, said); break;
    }
}

}  // namespace zrf
