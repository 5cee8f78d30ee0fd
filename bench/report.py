"""Runs every benchmark and prints each figure beside its limit."""

import argparse
import json
import subprocess
from pathlib import Path

import machine_times

BUILD = Path(__file__).resolve().parents[1] / "build"
MIB = 1 << 20
RUNS = 3


def run(program, only="."):
    """The quickest of several runs of each benchmark, by name."""
    command = [BUILD / "bench/bench" / f"{program}_bench", "--benchmark_format=json", f"--benchmark_filter={only}"]
    results = []
    for _ in range(RUNS):
        results += json.loads(subprocess.run(command, check=True, capture_output=True).stdout)["benchmarks"]
    for result in results:
        assert not result.get("error_occurred"), result["error_message"]
    results.sort(key=lambda result: result["cpu_time"], reverse=True)
    return {result["name"].split("/iterations")[0]: result for result in results}


def ratio(results, slower, faster):
    return results[slower]["cpu_time"] / results[faster]["cpu_time"]


def host_rows():
    forms = run("forms", "per_form:25")
    many, few = (f"LoadAndEvaluate/questions:{count}/per_form:25" for count in (5000, 500))
    yield "5,000 questions against 500", ratio(forms, many, few), 15, "x"

    frames = run("toolkit", "Frame")
    opaque = ratio(frames, "ComposeFrame/Opaque", "CopyFrame")
    yield "Opaque frame against a copy", opaque, 2, "x"
    both = ratio(frames, "ComposeFrame/OpaqueAndTranslucent", "CopyFrame")
    yield "Translucent layer against a copy", both - opaque, 6, "x"
    yield "Cached glyphs rasterised again", run("raster", "Cached")["DrawCachedText"]["rasterised_again"], 0, ""

    keys = run("advanced_mode")
    yield "Screen repainted by a focus move", keys["MoveFocus"]["screens_repainted"] * 100, 25, "%"
    yield "Host: a key's frame", max(keys[name]["real_time"] for name in ("MoveFocus", "ChangeOption")), 5, "ms"
    yield "Host: a page switch's first frame", keys["SwitchPage"]["real_time"], 16, "ms"
    yield "Host: the setup key to setup drawn", run("setup_entry")["EnterSetup"]["real_time"], None, "ms"
    yield "Peak memory in setup", run("memory")["TourOfSetup"]["peak_mib"], 32, "MiB"

    downloads = run("download")
    yield "Receiving 16 MiB against 4", ratio(downloads, "Download/16", "Download/4"), 5, "x"
    yield "Memory for that, with its image", downloads["Download/16"]["peak_mib"], 33, "MiB"


def machine_rows(baseline):
    generated = BUILD / "firmware/generated"
    font_size = (generated / "embedded_font.inc").read_text().count(",")
    size = (BUILD / "firmware/QiroSetup.efi").stat().st_size - (generated / "strings.hii").stat().st_size - font_size
    yield "Driver without fonts and strings", size / MIB, 1.2, "MiB"

    without, with_driver = machine_times.boot_times()
    yield f"QEMU, counted: added to a boot of {without:.0f} ms", (with_driver / without - 1) * 100, 2, "%"
    yield "QEMU: a 4000x3000 logo adds", machine_times.logo_delay(), 500, "ms"
    yield "QEMU, counted: a 4000x3000 logo adds", machine_times.logo_delay(counted=True), None, "ms"
    for load, machine in ((0, "quiet"), (machine_times.HOGS, "busy")):
        times = machine_times.setup_times(load, baseline)
        for before in ("", "before ") if baseline else ("",):
            yield from setup_rows(f"QEMU {machine}, {before.strip() or 'now'}:", times, before)
        yield f"QEMU {machine}: stock menu's focus move", times["stock focus"], None, "ms"
        yield f"QEMU {machine}: a screendump of ours", times["screendump"], None, "ms"
        yield f"QEMU {machine}: a screendump of stock", times["stock screendump"], None, "ms"


def setup_rows(title, times, before):
    """Keys against the stock menu's focus move, with the absolute time beside each."""
    yield f"{title} DEL to setup drawn", times[before + "open"], 300, "ms"
    for name, what in (("focus", "a focus move"), ("option", "a new option"), ("page", "a page switch")):
        milliseconds = times[before + name]
        yield f"{title} {what}", milliseconds / times["stock focus"], 0.7, "x stock", f"{milliseconds:.1f} ms"


def main():
    options = argparse.ArgumentParser(description=__doc__)
    options.add_argument("--before", type=Path, help="a firmware build folder to time beside this one, turn by turn")
    arguments = options.parse_args()
    print(f"{'':44}{'measured':>9}{'limit':>14}")
    for rows in (host_rows(), machine_rows(arguments.before)):
        for name, value, limit, unit, *beside in rows:
            missed = limit is not None and value > limit
            line = f"{name:44}{value:9.2f} {unit:8}{'' if limit is None else limit:>5}  {''.join(beside):10}"
            print(f"{line}{'MISSED' if missed else ''}".rstrip(), flush=True)


if __name__ == "__main__":
    main()
