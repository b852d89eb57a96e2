#!/usr/bin/env python3
"""Times one or two commands as whole processes: a warm-up run each, then RUNS runs, the two in
turn (A B A B ...), so that both see the same machine when its load drifts. Prints the median, min
and max of each command's processor time (user + system, the kernel's own accounting of the
finished process) and wall time, and with two commands the ratios A/B pair by pair. On a shared
machine quote the processor time and the ratios: wall time includes the waits for a processor.

Usage: time_side_by_side.py [--runs N] [--bound SECONDS] 'COMMAND A' ['COMMAND B']
       --bound: also say whether A's median wall and processor times are under it."""
import argparse
import os
import shlex
import statistics
import subprocess
import sys
import time


def run_once(command):
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit("%s exited with %d" % (shlex.join(command), code))
    return {"cpu": usage.ru_utime + usage.ru_stime, "wall": wall, "MiB": usage.ru_maxrss / 1024.0}


def summary(values):
    return "%9.4f %9.4f %9.4f" % (statistics.median(values), min(values), max(values))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--bound", type=float)
    parser.add_argument("commands", nargs="+")
    arguments = parser.parse_args()
    commands = [shlex.split(command) for command in arguments.commands[:2]]
    for command in commands:
        run_once(command)  # warm-up: files in the page cache, the program loaded
    results = [[] for _ in commands]
    for _ in range(arguments.runs):
        for command, runs in zip(commands, results):
            runs.append(run_once(command))
    print("%d runs each, in turn; seconds as median, min, max" % arguments.runs)
    for name, command, runs in zip("AB", arguments.commands, results):
        print("%s = %s" % (name, command))
        for figure in ("cpu", "wall", "MiB"):
            print("  %-5s %s" % (figure, summary([run[figure] for run in runs])))
    if len(results) == 2:
        for figure in ("cpu", "wall"):
            ratios = [a[figure] / b[figure] for a, b in zip(*results) if b[figure] > 0]
            print("A/B %-5s %s" % (figure, summary(ratios)))
    if arguments.bound is not None:
        for figure in ("cpu", "wall"):
            median = statistics.median(run[figure] for run in results[0])
            verdict = "under" if median < arguments.bound else "NOT under"
            print("A's median %s %.4f s: %s %.2f s" % (figure, median, verdict, arguments.bound))


if __name__ == "__main__":
    main()
