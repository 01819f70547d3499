#!/usr/bin/env python3
"""The benchmark table's reader, fed what each benchmark printed in a real run (outputs/):
every line that names a target becomes a row with its value, goal and verdict, and a run
that is missing, was not made or printed no figure becomes a "NO" row."""
import pathlib
import re
import shutil
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
OUTPUTS = HERE / "outputs"
sys.path.insert(0, str(HERE.parent.parent / "scripts"))

import bench_table  # noqa: E402


def rows_of(run):
    return bench_table.run_rows(OUTPUTS, run)


class EveryTargetIsARow(unittest.TestCase):
    # The rows of each plain benchmark's real output: figure, goal, measured, met.
    EXPECTED = {
        "RaceFrameBench": [
            ("RaceFrameBench race frame step, two bot cars median", "<= 1.5 us", "0.821 us", "yes"),
            ("RaceFrameBench race frame draw lists median", "<= 4 us", "5.119 us", "NO"),
            ("RaceFrameBench race frames that allocate", "0", "0", "yes"),
        ],
        "CampaignBench": [
            ("CampaignBench whole run", "<= 0.3 s", "0.342184 s", "NO"),
        ],
        "StartBench": [
            ("StartBench headless start, exec to exit after the first frame", "<= 3 ms", "2.74 ms", "yes"),
            ("StartBench headless start / static hello-world", "<= 3.5", "4.25", "NO"),
            ("StartBench headless start peak memory", "<= 8 MB", "6.1 MB", "yes"),
        ],
        "ReportBench": [
            ("ReportBench balancing report, 100 novice campaigns on 15 cores", "<= 60 s", "4.51729 s", "yes"),
            ("ReportBench campaigns per second per core", ">= 0.15", "1.40316", "yes"),
        ],
        "SteadyAllocationBench": [
            ("SteadyAllocationBench steady play allocations per frame", "<= 0.01", "0.0012", "yes"),
            ("SteadyAllocationBench garage left alone allocations per frame", "<= 0.01", "0.0000", "yes"),
        ],
        "WindowBench": [
            ("WindowBench first presented frame", "<= 300 ms", "183.2 ms", "yes"),
            ("WindowBench draws per race frame", "<= 15", "7", "yes"),
            ("WindowBench race / pixel-matched", "<= 1.1", "1.04", "yes"),
            ("WindowBench race / bare", "-", "1.22", ""),
            ("WindowBench peak memory", "<= 150 MB", "131.2 MB", "yes"),
        ],
        "WindowBench2=WindowBench on cores 0,1": [
            ("WindowBench on cores 0,1 first presented frame", "<= 300 ms", "163.7 ms", "yes"),
            ("WindowBench on cores 0,1 draws per race frame", "<= 15", "7", "yes"),
            ("WindowBench on cores 0,1 race / pixel-matched", "<= 1.1", "1.00", "yes"),
            ("WindowBench on cores 0,1 race / bare", "-", "3.91", ""),
            ("WindowBench on cores 0,1 peak memory", "<= 150 MB", "131.7 MB", "yes"),
        ],
        "web=browser": [
            ("browser browser first game frame", "<= 250 ms", "381 ms", "NO"),
            ("browser browser first game frame at 4x CPU", "<= 1000 ms", "1528 ms", "NO"),
            ("browser browser download", "<= 0.5 MB", "0.47 MB", "yes"),
        ],
    }

    def test_each_plain_benchmark_gives_its_rows(self):
        for run, expected in self.EXPECTED.items():
            with self.subTest(run=run):
                self.assertEqual(rows_of(run), expected)

    def test_every_line_naming_a_target_is_one_row(self):
        for path in sorted(OUTPUTS.glob("*.txt")):
            with self.subTest(output=path.name):
                lines = path.read_text().splitlines()
                targets = [l for l in lines if re.search(r"\((target|no target)", l)]
                rows = rows_of(path.stem)
                named = [r for r in rows if r[0] != path.stem]
                self.assertEqual(len(named), len(targets))
                for line, row in zip(targets, named):
                    self.assertIn(row[2].split()[0], line)

    def test_google_benchmark_rows_carry_time_allocations_and_the_goal(self):
        rows = {r[0]: r for r in rows_of("FrameBench")}
        self.assertEqual(len(rows), 11)
        name = "FrameBench BM_ActiveTriggers/1600/iterations:4780/manual_time"
        self.assertEqual(rows[name], (name, "<= 30 us", "37.9 us, 0 allocs/frame", "NO"))
        self.assertEqual(rows["FrameBench BM_Frame"],
                         ("FrameBench BM_Frame", "-", "5.82 us, 0 allocs/frame", ""))
        self.assertEqual(rows["FrameBench BM_AllocationHook/iterations:1"][2], "3.16e+04 ns")


class MissingFiguresAreNo(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp())

    def tearDown(self):
        shutil.rmtree(self.folder)

    def write(self, run, text):
        (self.folder / f"{run}.txt").write_text(text)

    def test_a_run_without_figures_gives_a_no_row(self):
        # An earlier browser benchmark's real output, which named goals but no target.
        shutil.copy(HERE / "figureless" / "web-goals-only.txt", self.folder / "web.txt")
        self.write("WindowBench", "WindowBench: the race could not be measured\n")
        self.write("StartBench", "")
        for run, label in [("web", "browser"), ("WindowBench", "WindowBench"),
                           ("StartBench", "StartBench")]:
            with self.subTest(run=run):
                [row] = bench_table.run_rows(self.folder, f"{run}={label}")
                self.assertEqual((row[0], row[1], row[3]), (label, "-", "NO"))
                self.assertTrue(row[2].startswith("no figures (see "), row[2])

    def test_a_missing_or_unmade_run_gives_a_no_row(self):
        self.write("web", "not run: no browser build (scripts/web.sh makes build/web)\n")
        self.assertEqual(bench_table.run_rows(self.folder, "web=browser"),
                         [("browser", "-", "not run: no browser build (scripts/web.sh makes "
                           "build/web)", "NO")])
        self.assertEqual(bench_table.run_rows(self.folder, "CampaignBench"),
                         [("CampaignBench", "-", "not run", "NO")])

    def test_a_target_line_without_a_value_gives_a_no_row(self):
        self.write("web", "browser first game frame: not reached (target <= 250 ms)\n"
                          "navigation to 4x CPU: first game frame 812 ms (target <= 1000 ms)\n")
        self.assertEqual(bench_table.run_rows(self.folder, "web=browser"),
                         [("browser browser first game frame", "-", "no value read", "NO"),
                          ("browser navigation to 4x CPU", "<= 1000 ms", "812 ms", "yes")])

    def test_an_unreadable_google_report_gives_a_no_row(self):
        (self.folder / "FrameBench.json").write_text("{")
        [row] = bench_table.run_rows(self.folder, "FrameBench")
        self.assertEqual(row[3], "NO")


class Verdicts(unittest.TestCase):
    def test_goals(self):
        cases = [(1.06, "<= 1.1", "yes"), (1.1, "<= 1.1", "yes"), (1.2, "<= 1.1", "NO"),
                 (0, "0", "yes"), (1, "0", "NO"), (5, ">= 4", "yes"), (3, "> 3", "NO"),
                 (0.4, "< 0.5 MB", "yes"), (1, "about half", "?")]
        for value, goal, verdict in cases:
            with self.subTest(value=value, goal=goal):
                self.assertEqual(bench_table.judge(value, goal), verdict)


class Load(unittest.TestCase):
    def test_busy_cores_between_two_readings(self):
        before = "cpu  100 0 100 800 0 0 0 0 0 0\ncpu0 50 0 50 400 0 0 0 0 0 0\n" \
                 "cpu1 50 0 50 400 0 0 0 0 0 0\n"
        # 400 ticks pass, 100 of them idle or waiting: three quarters of two cores busy.
        after = "cpu  250 0 250 850 50 0 0 0 0 0\ncpu0 125 0 125 425 25 0 0 0 0 0\n" \
                "cpu1 125 0 125 425 25 0 0 0 0 0\n"
        self.assertEqual(bench_table.busy_cores(before, after), (1.5, 2))

    def test_the_load_of_a_real_run_is_printed(self):
        lines = bench_table.load_lines(OUTPUTS)
        self.assertEqual(lines[0], "load average before the runs: 13.56 14.23 22.92")
        self.assertEqual(lines[1], "load average after the runs: 2.87 7.23 17.85")
        self.assertRegex(lines[2], r"^cores busy during the runs \(theirs included\): "
                                   r"[0-9.]+ of 15$")


if __name__ == "__main__":
    unittest.main()
