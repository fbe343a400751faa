"""The benchmark rows of one loaded pipeline shared by several workers, with the real French
pipeline: a 1 MB text and a set of 200 letters on 1, 2, 4 and 8 workers against one worker,
50 letters on two workers against one, the peak proportional memory of four workers against
one, and the peer PII library loaded once over the 200 letters against four workers. Each
row prints the cores it had and the machine's load, and a row that needs more free cores
than the machine has says so and is not counted. benchmark.py prints them with the others;
`python bench/worker_rows.py [--runs N]` prints them alone."""

import argparse
import json
import os
import statistics
import subprocess
import sys
import threading
import time
from pathlib import Path

import harness
from harness import BRIDGE, ENGINE_PYTHON, PEER_PYTHON, WORK, row
from warm_rows import LANGUAGE, LETTER, french_text

TEXT = 1_000_000
LETTERS = 200
FEW_LETTERS = 50
WORKERS = (2, 4, 8)
# Time on so many workers ÷ time on one.
TARGET_RATIOS = {2: 0.55, 4: 0.30, 8: 0.20}
TARGET_FEW_LETTERS = 0.6
TARGET_PSS = 1.6
TARGET_PEER = 0.5


def documents():
    folder = WORK / "french-workers"
    folder.mkdir(parents=True, exist_ok=True)
    made = {"text": TEXT, **{f"letter-{number:03}": LETTER for number in range(LETTERS)}}
    for name, characters in made.items():
        path = folder / f"{name}.txt"
        if not path.exists():
            path.write_text(french_text(name, characters), "utf-8")
    return folder


def machine():
    """The cores this process may use and the load over the last minute."""
    return len(os.sched_getaffinity(0)), os.getloadavg()[0]


class Loop:
    """An engine serving requests with its pipeline on so many workers, loaded and warm."""

    def __init__(self, workers):
        self.process = subprocess.Popen(
            [str(ENGINE_PYTHON), "-I", str(BRIDGE), "--serve", "--workers", str(workers)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
        )
        self.ask([{"prepare": LANGUAGE}])

    def ask(self, requests):
        """Sends the requests at once and waits for every answer."""
        for fields in requests:
            self.process.stdin.write((json.dumps(fields) + "\n").encode())
        self.process.stdin.flush()
        for _ in requests:
            while "progress" in (answer := json.loads(self.process.stdout.readline())):
                pass
            if "error" in answer:
                raise RuntimeError(f"the engine refused a request: {answer['error']}")

    def redact(self, documents, outputs):
        requests = []
        for document in documents:
            (outputs / document.name).unlink(missing_ok=True)
            requests.append({"input": str(document), "language": LANGUAGE, "output": str(outputs / document.name)})
        started = time.perf_counter()
        self.ask(requests)
        return time.perf_counter() - started

    def close(self):
        self.process.stdin.close()
        self.process.wait()
        self.process.stdout.close()


def warm_loop(workers, letter, outputs):
    """An engine on so many workers that has made its first call, on a letter."""
    loop = Loop(workers)
    loop.redact([letter], outputs)
    return loop


def timed(workers, documents, letter, outputs, watch):
    """Seconds for the documents on a warm engine with so many workers; watch is called
    with the engine's PID every few milliseconds meanwhile."""
    loop = warm_loop(workers, letter, outputs)
    stop = threading.Event()
    watcher = threading.Thread(target=_watch_until, args=(stop, watch, loop.process.pid))
    try:
        watcher.start()
        return loop.redact(documents, outputs)
    finally:
        stop.set()
        watcher.join()
        loop.close()


def _watch_until(stop, watch, pid):
    while not stop.wait(0.02):
        watch(pid)


def paired(workers, documents, letter, outputs, runs):
    """One worker's and so many workers' seconds, warm engines of both asked in turns,
    round after round, and the median of the rounds' ratios."""
    loops = {count: warm_loop(count, letter, outputs) for count in (1, workers)}
    try:
        one, many = [], []
        for _ in range(runs):
            one.append(loops[1].redact(documents, outputs))
            many.append(loops[workers].redact(documents, outputs))
    finally:
        for loop in loops.values():
            loop.close()
    return one, many, statistics.median(m / o for m, o in zip(many, one))


def counted(workers):
    """Whether the machine has so many cores free now, and what it had, for the row."""
    cores, load = machine()
    free = cores - load
    return free >= workers, f"{cores} cores, load {load:.1f}"


def speed_rows(what, documents, letter, outputs, runs, sizes=WORKERS, targets=TARGET_RATIOS):
    rows = []
    for workers in sizes:
        enough, cores = counted(workers)
        one, many, ratio = paired(workers, documents, letter, outputs, runs)
        target = targets[workers]
        rows.append(row(
            f"{what}, {workers} workers ÷ 1 ({cores})",
            f"{statistics.median(many):.2f} / {statistics.median(one):.2f} s",
            ratio, f"≤ {target}" if enough else f"≤ {target}, not counted: cores busy",
            ratio <= target or not enough, one=one, workers=many,
        ))
        print(harness.format_row(rows[-1]), flush=True)
    return rows


def proportional_total(pid):
    """The PSS of a process and all its descendants, in bytes."""
    total = 0
    for process in [pid, *harness.descendants(pid)]:
        try:
            with open(f"/proc/{process}/smaps_rollup") as rollup:
                total += next(int(line.split()[1]) * 1024 for line in rollup if line.startswith("Pss:"))
        except (OSError, StopIteration):
            pass
    return total


def memory_row(document, letter, outputs, workers=4):
    peaks = {}
    for count in (1, workers):
        peak = [0]

        def watch(pid):
            peak[0] = max(peak[0], proportional_total(pid))

        timed(count, [document], letter, outputs, watch)
        peaks[count] = peak[0]
    ratio = peaks[workers] / peaks[1]
    mb = 1 << 20
    return row(
        f"peak PSS, 1 MB fr, {workers} workers ÷ 1",
        f"{peaks[workers] / mb:.0f} / {peaks[1] / mb:.0f} MB", ratio, f"≤ {TARGET_PSS}", ratio <= TARGET_PSS,
        one=peaks[1], workers=peaks[workers],
    )


def peer_row(letters, outputs, runs, workers=4):
    folder = outputs / "peer-letters"
    folder.mkdir(exist_ok=True)
    enough, cores = counted(workers)
    ours, theirs = [], []
    loop = warm_loop(workers, letters[0], outputs)
    for _ in range(runs):
        ours.append(loop.redact(letters, outputs))
        theirs.append(harness.run([
            str(PEER_PYTHON), str(Path(__file__).with_name("benchmark.py")), "--peer-set", LANGUAGE, str(folder),
            *map(str, letters),
        ]).wall)
    loop.close()
    ratio = statistics.median(o / t for o, t in zip(ours, theirs))
    return row(
        f"{len(letters)} fr letters, {workers} workers ÷ presidio ({cores})",
        f"{statistics.median(ours):.1f} / {statistics.median(theirs):.1f} s", ratio,
        f"≤ {TARGET_PEER}" if enough else f"≤ {TARGET_PEER}, not counted: cores busy",
        ratio <= TARGET_PEER or not enough, workers=ours, peer=theirs,
    )


def worker_rows(runs, outputs):
    """The rows, printed as they come."""
    folder = documents()
    text = folder / "text.txt"
    letters = sorted(folder.glob("letter-*.txt"))
    rows = speed_rows("1 MB fr text", [text], letters[0], outputs, runs)
    rows += speed_rows(f"{LETTERS} fr letters", letters, letters[0], outputs, runs)
    rows += speed_rows(f"{FEW_LETTERS} fr letters", letters[:FEW_LETTERS], letters[0], outputs, runs, (2,),
                       {2: TARGET_FEW_LETTERS})
    for measure in (lambda: memory_row(text, letters[0], outputs), lambda: peer_row(letters, outputs, runs)):
        rows.append(measure())
        print(harness.format_row(rows[-1]), flush=True)
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3)
    arguments = parser.parse_args()
    outputs = WORK / "workers-out"
    outputs.mkdir(parents=True, exist_ok=True)
    cores, load = machine()
    print(f"{cores} cores, load {load:.1f} at the start", flush=True)
    worker_rows(arguments.runs, outputs)
    cores, load = machine()
    print(f"{cores} cores, load {load:.1f} at the end", flush=True)


if __name__ == "__main__":
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    main()
