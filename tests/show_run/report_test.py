#!/usr/bin/python3
"""The show-length run's judgement (tests/show_run/report.py) on run folders made here: a flat run
passes, and each kind of fault a long show shows (growth after warm-up, a leaked descriptor or
thread, rising CPU, late passes, an event or a check failed) fails the judgement it belongs to.
Needs no display: run by ctest, or as `tests/show_run/report_test.py`.
"""

import contextlib
import csv
import io
import json
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # the suite runs from the sources: leave nothing there
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import report  # noqa: E402

SAMPLES_HEADER = ["seconds", "resident_kib", "descriptors", "threads", "cpu_seconds", "frames_presented",
                  "passes_late", "longest_pass_ms"]
EVENTS_HEADER = ["seconds", "event", "longest_pass_ms", "recovered_seconds", "ok"]
CHECKS_HEADER = ["seconds", "check", "ok", "detail"]

FLAT_KIB = 40 * 1024


def write_run(folder, minutes=90, resident=lambda t: FLAT_KIB, descriptors=lambda t: 12, threads=lambda t: 6,
              cpu_share=lambda t: 0.1, late=lambda t: 0, longest=lambda t: 16 if t < 30 else 21, health=True,
              events=None, checks=None,
              info=True, warmup_minutes=None):
    """A run's folder: one sample a second for the given minutes, each column a function of the seconds."""
    header = SAMPLES_HEADER if health else SAMPLES_HEADER[:5]
    cpu = 0.0
    with open(os.path.join(folder, "samples.csv"), "w", newline="") as stream:
        writer = csv.writer(stream)
        writer.writerow(header)
        for second in range(1, int(minutes * 60) + 1):
            cpu += cpu_share(second)
            row = [second, int(resident(second)), descriptors(second), threads(second), f"{cpu:.2f}"]
            if health:
                row += [second * 60, late(second), longest(second)]
            writer.writerow(row)
    if events is None:
        events = [(400, "output-off", 18.0, 0.3, 1), (900, "wm-restart", 30.0, 0.6, 1)]
    with open(os.path.join(folder, "events.csv"), "w", newline="") as stream:
        writer = csv.writer(stream)
        writer.writerow(EVENTS_HEADER)
        writer.writerows(events)
    if checks is None:
        checks = [(second, "card-covers-monitor", 1, "") for second in range(10, int(minutes * 60), 30)]
    with open(os.path.join(folder, "checks.csv"), "w", newline="") as stream:
        writer = csv.writer(stream)
        writer.writerow(CHECKS_HEADER)
        writer.writerows(checks)
    if info:
        run_info = {"minutes": minutes, "commit": "0123456789abcdef", "started": "2026-12-14T03:00:00Z",
                    "host_load": [1.5, 2.0, 2.5]}
        if warmup_minutes is not None:
            run_info["warmup_minutes"] = warmup_minutes
        with open(os.path.join(folder, "run.json"), "w") as stream:
            json.dump(run_info, stream)


class RunFolder(unittest.TestCase):
    def setUp(self):
        self._scratch = tempfile.TemporaryDirectory(prefix="show-run-report-")
        self.folder = self._scratch.name

    def tearDown(self):
        self._scratch.cleanup()

    def verdict(self, quiet_late_rate=None, **run):
        write_run(self.folder, **run)
        return report.Verdict(report.Run(self.folder), quiet_late_rate)

    def failed(self, quiet_late_rate=None, **run):
        return [judgement.name for judgement in self.verdict(quiet_late_rate, **run).failures]


class Judgements(RunFolder):
    def test_a_flat_run_passes_every_judgement(self):
        verdict = self.verdict()
        self.assertEqual([], verdict.failures)
        self.assertAlmostEqual(0.0, verdict.slope, places=6)
        judged = {judgement.name for judgement in verdict.judgements if judgement.passed is not None}
        self.assertIn("resident set slope after warm-up", judged)

    def test_each_fault_fails_its_own_judgement(self):
        ninety = 90 * 60
        cases = {
            # 2 MiB grown evenly after warm-up: over the bound at the end, and a slope of 1.33 MiB/h.
            "resident growth": (
                dict(resident=lambda t: FLAT_KIB + 2048 * max(0, t - 300) / (ninety - 300)),
                ["resident set, end vs. after warm-up", "resident set slope after warm-up"]),
            # Half a MiB over the run stays within 1 MiB but is a slope of 0.33 MiB/h.
            "slow growth": (
                dict(resident=lambda t: FLAT_KIB + 512 * max(0, t - 300) / (ninety - 300)),
                ["resident set slope after warm-up"]),
            "leaked descriptor": (dict(descriptors=lambda t: 12 if t < 3000 else 13),
                                  ["descriptors, end vs. after warm-up"]),
            "thread left behind": (dict(threads=lambda t: 6 if t < 3000 else 7), ["threads, end vs. after warm-up"]),
            "CPU tripled": (dict(cpu_share=lambda t: 0.1 if t < 3000 else 0.3),
                            ["CPU, first vs. last quarter after warm-up"]),
            "failed event": (dict(events=[(400, "output-off", 18.0, "", 0)]), ["desktop events survived"]),
            "slow recovery": (dict(events=[(400, "mode-59.94", 40.0, 1.5, 1)]),
                              ["card right again after each event"]),
            "failed check": (dict(checks=[(60, "key-is-matte", 1, ""), (4000, "nothing-else-on-air", 0,
                                                                          "notification over the card")]),
                             ["screen checks"]),
            "late passes over a quiet run's": (dict(late=lambda t: t // 20, quiet_late_rate=1.0),
                                               ["passes late after warm-up"]),
        }
        for name, (run, expected) in cases.items():
            with self.subTest(name):
                self.assertEqual(expected, self.failed(**run))

    def test_what_is_noise_fails_nothing(self):
        ninety = 90 * 60
        cases = {
            "growth during warm-up alone": dict(resident=lambda t: FLAT_KIB + min(t, 290) * 30),
            # A burst's descriptors and threads, gone again within the few seconds a count is taken over.
            "a burst at warm-up's end": dict(descriptors=lambda t: 76 if 300 <= t < 304 else 12,
                                             threads=lambda t: 9 if ninety - 3 <= t else 6),
            "a resident set that wobbles": dict(resident=lambda t: FLAT_KIB + (700 if t % 7 == 0 else 0)),
            # A hundredth of a core tripled is no trend.
            "low CPU that triples": dict(cpu_share=lambda t: 0.002 if t < 3000 else 0.006),
            "late passes without a quiet rate": dict(late=lambda t: t // 20),
            "late passes within the quiet rate": dict(late=lambda t: t // 120, quiet_late_rate=1.0),
            "an event whose recovery was not timed": dict(events=[(400, "control-burst", "", "", 1)]),
        }
        for name, run in cases.items():
            with self.subTest(name):
                self.assertEqual([], self.failed(**run))

    def test_a_short_run_warms_up_for_its_first_third_and_does_not_judge_its_slope(self):
        cases = {
            # 3 MiB in the first minute of three: the warm-up's.
            "growth in the first third": (lambda t: FLAT_KIB + 3072 * min(t, 55) / 55, []),
            # Caches still filling after the first third: within a short run's bound.
            "growth of 3 MiB in the second third": (lambda t: FLAT_KIB + (3072 if t > 90 else 0), []),
            "growth of 5 MiB in the second third": (lambda t: FLAT_KIB + (5120 if t > 90 else 0),
                                                    ["resident set, end vs. after warm-up"]),
            # 0.5 MiB in two minutes, 15 MiB an hour: reported, not judged.
            "slope": (lambda t: FLAT_KIB + 512 * max(0, t - 60) / 120, []),
        }
        for name, (resident, expected) in cases.items():
            with self.subTest(name):
                verdict = self.verdict(minutes=3, resident=resident, events=[(100, "output-off", 18, 0.2, 1)])
                self.assertEqual(1.0, verdict.run.warmup_minutes)
                self.assertEqual(expected, sorted(j.name for j in verdict.failures))
                slope = [j for j in verdict.judgements if j.name == "resident set slope after warm-up"]
                self.assertEqual([None], [j.passed for j in slope])

    def test_a_short_run_reports_a_slow_recovery_and_fails_only_an_event_not_survived(self):
        cases = {
            "slow on a busy machine": ((100, "mode-back", 30, 1.4, 1), []),
            "never right again": ((100, "wm-restart", 30, "", 0), ["desktop events survived"]),
        }
        for name, (event, expected) in cases.items():
            with self.subTest(name):
                verdict = self.verdict(minutes=3, events=[event])
                self.assertEqual(expected, [j.name for j in verdict.failures])
                timing = [j for j in verdict.judgements if j.name == "card right again after each event"]
                self.assertEqual([None], [j.passed for j in timing])

    def test_the_run_folder_names_its_warm_up(self):
        verdict = self.verdict(minutes=20, warmup_minutes=10,
                               resident=lambda t: FLAT_KIB + (3072 if t > 500 else 0))
        self.assertEqual([], verdict.failures)

    def test_a_run_that_ends_during_warm_up_fails(self):
        write_run(self.folder, minutes=4, warmup_minutes=5)
        self.assertEqual(["samples after warm-up"], [j.name for j in report.Verdict(report.Run(self.folder)).failures])


class Report(RunFolder):
    def report(self, *arguments):
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            status = report.main([self.folder, *arguments])
        return status, out.getvalue(), err.getvalue()

    def read(self, name, mode="r"):
        with open(os.path.join(self.folder, name), mode) as stream:
            return stream.read()

    def test_a_passing_run_writes_the_same_plot_and_summary_every_time(self):
        # The program tells its longest pass since it started: the wm-restart's own shows where it rose
        # around it, the output-off's only as a bound.
        write_run(self.folder, longest=lambda t: 21 if t < 901 else 45, late=lambda t: 3 if t < 902 else 5)
        status, _, err = self.report()
        self.assertEqual((0, ""), (status, err))
        summary = self.read("summary.md")
        self.assertTrue(summary.startswith("# Show-length run: PASS\n"))
        self.assertIn("in 24 h", summary)
        self.assertIn("| output-off | 1 | 0 | at most 21 ms | 0 | 0.30 s |", summary)
        self.assertIn("| wm-restart | 1 | 0 | 45 ms | 2 | 0.60 s |", summary)
        self.assertIn("host load 2.00 on average, 2.50 at most", summary)
        self.assertLess(summary.count("\n"), 40)
        first = {name: self.read(name, "rb") for name in ("summary.md", "plot.svg", "plot.png")}
        self.assertIn(b"wm-restart", first["plot.svg"])
        self.assertTrue(first["plot.png"].startswith(b"\x89PNG"))
        self.assertEqual(0, self.report()[0])
        self.assertEqual(first, {name: self.read(name, "rb") for name in first})

    def test_a_failed_run_exits_1_and_says_which_judgement_failed(self):
        write_run(self.folder, descriptors=lambda t: 12 if t < 2000 else 14,
                  events=[(400, "wm-restart", 30.0, 2.5, 1)])
        status, _, err = self.report()
        self.assertEqual(1, status)
        self.assertIn("FAIL descriptors, end vs. after warm-up: 12 → 14", err)
        self.assertIn("FAIL card right again after each event", err)
        summary = self.read("summary.md")
        self.assertTrue(summary.startswith("# Show-length run: FAIL\n"))
        self.assertIn("- event `wm-restart` at 6.7 min: the card right again after 2.50 s", summary)

    def test_missing_health_columns_are_reported_not_fatal(self):
        write_run(self.folder, health=False)
        status, _, err = self.report()
        self.assertEqual(0, status)
        self.assertIn("no column frames_presented, passes_late, longest_pass_ms", err)
        self.assertIn("| passes late | not reported by the program | — | reported |", self.read("summary.md"))
        self.assertTrue(os.path.exists(os.path.join(self.folder, "plot.svg")))

    def test_a_folder_that_is_no_run_is_refused(self):
        cases = {
            "no samples": lambda: None,
            "a column missing": lambda: self.write("samples.csv", "seconds,resident_kib\n1,2\n2,3\n"),
            "run.json not JSON": lambda: (write_run(self.folder), self.write("run.json", "{")),
        }
        for name, make in cases.items():
            with self.subTest(name):
                for entry in os.listdir(self.folder):
                    os.remove(os.path.join(self.folder, entry))
                make()
                status, _, err = self.report()
                self.assertEqual(2, status)
                self.assertTrue(err.startswith("report: "), err)

    def write(self, name, text):
        with open(os.path.join(self.folder, name), "w") as stream:
            stream.write(text)


if __name__ == "__main__":
    unittest.main(verbosity=2)
