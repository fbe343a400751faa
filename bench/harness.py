"""What the benchmark scripts share: where the build and the engine are, running a child
and measuring it, the engine's command and answer, the texts it hands its pipeline, a
command-line host's environment and the printed rows."""

import inspect
import json
import os
import re
import shutil
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
BUILD = ROOT / "build"
WORK = BUILD / "bench"
ENGINE_PYTHON = BUILD / "engine-env" / "bin" / "python"
PEER_PYTHON = BUILD / "peer-env" / "bin" / "python"
CLI = BUILD / "host" / "deza-redact-cli"
# The host's build writes the marker that it expects of a finished setup here.
PINS = BUILD / "host" / "generated" / "engine" / "setup" / "pins.hpp"
BRIDGE = ROOT / "python" / "bridge.py"

# The engine before its phone matcher remembered rejections and its e-mail search went
# through the at signs; outputs must not differ from it.

# The pipeline alone: load it and run nlp.pipe over the texts exactly as the engine
# batches them.
PIPE_ONLY = """
import json, sys, spacy
nlp = spacy.load(sys.argv[2])
texts = json.load(open(sys.argv[1], encoding="utf-8"))
for _ in nlp.pipe(texts, batch_size=16):
    pass
"""


@dataclass(frozen=True)
class Run:
    wall: float
    stdout: bytes


def run(argv, env=None, stdin=None):
    """Run a child to its end, with stdin (bytes) as its standard input; its wall time and
    output. A failure quotes the end of its standard error."""
    started = time.perf_counter()
    child = subprocess.run(argv, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    wall = time.perf_counter() - started
    if child.returncode != 0:
        raise RuntimeError(f"{argv[0]} failed ({child.returncode}): {child.stderr.decode(errors='replace')[-2000:]}")
    return Run(wall, child.stdout)


# Linux carries the high-water mark of a forked process's memory through exec, so a child
# of this process would report at least this process's size. A small launcher forks
# the measured program from its own small image and reports the program's peak alone,
# plus the peaks of the processes that the program starts (the engine's pipeline
# process), read from /proc every few milliseconds while they run: a high-water mark
# only grows, so the last reading is their peak but for the last few milliseconds.
# The program's own peak is read the same way once it has started a process, since
# the peak that wait4 reports counts in the children that the program waited for.
def descendants(parent):
    """The PIDs of every process below parent."""
    try:
        with open(f"/proc/{parent}/task/{parent}/children") as listing:
            children = [int(child) for child in listing.read().split()]
    except OSError:
        return []
    return children + [grandchild for child in children for grandchild in descendants(child)]


_PEAK_LAUNCHER = """
import os, sys, time
pid = os.fork()
if pid == 0:
    os.execv(sys.argv[2], sys.argv[2:])

""" + inspect.getsource(descendants) + """
def high_water_mark(process):
    try:
        with open(f"/proc/{process}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        pass
    return 0

peaks = {}
own = 0
while True:
    done, status, usage = os.wait4(pid, os.WNOHANG)
    if done:
        break
    own = max(own, high_water_mark(pid))
    for child in descendants(pid):
        peaks[child] = max(peaks.get(child, 0), high_water_mark(child))
    time.sleep(0.005)
if not peaks:
    own = usage.ru_maxrss * 1024
with open(sys.argv[1], "w") as report:
    report.write(f"{own} {sum(peaks.values())}")
sys.exit(os.waitstatus_to_exitcode(status))
"""


def peak_rss(argv):
    """The peak resident set size of a child in bytes, the sum of the peaks of the
    processes that it starts, and its output."""
    report = WORK / "peak-rss"
    measured = run([sys.executable, "-I", "-c", _PEAK_LAUNCHER, str(report), *argv])
    own, started = map(int, report.read_text().split())
    return own, started, measured.stdout


def engine_command(document, language, output, bridge=BRIDGE, python=ENGINE_PYTHON, workers=1):
    """The engine process as the host starts it, with no output left from a former run, its
    pipeline on so many workers: one, for the rows that weigh the engine's own work against
    the pipeline's; None for an engine of before the workers, which knows no such option."""
    output.unlink(missing_ok=True)
    count = ["--workers", str(workers)] if workers else []
    return [str(python), "-I", str(bridge), *count, str(document), language, str(output)]


def answer_of(stdout, document):
    """The engine's answer without the output path, which differs from run to run."""
    answer = json.loads(stdout)
    if "error" in answer:
        raise RuntimeError(f"engine refused {document.name}: {answer['error']}")
    answer.pop("output")
    return answer


def projected_texts(document, language, destination):
    """Write the texts that the engine hands its pipeline for a document, as JSON: the
    projected texts of its units, cut where the detector cuts them."""
    sys.path.insert(0, str(ROOT / "python"))
    from zara_deroru import formats, models
    from zara_deroru.detection.pieces import split
    from zara_deroru.detection.pipeline_process import PIECE_CHARACTERS

    if language not in _MAX_LENGTHS:
        _MAX_LENGTHS[language] = min(models.load_model(language).max_length, PIECE_CHARACTERS)
    units = formats.prepare(str(document)).units
    pieces = [piece for unit in units for _, piece in split(unit.text, _MAX_LENGTHS[language])]
    destination.write_text(json.dumps(pieces), "utf-8")
    return destination


_MAX_LENGTHS = {}


def row(what, figures, value, target, ok, **samples):
    return {"what": what, "figures": figures, "value": value, "target": target, "ok": ok, "samples": samples}


def format_row(entry):
    value = entry["value"]
    shown = f"{value:.2f}" if isinstance(value, float) else str(value)
    return f"{entry['what']:<42} {entry['figures']:>26} {shown:>9} {entry['target']:>12}  {'yes' if entry['ok'] else 'NO'}"


def ready_marker():
    match = re.search(r'readyMarker\[\] = "([^"]*)"', PINS.read_text())
    if not match:
        raise RuntimeError(f"no ready marker in {PINS}")
    return match[1]


def cli_environment(home, interpreter):
    """The environment of a command-line host whose data folder, in `home`, holds a finished
    setup whose interpreter is a bash script running `interpreter`."""
    data = home / "ZaraDeroru"
    shutil.rmtree(home, ignore_errors=True)
    (data / "environment" / "bin").mkdir(parents=True, mode=0o700)
    for folder in (home, data):
        folder.chmod(0o700)
    wrapper = data / "environment" / "bin" / "python"
    wrapper.write_text("#!/bin/bash\n" + interpreter)
    wrapper.chmod(0o700)
    (data / "ready").write_text(ready_marker())
    (data / "ready").chmod(0o600)
    return dict(os.environ, XDG_CONFIG_HOME=str(home))
