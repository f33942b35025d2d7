#!/usr/bin/python3
"""The show-length run's report: what the run's folder says, judged, plotted and summed up.

    tests/show_run/report.py RUN_FOLDER [--quiet-late-rate PER_MINUTE]

Reads samples.csv, events.csv, checks.csv and run.json from RUN_FOLDER (written by
zizezed_show_run) and writes beside them plot.svg and plot.png (the resident set, CPU, descriptors,
threads and frame timing over the run, the desktop's events marked and the warm-up shaded) and
summary.md (one screen, the verdict first). Exits 0 when every judgement holds, 1 when one fails
(each failed one printed on standard error), 2 when the folder cannot be read as a run.

A run is judged on what follows its warm-up, not on its end value: growth while the card settles
(fonts loaded, caches filled, the desktop's first answers) says nothing about a show of hours. The
same folder always gives the same files, so a report can be committed beside the document it
illustrates.
"""

import argparse
import csv
import json
import math
import os
import statistics
import sys

SAMPLE_COLUMNS = ("seconds", "resident_kib", "descriptors", "threads", "cpu_seconds")
HEALTH_COLUMNS = ("frames_presented", "passes_late", "longest_pass_ms")

# The bounds of the judgements.
RESIDENT_BOUND_MIB = 1.0
# A short run ends while the card's caches still fill with the texts and sizes it has not drawn yet
# (about a mebibyte a minute in the first minutes here): it is held to a leak's size, not the
# long run's bound.
SHORT_RUN_RESIDENT_BOUND_MIB = 4.0
SLOPE_BOUND_MIB_PER_HOUR = 0.1
RECOVERY_BOUND_SECONDS = 1.0
# CPU is noisy on a shared machine: only a clear upward trend fails, the last quarter after warm-up
# at more than twice the first and by more than a point of a core.
CPU_TREND_FACTOR = 2.0
CPU_TREND_FLOOR_PERCENT = 1.0
# A long run warms up for five minutes; a run shorter than SHORT_RUN_MINUTES for its first third,
# and its slope, over so few minutes, is reported without being judged.
WARMUP_MINUTES = 5.0
SHORT_RUN_MINUTES = 15.0
# Values at a moment of the run are taken over a few seconds' samples, so that one sample caught
# in the middle of a control burst or a redraw does not stand for the run.
WINDOW_SECONDS = 10.0
# What an event cost is read from the last sample before it to the first one this long after the card
# was right again.
EVENT_WINDOW_SECONDS = 5.0


class RunError(Exception):
    """The folder cannot be read as a run."""


def number(text):
    """A cell as a float, or None when it is empty."""
    text = (text or "").strip()
    if not text:
        return None
    try:
        return float(text)
    except ValueError as error:
        raise RunError(f"not a number: {text!r}") from error


def read_table(path, required):
    """The rows of a CSV file as dicts, and its header; raises RunError when a required column is missing."""
    with open(path, newline="", encoding="utf-8") as stream:
        reader = csv.DictReader(stream)
        header = reader.fieldnames or []
        missing = [column for column in required if column not in header]
        if missing:
            raise RunError(f"{os.path.basename(path)} lacks the column(s) {', '.join(missing)}")
        return list(reader), header


class Run:
    """What the run's folder holds, read and checked for shape."""

    def __init__(self, folder):
        self.folder = folder
        self.notes = []
        samples_path = os.path.join(folder, "samples.csv")
        if not os.path.exists(samples_path):
            raise RunError(f"no samples.csv in {folder}")
        rows, header = read_table(samples_path, SAMPLE_COLUMNS)
        self.samples = []
        for row in rows:
            sample = {column: number(row.get(column)) for column in SAMPLE_COLUMNS + HEALTH_COLUMNS}
            if None in (sample[column] for column in SAMPLE_COLUMNS):
                continue  # a row cut short when the run ended mid-write
            self.samples.append(sample)
        self.samples.sort(key=lambda sample: sample["seconds"])
        if len(self.samples) < 2:
            raise RunError("samples.csv holds fewer than two whole samples")
        absent = [column for column in HEALTH_COLUMNS if column not in header]
        if absent:
            self.notes.append(f"samples.csv has no column {', '.join(absent)}: the frame timing is not judged")
        self.health = not absent and any(sample["passes_late"] is not None for sample in self.samples)
        if not absent and not self.health:
            self.notes.append("the program's health never answered: the frame timing is not judged")

        self.info = {}
        info_path = os.path.join(folder, "run.json")
        if os.path.exists(info_path):
            with open(info_path, encoding="utf-8") as stream:
                try:
                    self.info = json.load(stream)
                except json.JSONDecodeError as error:
                    raise RunError(f"run.json is not JSON: {error}") from error
            if not isinstance(self.info, dict):
                raise RunError("run.json is not an object")
        else:
            self.notes.append("no run.json: the run's length is taken from its samples")

        self.events = self._optional_table(
            "events.csv", ("seconds", "event", "longest_pass_ms", "recovered_seconds", "ok"))
        self.checks = self._optional_table("checks.csv", ("seconds", "check", "ok", "detail"))

        self.start = self.samples[0]["seconds"]
        self.end = self.samples[-1]["seconds"]
        minutes = self.info.get("minutes")
        self.minutes = float(minutes) if isinstance(minutes, (int, float)) else (self.end - self.start) / 60
        warmup = self.info.get("warmup_minutes")
        if isinstance(warmup, (int, float)):
            self.warmup_minutes = float(warmup)
        elif self.minutes < SHORT_RUN_MINUTES:
            self.warmup_minutes = self.minutes / 3
        else:
            self.warmup_minutes = WARMUP_MINUTES
        self.short = self.minutes < SHORT_RUN_MINUTES
        self.warmup_end = self.start + self.warmup_minutes * 60

    def _optional_table(self, name, required):
        path = os.path.join(self.folder, name)
        if not os.path.exists(path):
            self.notes.append(f"no {name}")
            return []
        rows, _ = read_table(path, required)
        for row in rows:
            row["seconds"] = number(row["seconds"])
        return rows

    def after_warmup(self):
        return [sample for sample in self.samples if sample["seconds"] >= self.warmup_end]

    def window(self, at_end):
        """The samples of the first WINDOW_SECONDS after warm-up, or of the last ones of the run."""
        later = self.after_warmup()
        if at_end:
            return [sample for sample in later if sample["seconds"] > self.end - WINDOW_SECONDS]
        return [sample for sample in later if sample["seconds"] < self.warmup_end + WINDOW_SECONDS]


class Judgement:
    def __init__(self, name, measured, bound, passed):
        self.name = name
        self.measured = measured
        self.bound = bound
        self.passed = passed  # True, False, or None when only reported

    @property
    def word(self):
        return {True: "pass", False: "**FAIL**", None: "reported"}[self.passed]


def least_squares_slope(points):
    """The slope of the least-squares line through (x, y) points; None with fewer than two x."""
    if len(points) < 2:
        return None
    mean_x = statistics.fmean(x for x, _ in points)
    mean_y = statistics.fmean(y for _, y in points)
    spread = sum((x - mean_x) ** 2 for x, _ in points)
    if spread == 0:
        return None
    return sum((x - mean_x) * (y - mean_y) for x, y in points) / spread


def cpu_percent(first, last):
    elapsed = last["seconds"] - first["seconds"]
    return 100 * (last["cpu_seconds"] - first["cpu_seconds"]) / elapsed if elapsed > 0 else 0.0


def mib(kib):
    return kib / 1024


class Verdict:
    """Every judgement of a run, with the figures the summary and the plot show."""

    def __init__(self, run, quiet_late_rate=None):
        self.run = run
        self.judgements = []
        later = run.after_warmup()
        if len(later) < 2:
            self.judgements.append(Judgement(
                "samples after warm-up", f"{len(later)}", "at least two", False))
            self.slope = None
            return
        self._resident(run, later)
        self._counts(run)
        self._cpu(later)
        self._frames(run, later, quiet_late_rate)
        self._events(run)
        self._checks(run)

    def _resident(self, run, later):
        before = statistics.median(mib(s["resident_kib"]) for s in run.window(at_end=False))
        after = statistics.median(mib(s["resident_kib"]) for s in run.window(at_end=True))
        self.resident = (before, after)
        bound = SHORT_RUN_RESIDENT_BOUND_MIB if run.short else RESIDENT_BOUND_MIB
        self.judgements.append(Judgement(
            "resident set, end vs. after warm-up", f"{after - before:+.2f} MiB ({before:.1f} → {after:.1f})",
            f"within {bound:g} MiB" + (" (short run)" if run.short else ""), abs(after - before) <= bound))
        self.slope = least_squares_slope(
            [(s["seconds"] / 3600, mib(s["resident_kib"])) for s in later])
        if self.slope is None:
            return
        self.slope = round(self.slope, 4) + 0.0  # no "-0.000" for a flat run
        judged = None if run.short else self.slope < SLOPE_BOUND_MIB_PER_HOUR
        bound = f"under {SLOPE_BOUND_MIB_PER_HOUR:g} MiB/h" + (" (not judged: short run)" if run.short else "")
        self.judgements.append(Judgement(
            "resident set slope after warm-up",
            f"{self.slope:+.3f} MiB/h, {24 * self.slope:+.2f} MiB in 24 h", bound, judged))

    def _counts(self, run):
        # The fewest in each window: a descriptor or thread that a burst holds for a moment is no leak,
        # one that stays is.
        for column, name in (("descriptors", "descriptors"), ("threads", "threads")):
            before = int(min(s[column] for s in run.window(at_end=False)))
            after = int(min(s[column] for s in run.window(at_end=True)))
            self.judgements.append(Judgement(
                f"{name}, end vs. after warm-up", f"{before} → {after}", "equal", before == after))

    def _cpu(self, later):
        span = later[-1]["seconds"] - later[0]["seconds"]
        first_cut = later[0]["seconds"] + span / 4
        last_cut = later[-1]["seconds"] - span / 4
        first_quarter = [s for s in later if s["seconds"] <= first_cut]
        last_quarter = [s for s in later if s["seconds"] >= last_cut]
        first = cpu_percent(first_quarter[0], first_quarter[-1])
        last = cpu_percent(last_quarter[0], last_quarter[-1])
        self.cpu = (first, last)
        rising = last > CPU_TREND_FACTOR * first and last - first > CPU_TREND_FLOOR_PERCENT
        self.judgements.append(Judgement(
            "CPU, first vs. last quarter after warm-up", f"{first:.1f} % → {last:.1f} % of a core",
            f"at most {CPU_TREND_FACTOR:g}x", not rising))

    def _frames(self, run, later, quiet_late_rate):
        self.late_rate = None
        if not run.health:
            self.judgements.append(Judgement("passes late", "not reported by the program", "—", None))
            return
        timed = [s for s in later if s["passes_late"] is not None]
        if len(timed) < 2:
            self.judgements.append(Judgement(
                "passes late", "too few health readings after warm-up", "—", None))
            return
        late = timed[-1]["passes_late"] - timed[0]["passes_late"]
        minutes = (timed[-1]["seconds"] - timed[0]["seconds"]) / 60
        self.late_rate = late / minutes if minutes > 0 else 0.0
        if quiet_late_rate is None:
            bound, judged = "report only", None
        else:
            bound, judged = f"at most {quiet_late_rate:g} a minute", self.late_rate <= quiet_late_rate
        self.judgements.append(Judgement(
            "passes late after warm-up", f"{self.late_rate:.2f} a minute ({int(late)} in all)", bound, judged))
        longest = [s["longest_pass_ms"] for s in run.samples if s["longest_pass_ms"] is not None]
        if longest:
            self.judgements.append(Judgement("longest pass", f"{max(longest):.1f} ms", "—", None))

    def _events(self, run):
        # A short run is the quick one of the test suite, on a machine as busy as it happens to be: it
        # judges that every event was survived, and reports how long the card took; the second's
        # bound is a long run's judgement, taken on a machine left to it.
        self.failed_events = []
        slow = []
        slowest = 0.0
        for event in run.events:
            recovered = number(event["recovered_seconds"])
            if recovered is not None:
                slowest = max(slowest, recovered)
            if event["ok"].strip() != "1":
                self.failed_events.append(event)
            elif recovered is not None and recovered > RECOVERY_BOUND_SECONDS:
                slow.append(event)
        count = len(run.events)
        self.judgements.append(Judgement(
            "desktop events survived", f"{count - len(self.failed_events)} of {count}", "all",
            not self.failed_events))
        if not run.short:
            self.failed_events += slow
        self.judgements.append(Judgement(
            "card right again after each event", f"slowest {slowest:.2f} s, {len(slow)} over the bound",
            f"within {RECOVERY_BOUND_SECONDS:g} s" + (" (not judged: short run)" if run.short else ""),
            None if run.short else not slow))

    def _checks(self, run):
        self.failed_checks = [check for check in run.checks if check["ok"].strip() != "1"]
        count = len(run.checks)
        self.judgements.append(Judgement(
            "screen checks", f"{count - len(self.failed_checks)} of {count} ok", "all", not self.failed_checks))

    @property
    def failures(self):
        return [judgement for judgement in self.judgements if judgement.passed is False]


def event_cost(run, event):
    """The longest pass around one event, whether that is its own or only a bound, and the passes late.

    The program tells only its longest pass since it started: where that rose around the event, the
    new longest is the event's own; where it did not, the event's longest was no longer than it.
    Without the program's account, the run's own figure for the event stands."""
    seconds = event["seconds"]
    timed = [s for s in run.samples if s["passes_late"] is not None and s["longest_pass_ms"] is not None]
    if seconds is not None and timed:
        until = seconds + (number(event["recovered_seconds"]) or 0.0) + EVENT_WINDOW_SECONDS
        before = [s for s in timed if s["seconds"] <= seconds]
        after = [s for s in timed if s["seconds"] >= until] or timed[-1:]
        if before and after[0]["seconds"] > before[-1]["seconds"]:
            first, last = before[-1], after[0]
            rose = last["longest_pass_ms"] > first["longest_pass_ms"]
            longest = last["longest_pass_ms"] if rose else first["longest_pass_ms"]
            return longest, rose, int(last["passes_late"] - first["passes_late"])
    longest = number(event["longest_pass_ms"])
    return longest, longest is not None, None


def event_costs(run):
    """Per kind of event: how often, how often failed, the longest pass around it (its own where known,
    otherwise the bound), the passes late around it and the slowest recovery."""
    costs = {}
    for event in run.events:
        cost = costs.setdefault(event["event"], {"count": 0, "failed": 0, "own": None, "bound": None,
                                                 "late": None, "recovery": None})
        cost["count"] += 1
        cost["failed"] += event["ok"].strip() != "1"
        longest, own, late = event_cost(run, event)
        if longest is not None:
            key = "own" if own else "bound"
            cost[key] = longest if cost[key] is None else max(cost[key], longest)
        if late is not None:
            cost["late"] = (cost["late"] or 0) + late
        recovered = number(event["recovered_seconds"])
        if recovered is not None and (cost["recovery"] is None or recovered > cost["recovery"]):
            cost["recovery"] = recovered
    return dict(sorted(costs.items()))


def longest_text(cost):
    own, bound = cost["own"], cost["bound"]
    if own is not None and (bound is None or own >= bound):
        return f"{own:g} ms"
    if bound is not None:
        return f"at most {bound:g} ms"
    return "—"


def recovery_text(event):
    recovered = number(event["recovered_seconds"])
    return "the card was not right again" if recovered is None else f"the card right again after {recovered:.2f} s"


def summary(run, verdict):
    info = run.info
    lines = [f"# Show-length run: {'FAIL' if verdict.failures else 'PASS'}", ""]
    if verdict.failures:
        lines += ["Failed: " + "; ".join(judgement.name for judgement in verdict.failures) + ".", ""]
    head = [f"{run.minutes:.3g} minutes", f"warm-up {run.warmup_minutes:.3g} min"]
    if info.get("commit"):
        head.insert(1, f"commit {str(info['commit'])[:12]}")
    if info.get("started"):
        head.insert(1, f"started {info['started']}")
    load = [value for value in info.get("host_load") or [] if isinstance(value, (int, float))]
    if load:
        head.append(f"host load {statistics.fmean(load):.2f} on average, {max(load):.2f} at most")
    lines += [", ".join(head) + ".", ""]
    lines += ["| judgement | measured | bound | result |", "|---|---|---|---|"]
    lines += [f"| {j.name} | {j.measured} | {j.bound} | {j.word} |" for j in verdict.judgements]
    costs = event_costs(run)
    if costs:
        lines += ["", "What each desktop event cost (the worst of its times; the passes late, all of them):", "",
                  "| event | times | failed | longest pass around it | passes late around it | slowest recovery |",
                  "|---|---|---|---|---|---|"]
        for name, cost in costs.items():
            late = "—" if cost["late"] is None else f"{cost['late']}"
            recovery = "—" if cost["recovery"] is None else f"{cost['recovery']:.2f} s"
            lines.append(f"| {name} | {cost['count']} | {cost['failed']} | {longest_text(cost)} | {late} | {recovery} |")
    failed = [("event", e["seconds"], e["event"], recovery_text(e)) for e in getattr(verdict, "failed_events", [])]
    failed += [("check", c["seconds"], c["check"], c["detail"]) for c in getattr(verdict, "failed_checks", [])]
    if failed:
        shown = sorted(failed, key=lambda item: item[1] if item[1] is not None else math.inf)[:8]
        lines += ["", f"Failed events and checks ({len(failed)}; the first {len(shown)}):", ""]
        lines += [f"- {kind} `{name}` at {seconds / 60 if seconds is not None else math.nan:.1f} min: {detail}"
                  for kind, seconds, name, detail in shown]
    if run.notes:
        lines += ["", "Notes: " + "; ".join(run.notes) + "."]
    lines += ["", "![the run over time](plot.svg)", ""]
    return "\n".join(lines)


def plot(run, verdict, folder):
    import matplotlib
    matplotlib.use("Agg")
    from matplotlib import pyplot
    # The same run gives the same files: no random ids in the SVG, no dates in either file.
    matplotlib.rcParams["svg.hashsalt"] = "zizezed-show-run"
    matplotlib.rcParams["svg.fonttype"] = "none"
    matplotlib.rcParams["font.size"] = 9

    minutes = [s["seconds"] / 60 for s in run.samples]
    figure, axes = pyplot.subplots(4, 1, sharex=True, figsize=(11, 9), constrained_layout=True)
    resident_axis, cpu_axis, count_axis, frame_axis = axes
    failed = "FAIL" if verdict.failures else "PASS"
    figure.suptitle(f"zizezed show-length run: {run.minutes:.3g} minutes, {failed}")

    resident_axis.plot(minutes, [mib(s["resident_kib"]) for s in run.samples], color="tab:blue", lw=1)
    if getattr(verdict, "resident", None):
        before = verdict.resident[0]
        resident_axis.axhspan(before - RESIDENT_BOUND_MIB, before + RESIDENT_BOUND_MIB, color="tab:blue",
                              alpha=0.08, label=f"±{RESIDENT_BOUND_MIB:g} MiB of the set after warm-up")
        resident_axis.legend(loc="lower right")
    resident_axis.set_ylabel("resident set (MiB)")
    # The climb from the program's first instant would flatten what matters: the set after warm-up.
    settled = [mib(s["resident_kib"]) for s in run.after_warmup()] or [mib(s["resident_kib"]) for s in run.samples]
    resident_axis.set_ylim(min(settled) - 2 * RESIDENT_BOUND_MIB,
                           max(mib(s["resident_kib"]) for s in run.samples) + RESIDENT_BOUND_MIB)

    per_minute = minute_steps(run.samples)
    cpu_axis.stairs([cpu for _, _, cpu, _ in per_minute], [per_minute[0][0]] + [end for _, end, _, _ in per_minute],
                    color="tab:orange", lw=1)
    cpu_axis.set_ylabel("CPU (% of a core,\nper minute)")
    cpu_axis.set_ylim(bottom=0)

    count_axis.step(minutes, [s["descriptors"] for s in run.samples], where="post", label="descriptors", lw=1)
    count_axis.step(minutes, [s["threads"] for s in run.samples], where="post", label="threads", lw=1)
    count_axis.set_ylabel("open")
    count_axis.legend(loc="upper right")

    if run.health:
        late = [(start, end, value) for start, end, _, value in per_minute if value is not None]
        frame_axis.bar([start for start, _, _ in late], [value / (end - start) for start, end, value in late],
                       width=[end - start for start, end, _ in late], align="edge", color="tab:red", alpha=0.6)
        frame_axis.set_ylabel("passes late\nper minute")
        longest_axis = frame_axis.twinx()
        timed = [(s["seconds"] / 60, s["longest_pass_ms"]) for s in run.samples if s["longest_pass_ms"] is not None]
        longest_axis.step([m for m, _ in timed], [v for _, v in timed], where="post", color="tab:purple", lw=1)
        longest_axis.set_ylabel("longest pass (ms)", color="tab:purple")
        longest_axis.set_ylim(bottom=0)
    else:
        frame_axis.text(0.5, 0.5, "the program reported no frame timing", transform=frame_axis.transAxes,
                        ha="center", va="center")
        frame_axis.set_yticks([])
    frame_axis.set_xlabel("minutes since the program started")

    for axis in axes:
        axis.axvspan(run.start / 60, run.warmup_end / 60, color="grey", alpha=0.15, lw=0)
        axis.grid(True, axis="y", alpha=0.3)
        for event in run.events:
            if event["seconds"] is None:
                continue
            ok = event["ok"].strip() == "1"
            axis.axvline(event["seconds"] / 60, color="tab:green" if ok else "red", lw=0.6, alpha=0.7)
    resident_axis.text(run.start / 60, 1.0, " warm-up", transform=resident_axis.get_xaxis_transform(),
                       va="top", ha="left", color="dimgrey")
    # Names of events close together are moved apart, each still beside its line.
    gap = (run.end - run.start) / 60 / 110
    place = -math.inf
    for event in sorted((e for e in run.events if e["seconds"] is not None), key=lambda e: e["seconds"]):
        place = max(event["seconds"] / 60, place + gap)
        resident_axis.text(place, 1.02, event["event"], rotation=90, fontsize=6,
                           transform=resident_axis.get_xaxis_transform(), ha="center", va="bottom",
                           color="black" if event["ok"].strip() == "1" else "red")
    frame_axis.set_xlim(run.start / 60, run.end / 60)

    figure.savefig(os.path.join(folder, "plot.svg"), metadata={"Date": None, "Creator": None})
    figure.savefig(os.path.join(folder, "plot.png"), dpi=100, metadata={"Software": None})
    pyplot.close(figure)


def minute_steps(samples):
    """Per minute of the run: (its start and end in minutes, CPU in % of a core, passes late in it or None)."""
    steps = []
    first = samples[0]
    for sample in samples[1:]:
        if sample["seconds"] // 60 == first["seconds"] // 60 and sample is not samples[-1]:
            continue
        late = None
        if sample["passes_late"] is not None and first["passes_late"] is not None:
            late = sample["passes_late"] - first["passes_late"]
        steps.append((first["seconds"] / 60, sample["seconds"] / 60, cpu_percent(first, sample), late))
        first = sample
    return steps


def main(argv=None):
    parser = argparse.ArgumentParser(description="Judge, plot and sum up a show-length run's folder.")
    parser.add_argument("folder")
    parser.add_argument("--quiet-late-rate", type=float, default=None, metavar="PER_MINUTE",
                        help="the passes late a minute of a quiet run; more fails (default: reported only)")
    arguments = parser.parse_args(argv)
    try:
        run = Run(arguments.folder)
    except (OSError, RunError) as error:
        print(f"report: {error}", file=sys.stderr)
        return 2
    verdict = Verdict(run, arguments.quiet_late_rate)
    with open(os.path.join(arguments.folder, "summary.md"), "w", encoding="utf-8") as stream:
        stream.write(summary(run, verdict))
    plot(run, verdict, arguments.folder)
    for judgement in verdict.failures:
        print(f"report: FAIL {judgement.name}: {judgement.measured} (bound: {judgement.bound})", file=sys.stderr)
    for note in run.notes:
        print(f"report: note: {note}", file=sys.stderr)
    print(f"report: {'FAIL' if verdict.failures else 'PASS'}, {os.path.join(arguments.folder, 'summary.md')}")
    return 1 if verdict.failures else 0


if __name__ == "__main__":
    sys.exit(main())
