"""A FIFO source with no writer yet: with standard error on a terminal (a pseudo-terminal here),
tornel-cli says once what it waits for, then reads the drill file once one is written, exit 0. A
FIFO whose writer comes at once gets no notice, and neither does standard error that is no
terminal.
Usage: fifo_notice_test.py CLI DRILL_FILE WORK_DIR"""
import os
import pty
import select
import shutil
import subprocess
import sys
import threading
import time

NOTICE = "waiting for data on {}\u2026\r\n"  # the terminal turns the line feed into CR LF


def read_terminal(master, seconds, until=None):
    """What the terminal shows within seconds, or until it shows the text until."""
    shown = b""
    end = time.monotonic() + seconds
    while time.monotonic() < end and not (until and until.encode() in shown):
        ready, _, _ = select.select([master], [], [], max(0.0, end - time.monotonic()))
        if not ready:
            continue
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the run has ended and closed the terminal
            break
        if not chunk:
            break
        shown += chunk
    return shown.decode()


def feed(fifo, drill, delay):
    time.sleep(delay)
    with open(fifo, "wb") as writer, open(drill, "rb") as reader:
        writer.write(reader.read())


def run(cli, fifo, drill, stderr_on_terminal, writer_delay):
    """Runs drill on the FIFO with a writer after writer_delay seconds (None: after the notice);
    returns (what the terminal showed, exit code, program)."""
    master, slave = pty.openpty()
    proc = subprocess.Popen([cli, "drill", fifo], stdout=subprocess.PIPE,
                            stderr=slave if stderr_on_terminal else subprocess.PIPE)
    os.close(slave)
    if writer_delay is None:
        shown = read_terminal(master, 30, until=NOTICE.format(fifo))
        writer = threading.Thread(target=feed, args=(fifo, drill, 0))
    else:
        shown = ""
        writer = threading.Thread(target=feed, args=(fifo, drill, writer_delay))
    writer.start()
    program, errors = proc.communicate(timeout=60)
    writer.join()
    if stderr_on_terminal:
        # The notice's two seconds pass after the run, had they not been stopped.
        shown += read_terminal(master, 3)
    else:
        shown += errors.decode()
    os.close(master)
    return shown, proc.returncode, program


def main():
    cli, drill, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    os.chdir(work)
    os.mkfifo("board.drl")
    expected_program = subprocess.run([cli, "drill", drill], stdout=subprocess.PIPE, check=True).stdout
    failures = []

    def check(case, shown, code, program, notice):
        if code != 0 or program != expected_program:
            failures.append(f"{case}: exit {code}, program of {len(program)} bytes")
        if shown != notice:
            failures.append(f"{case}: the terminal showed {shown!r}, expected {notice!r}")

    check("no writer yet", *run(cli, "board.drl", drill, True, None), NOTICE.format("board.drl"))
    check("writer at once", *run(cli, "board.drl", drill, True, 0), "")
    check("standard error no terminal", *run(cli, "board.drl", drill, False, 3), "")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
