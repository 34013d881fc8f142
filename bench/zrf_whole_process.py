#!/usr/bin/env python3
"""zrf as the user waits for it: whole processes started from here, each reading its input and
writing its output, against what a user would run instead, the two sides alternating within one
run (A B, then B A). Prints each side's median, the median of the paired ratios and each goal
met or NOT met. Run by hand (it takes a minute or two):

    python3 bench/zrf_whole_process.py [--zrf build/linux/tools/zrf/zrf] [--runs 7]

- info and check against `cat FILE > /dev/null` of the same 36 MB recording (the bytes read,
  nothing made of them): goal within 2x;
- export --to gpx and --to csv into a new file against bench/zrf_export.py, a Python struct
  script writing the same bytes (checked byte for byte once): goal at least 5x faster;
- an export replacing an existing file (which waits for the disk first) beside the new one, as
  information;
- what a run costs before it reads a byte (zrf info on a header-only recording, zrf --version)
  against cat of that file, and what is left of each side's time for the 36 MB, as information:
  the fixed cost apart from the cost per byte.
"""
import argparse
import math
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDS = 250000
DATE = "2026-07-14"


def write_flight(path):
    """Two hours and three quarters at 25 samples a second round a wide loop at about 110 kt,
    every field moving: the largest recording the recorder writes."""
    out = bytearray(struct.pack("<5if256s", 280, 144, 3, 1, 0, 25.0,
                                b"Aircraft/Laminar Research/Cessna 172 SP/Cessna_172SP.acf"))
    record = struct.Struct("<6d18f2if3i")
    for i in range(RECORDS):
        t = i * 0.04
        alt = 1906.0 + 4000.0 * (1 - math.cos(t / 900.0))
        gear = 0.5 + 0.5 * math.cos(t / 400.0)
        out += record.pack(47.26 + 0.3 * math.sin(t / 600.0), 11.34 + 0.4 * math.cos(t / 600.0), alt,
                           1000.0 * math.sin(t / 300.0), alt / 3.28, -1000.0 * math.cos(t / 300.0),
                           3.0 * math.sin(t / 50.0), 20.0 * math.sin(t / 70.0), math.fmod(t / 10.0, 360.0),
                           gear, gear, gear, 0, 0, 0, 0, 0, 0, 0,
                           0.5 + 0.5 * math.sin(t / 600.0), 0.0, 0.1 * math.sin(t / 5.0), 0.2 * math.sin(t / 7.0),
                           0.05 * math.sin(t / 3.0), 0, (i // 10000) % 2, 36000.0 + t, 1, 1, 0)
    with open(path, "wb") as f:
        f.write(out)


def seconds(command, before=None):
    """One whole process, from its start to its exit; stdout thrown away."""
    if before:
        before()
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    took = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit("%s failed (%d): %s" % (" ".join(command), done.returncode, done.stderr.decode(errors="replace")))
    return took


def removing(path):
    return lambda: os.path.exists(path) and os.remove(path)


def pairs(runs, a, b):
    """runs interleaved pairs of (a, b), the order alternating; each side's times."""
    ta, tb = [], []
    for k in range(runs):
        if k % 2 == 0:
            ta.append(a()), tb.append(b())
        else:
            tb.append(b()), ta.append(a())
    return ta, tb


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zrf", default=os.path.join(HERE, "..", "build", "linux", "tools", "zrf", "zrf"))
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    zrf = os.path.abspath(args.zrf)
    script = os.path.join(HERE, "zrf_export.py")
    work = tempfile.mkdtemp(prefix="zrf-whole-")
    flight = os.path.join(work, "flight.zrf")
    write_flight(flight)

    # The same bytes on both sides, checked once.
    for kind in ("gpx", "csv"):
        ours, theirs = os.path.join(work, "zrf." + kind), os.path.join(work, "py." + kind)
        seconds([zrf, "export", "--to", kind, "--date", DATE, "-o", ours, flight])
        seconds([sys.executable, script, kind, flight, theirs, "--date", DATE])
        with open(ours, "rb") as x, open(theirs, "rb") as y:
            if x.read() != y.read():
                sys.exit("the Python script's %s differs from zrf's: no comparison" % kind)
        print("%s: the Python script writes zrf's bytes (%d)" % (kind, os.path.getsize(ours)))

    cat_of = lambda path: lambda: seconds(["sh", "-c", 'exec cat "$0" >/dev/null', path])
    cat = cat_of(flight)
    whole = {}
    all_met = True
    print("\n%d runs each, sides alternating; wall ms, median          zrf   other   paired ratio   goal" % args.runs)

    for command in ("info", "check"):
        tz, tc = pairs(args.runs, lambda: seconds([zrf, command, flight]), cat)
        ratio = statistics.median(z / c for z, c in zip(tz, tc))
        whole[command], whole["cat"] = statistics.median(tz), statistics.median(tc)
        met = ratio <= 2.0
        all_met &= met
        print("  zrf %-6s vs cat > /dev/null                 %7.1f %7.1f %9.2fx      within 2x: %s" %
              (command, 1e3 * statistics.median(tz), 1e3 * statistics.median(tc), ratio, "met" if met else "NOT met"))

    for kind in ("gpx", "csv"):
        ours, theirs = os.path.join(work, "new." + kind), os.path.join(work, "py-new." + kind)
        tz, tp = pairs(args.runs,
                       lambda: seconds([zrf, "export", "--to", kind, "--date", DATE, "-o", ours, flight], removing(ours)),
                       lambda: seconds([sys.executable, script, kind, flight, theirs, "--date", DATE], removing(theirs)))
        faster = statistics.median(p / z for z, p in zip(tz, tp))
        met = faster >= 5.0
        all_met &= met
        print("  zrf export %-3s (new file) vs Python struct  %7.1f %7.1f %9.2fx faster  at least 5x: %s" %
              (kind, 1e3 * statistics.median(tz), 1e3 * statistics.median(tp), faster, "met" if met else "NOT met"))

    # Information: the wait for the disk that a replaced file still has.
    ours = os.path.join(work, "again.gpx")
    fresh = lambda: seconds([zrf, "export", "--to", "gpx", "--date", DATE, "-o", ours, flight], removing(ours))
    again = lambda: seconds([zrf, "export", "--to", "gpx", "--date", DATE, "-o", ours, flight])
    tn, tr = pairs(args.runs, fresh, again)
    print("  zrf export gpx: new file vs replacing one  %7.1f %7.1f %9.2fx      (information: the replace syncs)" %
          (1e3 * statistics.median(tn), 1e3 * statistics.median(tr), statistics.median(r / n for n, r in zip(tn, tr))))

    # Information: the cost of a run that reads nothing, and what the bytes add to it.
    tiny = os.path.join(work, "header-only.zrf")
    with open(flight, "rb") as f, open(tiny, "wb") as g:
        g.write(f.read(280))
    te, tc = pairs(args.runs, lambda: seconds([zrf, "info", tiny]), cat_of(tiny))
    tv, _ = pairs(args.runs, lambda: seconds([zrf, "--version"]), cat_of(tiny))
    empty, cat_empty = statistics.median(te), statistics.median(tc)
    print("  an empty run: zrf info of a header-only file %.1f ms, zrf --version %.1f ms, cat of it %.1f ms" %
          (1e3 * empty, 1e3 * statistics.median(tv), 1e3 * cat_empty))
    print("  the 36 MB beyond the empty run: zrf info %.1f ms, zrf check %.1f ms, cat %.1f ms   (information)" %
          (1e3 * (whole["info"] - empty), 1e3 * (whole["check"] - empty), 1e3 * (whole["cat"] - cat_empty)))

    print("\nGoals (info and check within 2x of cat; each export at least 5x faster than Python): %s" %
          ("met" if all_met else "NOT met"))
    for name in os.listdir(work):
        os.remove(os.path.join(work, name))
    os.rmdir(work)


if __name__ == "__main__":
    main()
