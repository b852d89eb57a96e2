#!/usr/bin/python3
"""A drawing with a damaged group code, milled by tornel-cli and read by ezdxf's recover mode (an
independent reader made for damaged files): every LINE ezdxf recovers outside the entity that the
warning names is milled, from its start to its end; the warning names that entity and its line.

Usage: dxf_recover_reference.py CLI DRAWING WARNING
Exits 77 (skipped) when ezdxf is not installed."""
import subprocess
import sys

try:
    import ezdxf.recover
except ImportError:
    print("ezdxf is not installed (Debian: python3-ezdxf)")
    sys.exit(77)


def number(value):
    """A coordinate as the program writes it: at most three decimals, no trailing zeros."""
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def main():
    cli, drawing, warning = sys.argv[1:4]
    run = subprocess.run([cli, "dxf", drawing], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if run.returncode != 0:
        print(f"FAIL: exit {run.returncode}: {run.stderr.decode()}")
        return 1
    failures = []
    warnings = run.stderr.decode().splitlines()
    if f"{drawing}: {warning}" not in warnings:
        failures.append(f"warnings {warnings!r}, expected {warning!r} among them")
    program = run.stdout.decode("cp1251").split("\r\n")
    # The points the tool is at after each move, in order.
    points = []
    for line in program:
        words = dict((w[0], w[1:]) for w in line.split() if w[0] in "XY")
        if "X" in words and "Y" in words:
            points.append((words["X"], words["Y"]))

    # ezdxf keeps no line numbers: the LINE the warning names is found by its place among the
    # drawing's LINEs ("LINE" on the line the warning names).
    lines = open(drawing, "rb").read().split(b"\r\n")
    named_line = int(warning.rsplit("line ", 1)[1].split(",")[0])
    damaged = [i + 1 for i, text in enumerate(lines) if text == b"LINE"].index(named_line)
    doc, auditor = ezdxf.recover.readfile(drawing)
    recovered = list(doc.modelspace().query("LINE"))
    if len(recovered) < 2:
        failures.append(f"ezdxf recovered {len(recovered)} LINEs, the test needs the damaged one and another")
    for index, entity in enumerate(recovered):
        if index == damaged:
            continue
        start = (number(entity.dxf.start.x), number(entity.dxf.start.y))
        end = (number(entity.dxf.end.x), number(entity.dxf.end.y))
        if not any(points[i] == start and points[i + 1] == end for i in range(len(points) - 1)):
            failures.append(f"ezdxf's LINE {start} to {end} is not milled")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
