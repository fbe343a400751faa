"""The engine's request loop: one warm pipeline serving request after request.

Requests come one JSON line each on standard input and are answered in order with one
JSON line each on standard output, before which a redaction writes progress lines
{"progress": [DONE, TOTAL]}. Two lines belong to the loop itself:
- {"prepare": LANGUAGE} starts that language's pipeline ahead of the first document,
  ending any other, and is answered {"ready": true};
- {"cancel": true} cancels the request read last, whether it runs or waits, and has
  no answer of its own: that request is answered with the cancel message.
A cancel ends the pipeline process only when it was busy with the cancelled texts, and
a new one starts loading at once. The loop ends when its input ends, when no request
came for idle_seconds, or at a cancel signal, which also cancels a running request.
"""

import contextlib
import dataclasses
import json
import queue
import signal
import threading

from zara_deroru import bounded_json, models, publishing

IDLE_SECONDS = 600
PREPARE_FIELD = "prepare"
CANCEL_FIELD = "cancel"


class WarmPipeline:
    """The pipeline process of one language at most, kept from request to request."""

    def __init__(self, workers=None):
        """workers: how many workers each pipeline process runs, the cores if None."""
        self._current = None
        self._workers = workers

    def of(self, language):
        """The PipelineProcess of language, ending that of any other; None for a
        language without a pipeline."""
        from zara_deroru.detection.pipeline_process import PipelineProcess

        if language not in models.MODELS:
            return None
        if self._current is not None and self._current.lang != language:
            self.close()
        if self._current is None:
            self._current = PipelineProcess(language, models.MODELS[language], workers=self._workers)
        return self._current

    def rewarm(self):
        """Start loading again where the last run ended or lost the process."""
        if self._current is not None:
            self._current.warm()

    def close(self):
        if self._current is not None:
            self._current.close()
            self._current = None


@dataclasses.dataclass
class _State:
    """What the reader thread and the main thread share, under lock."""

    lock: threading.Lock = dataclasses.field(default_factory=threading.Lock)
    read: int = 0  # the number of the request read last
    running: int = 0  # the number of the request that runs, 0 between requests
    cancelled: int = 0  # the number of the last request cancelled by a line
    cancel_signals: int = 0  # signals sent for cancel lines, not yet handled
    stopping: bool = False


def serve(respond, cancelled, source, sink, idle_seconds=IDLE_SECONDS, workers=None):
    """Answer the requests on source (a binary stream) on sink (another) until the loop
    ends. respond(line, warm, progress) answers one request line (a prepare line
    included) with a value, given the WarmPipeline and a progress(done, total) to call
    from any thread; cancelled is the answer to a cancelled request. workers: how many
    workers the pipeline runs on, the cores if None."""
    state = _State()
    lines = queue.SimpleQueue()
    writer = _LineWriter(sink)
    warm = WarmPipeline(workers)
    main = threading.main_thread().ident

    # A signal that the caller had ignored (as nohup does) stays ignored when it comes
    # from outside; SIGINT is handled all the same, since cancel lines send it.
    ignored = {number for number in publishing.CANCEL_SIGNALS if signal.getsignal(number) == signal.SIG_IGN}

    def on_signal(number, _frame):
        if number == signal.SIGINT and state.cancel_signals:
            state.cancel_signals -= 1
            if state.running and state.cancelled == state.running:
                raise publishing.Cancelled
            return
        if number in ignored:
            return
        # From outside: the loop ends, and one signal is enough, so that further ones
        # do not cut short the clean-up that this one starts.
        for each in publishing.CANCEL_SIGNALS:
            signal.signal(each, signal.SIG_IGN)
        state.stopping = True
        raise publishing.Cancelled

    for number in publishing.CANCEL_SIGNALS:
        if number == signal.SIGINT or number not in ignored:
            signal.signal(number, on_signal)

    def read():
        for line in iter(source.readline, b""):
            with state.lock:
                if _is_cancel(line):
                    if state.read and state.cancelled != state.read:
                        state.cancelled = state.read
                        if state.running == state.read:
                            state.cancel_signals += 1
                            signal.pthread_kill(main, signal.SIGINT)
                    continue
                state.read += 1
                lines.put((state.read, line))
        lines.put(None)

    threading.Thread(target=read, daemon=True).start()
    try:
        while not state.stopping:
            try:
                item = lines.get(timeout=idle_seconds)
            except queue.Empty:
                break
            if item is None:
                break
            number, line = item
            writer.write(_answer(number, line, state, respond, cancelled, warm, writer))
            warm.rewarm()
    except publishing.Cancelled:
        pass
    finally:
        warm.close()


def _answer(number, line, state, respond, cancelled, warm, writer):
    with state.lock:
        if state.cancelled == number:
            return cancelled
        state.running = number
    try:
        answer = respond(line, warm, _Progress(writer).report)
        state.running = 0
    except publishing.Cancelled:
        state.running = 0
        answer = cancelled
    return answer


def prepared_language(line):
    """The language of a prepare line, or None for any other line."""
    with contextlib.suppress(ValueError, TypeError, AttributeError):
        language = bounded_json.loads(line.decode("utf-8")).get(PREPARE_FIELD)
        if isinstance(language, str):
            return language
    return None


def _is_cancel(line):
    with contextlib.suppress(ValueError, TypeError, AttributeError):
        return bounded_json.loads(line.decode("utf-8")).get(CANCEL_FIELD) is True
    return False


def answer_line(value):
    """value as the engine writes an answer: one line of ASCII JSON, as bytes, because text
    output on Windows would turn the line feed into CR LF."""
    return (json.dumps(value, ensure_ascii=True, separators=(", ", ": ")) + "\n").encode("ascii")


class _LineWriter:
    """Writes answer lines whole, from any thread."""

    def __init__(self, sink):
        self._sink = sink
        self._lock = threading.Lock()

    def write(self, value):
        line = answer_line(value)
        with self._lock:
            self._sink.write(line)
            self._sink.flush()


class _Progress:
    """Writes a request's progress lines, one for each whole percent reached."""

    def __init__(self, writer):
        self._writer = writer
        self._percent = None

    def report(self, done, total):
        percent = done * 100 // total if total else 100
        if percent != self._percent:
            self._percent = percent
            self._writer.write({"progress": [done, total]})
