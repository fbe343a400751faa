"""Shared fixtures: the stand-in language pipelines, loaded once per session, and the
engine entry run as the host runs it, as a child process of the test environment."""

import ctypes
import json
import os
import subprocess
from pathlib import Path

import pytest
import spacy

from zara_deroru.detection.detector import Detector
from zara_deroru.models import MODELS

ROOT = Path(__file__).resolve().parents[2]
ENGINE_PYTHON = ROOT / "build" / "engine-env" / "bin" / "python"
BRIDGE = ROOT / "python" / "bridge.py"

# Linux capability numbers and the prctl request that removes one from the bounding set.
_CAP_DAC_OVERRIDE, _CAP_DAC_READ_SEARCH, _PR_CAPBSET_DROP = 1, 2, 24


@pytest.fixture(scope="session")
def pipeline():
    """pipeline(code) gives the loaded stand-in pipeline of a language; each loads once."""
    loaded = {}

    def load(language):
        if language not in loaded:
            loaded[language] = spacy.load(MODELS[language])
        return loaded[language]

    return load


@pytest.fixture(scope="session")
def detector(pipeline):
    """The detector the engine entry builds for English: default region and settings."""
    return Detector(pipeline("en"))


@pytest.fixture(scope="session")
def french(pipeline):
    """The French detector on the real French pipeline; skips where the stand-in stands in."""
    nlp = pipeline("fr")
    if "ner" not in nlp.pipe_names:
        pytest.skip("the French pipeline is the stand-in")
    return Detector(nlp, ("FR", "BE", "CH"))


def request_line(document, language, output):
    """The request for a redaction as the host writes it to the entry's standard input."""
    fields = {"input": str(document), "language": language, "output": str(output)}
    return (json.dumps(fields) + "\n").encode("ascii")


def start_with_request(command, document, language, output, **options):
    """Starts command, gives it a redaction's request on its standard input and closes
    that; options go to Popen, and standard output is a pipe."""
    reading, writing = os.pipe()
    # A request fits in what a pipe holds, so it is written in full before the start.
    with os.fdopen(writing, "wb") as stream:
        stream.write(request_line(document, language, output))
    try:
        return subprocess.Popen(list(map(str, command)), stdin=reading, stdout=subprocess.PIPE, **options)
    finally:
        os.close(reading)


@pytest.fixture
def run_engine():
    """run_engine(*args, cwd=..., script=BRIDGE, permissions_apply=False, positional=False)
    runs the entry isolated, exactly as the host starts it, and returns the finished process.

    A redaction's three values (document, language, output) go as the host sends them, as a
    request on standard input; with positional, or any other number of values, they are the
    entry's arguments, and its standard input is empty.

    With permissions_apply, an engine started by root loses root's power to ignore
    file permissions, so that locked folders and files stop it as they stop a user.
    """

    def run(*args, cwd=None, script=BRIDGE, permissions_apply=False, positional=False):
        request = b""
        if len(args) == 3 and not positional:
            request, args = request_line(*args), ()
        return subprocess.run(
            [str(ENGINE_PYTHON), "-I", str(script), *map(str, args)],
            input=request,
            cwd=cwd,
            capture_output=True,
            timeout=300,
            preexec_fn=_drop_file_override if permissions_apply and os.geteuid() == 0 else None,
        )

    return run


def _drop_file_override():
    libc = ctypes.CDLL(None, use_errno=True)
    for capability in (_CAP_DAC_OVERRIDE, _CAP_DAC_READ_SEARCH):
        if libc.prctl(_PR_CAPBSET_DROP, capability, 0, 0, 0) != 0:
            raise OSError(ctypes.get_errno(), "prctl")
