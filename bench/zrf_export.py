#!/usr/bin/env python3
"""What a user could write instead of `zrf export --to gpx|csv`: a recording read with struct
and written out as the same bytes zrf writes, for the whole-process benchmark
(bench/zrf_whole_process.py) to time zrf against.

    python3 bench/zrf_export.py gpx|csv FILE.zrf OUT --date YYYY-MM-DD

It covers what the benchmark's flight holds: every record usable and no teleport (one segment),
no take-off or touchdown (the flight finder's waypoints), a day of its own (no midnight).
"""
import datetime
import decimal
import math
import os
import struct
import sys

HEADER = struct.Struct("<5if256s")
RECORD = struct.Struct("<6d18f2if3i")
FEET_PER_METRE = 3.28
EARTH_RADIUS = 6371008.8
RADIANS_PER_DEGREE = 3.14159265358979323846 / 180.0
KNOTS_PER_MPS = 3600.0 / 1852.0
EASTERNMOST = 180.0 - 0.5e-7
FLOAT = struct.Struct("<f")


def exact_double(v):
    """The shortest text that reads back to v, never in exponent form (std::to_chars)."""
    text = repr(v)
    if "e" in text:
        return format(decimal.Decimal(text), "f")
    return text[:-2] if text.endswith(".0") else text


def exact_float(v):
    """The same for a 32-bit float: the fewest digits that read back to the same float."""
    low, high = 1, 9   # 9 digits always read back; if n do, so do n + 1: the least by halving
    while low < high:
        n = (low + high) // 2
        if FLOAT.unpack(FLOAT.pack(float("%.*g" % (n, v))))[0] == v:
            high = n
        else:
            low = n + 1
    return exact_double(float("%.*g" % (low, v)))


def bearing(degrees, decimals):
    if 0.0 <= degrees < 359.0:
        return "%.*f" % (decimals, degrees)
    scale = 10.0 ** decimals
    turn = 360.0 * scale
    units = math.fmod(float(round_half_away(degrees * scale)), turn)
    if not units > 0:
        units = units + turn if units < 0 else 0.0
    return "%.*f" % (decimals, units / scale)


def round_half_away(x):
    return math.floor(x + 0.5) if x >= 0 else -math.floor(-x + 0.5)


def iso_time(seconds):
    units = round_half_away(seconds * 1000)
    days, ms = divmod(units, 86400000)
    date = datetime.date(1970, 1, 1) + datetime.timedelta(days=days)
    s, ms = divmod(ms, 1000)
    return "%sT%02d:%02d:%02d.%03dZ" % (date.isoformat(), s // 3600, s // 60 % 60, s % 60, ms)


class Motion:
    """Speed, track and climb from consecutive samples, as zrf derives them (tools/zrf/Motion.h)."""

    def __init__(self, records, times):
        self.records, self.times = records, times
        self.speed = self.climb = self.track = 0.0
        self.moved = False
        self.cos_at, self.cos_lat = 1000.0, 1.0

    def at(self, i):
        a, b = (i - 1, i) if i > 0 else (0, 1)
        if b < len(self.records):
            seconds = self.times[b] - self.times[a]
            if seconds >= 1e-3:
                ra, rb = self.records[a], self.records[b]
                d_lat = rb[0] - ra[0]
                d_lon = rb[1] - ra[1]
                if d_lon > 180.0:
                    d_lon -= 360.0
                if d_lon < -180.0:
                    d_lon += 360.0
                if abs(ra[0] - self.cos_at) > 0.05:
                    self.cos_at, self.cos_lat = ra[0], math.cos(ra[0] * RADIANS_PER_DEGREE)
                east = d_lon * self.cos_lat
                metres = EARTH_RADIUS * RADIANS_PER_DEGREE * math.sqrt(d_lat * d_lat + east * east)
                self.speed = metres / seconds
                if metres > 0:
                    degrees = math.atan2(east, d_lat) / RADIANS_PER_DEGREE
                    self.track, self.moved = (degrees + 360.0 if degrees < 0 else degrees), True
                self.climb = (rb[2] - ra[2]) / seconds * 60.0
        else:
            self.speed = self.climb = 0.0
        if not self.moved:
            self.track = math.fmod(self.records[i][8] + 360.0, 360.0)
        return self.speed, self.track, self.climb


def gpx(name, aircraft, records, times):
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n'
           '<gpx version="1.1" creator="zrf" xmlns="http://www.topografix.com/GPX/1/1"\n'
           ' xmlns:gpxtpx="http://www.garmin.com/xmlschemas/TrackPointExtension/v2">\n'
           "<metadata><name>%s</name></metadata>\n<trk><name>%s</name>\n<trkseg>\n" % (name, aircraft)]
    motion = Motion(records, times)
    for i, r in enumerate(records):
        speed, track, _ = motion.at(i)
        lon = r[1] - 360.0 if r[1] >= EASTERNMOST else r[1]
        out.append('<trkpt lat="%.7f" lon="%.7f"><ele>%.2f</ele><time>%s</time><extensions><gpxtpx:TrackPointExtension>'
                   "<gpxtpx:speed>%.2f</gpxtpx:speed><gpxtpx:course>%s</gpxtpx:course></gpxtpx:TrackPointExtension>"
                   "</extensions></trkpt>\n" % (r[0], lon, r[2] / FEET_PER_METRE, iso_time(times[i]), speed, bearing(track, 1)))
    out.append("</trkseg>\n</trk>\n</gpx>\n")
    return "".join(out)


def csv(records, times):
    out = ["time_utc,zulu_s,latitude_deg,longitude_deg,altitude_m,altitude_ft,local_x_m,local_y_m,local_z_m,"
           "pitch_deg,roll_deg,heading_deg" + "".join(",gear_%d_ratio" % g for g in range(1, 11)) +
           ",flaps_ratio,speedbrake_ratio,pitch_control_ratio,aileron_ratio,rudder_ratio,"
           "taxi_lights_on,landing_lights_on,beacon_lights_on,nav_lights_on,strobe_lights_on,"
           "ground_speed_kt,vertical_speed_fpm,ground_speed_m_s,course_deg\r\n"]
    motion = Motion(records, times)
    for i, r in enumerate(records):
        speed, track, climb = motion.at(i)
        metres = r[2] / FEET_PER_METRE
        fields = [iso_time(times[i]), exact_float(r[26]), exact_double(r[0]), exact_double(r[1]), "%.3f" % metres,
                  "%.3f" % (metres / 0.3048), exact_double(r[3]), exact_double(r[4]), exact_double(r[5])]
        fields += [exact_float(v) for v in r[6:9]]          # pitch, roll, heading (in [0, 360) here)
        fields += [exact_float(v) for v in r[9:19]]         # the gear
        fields += [exact_float(v) for v in r[19:24]]        # flaps .. rudder
        fields += [str(r[24]), str(r[25]), str(r[27]), str(r[28]), str(r[29])]
        fields += ["%.2f" % (speed * KNOTS_PER_MPS), "%.1f" % climb, "%.3f" % speed, bearing(track, 2)]
        out.append(",".join(fields) + "\r\n")
    return "".join(out)


def main():
    kind, source, target = sys.argv[1:4]
    day = datetime.date.fromisoformat(sys.argv[sys.argv.index("--date") + 1])
    with open(source, "rb") as f:
        data = f.read()
    header = HEADER.unpack_from(data)
    path = header[6].split(b"\0")[0].decode("utf-8", "replace")
    aircraft = os.path.splitext(path.replace("\\", "/").split("/")[-1])[0]
    records = list(RECORD.iter_unpack(data[HEADER.size:HEADER.size + (len(data) - HEADER.size) // RECORD.size * RECORD.size]))
    midnight = (day - datetime.date(1970, 1, 1)).days * 86400.0
    times = [midnight + r[26] for r in records]
    name = os.path.splitext(os.path.basename(source))[0]
    text = gpx(name, aircraft, records, times) if kind == "gpx" else csv(records, times)
    with open(target, "wb") as f:
        f.write(text.encode("utf-8"))


if __name__ == "__main__":
    main()
