"""Engine entry: verifies the language pipelines, redacts one document or tells its language,
or serves such requests one after another with the pipeline kept loaded.

Usage: bridge.py --verify
       bridge.py [--workers N] < REQUEST
       bridge.py [--workers N] DOCUMENT LANGUAGE OUTPUT
       bridge.py --serve [--workers N] [IDLE_SECONDS] < REQUESTS

Without arguments the request is one line of JSON on standard input, an object
{"input": DOCUMENT, "language": LANGUAGE, "output": OUTPUT} with, optionally, "findings":
FINDINGS, where the run's findings are written for a review; {"detect": DOCUMENT} to ask
which language the document looks written in; or {"apply": {"input", "findings", "output",
"decisions", "review"}} to write the copy anew from a run's findings and a review's
decisions, which needs no language pipeline. So no document's name shows on a command
line, which every local user can read. The positional form stays for
callers that have no standard input to give.

Answers with exactly one line of ASCII JSON on standard output and exits with status 0,
whatever the answer. The line carries metadata only; internal error texts are replaced
by fixed messages. With --serve, each request line is answered that way in turn, as
zara_deroru/request_loop.py describes, until the input ends or no request came for
IDLE_SECONDS (600 unless given). The language pipeline runs on N workers that share its
memory (as many as the cores allow unless --workers gives N).
"""

import contextlib
import dataclasses
import errno
import io
import json
import os
import signal
import stat
import sys
import warnings

# The runtime starts isolated, so the engine's own folder is not on the search path.
sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
# No bytecode is written beside the engine or the packages: setup compiles the packages'
# bytecode at install time, and the engine's own modules compile in under 20 ms, too
# little to keep a cache of them beside the engine.
sys.dont_write_bytecode = True

# The document modules are imported where they are used, so that a redaction's pipeline
# process can start before them (see main). A module that fails to load here is a broken
# installation: the runtime reports it on standard error and exits non-zero, which the
# host counts as a failed run.
from zara_deroru import bounded_json, models, publishing, request_loop  # noqa: E402

START_FAILURE = "The document engine could not start. Run setup to repair it."
UNSUPPORTED_LANGUAGE = "Choose a supported document language."
NOT_A_DOCUMENT = "Choose an existing document file. Linked files are not supported."
UNSUPPORTED_FORMAT = "Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document."
EXTENSION_MISMATCH = "Save the redacted document with the same file extension as the original."
NOT_PROCESSED = "Could not process this document. Check its format and folder permissions."
NO_SPACE = (
    "There is not enough free space in the temporary folder {folder} to redact the document. "
    "Free some space there and try again."
)
# The host's private folder of one run, inside the temporary folder.
RUN_FOLDER_PREFIX = "zara-deroru-"
TOO_LARGE = "This document is too large to redact. Split it into smaller documents and try again."
CANCELLED = "Redaction cancelled. You can start it again at any time."
FINDINGS_UNREADABLE = "The findings of this redaction could not be read. Redact the document again."

# These errors say that nothing is there; every other error while examining a path
# means the engine cannot look at it.
_MISSING = {errno.ENOENT, errno.ENOTDIR, errno.ELOOP}
_NO_SPACE = {errno.ENOSPC, errno.EDQUOT}


@dataclasses.dataclass(frozen=True)
class Redaction:
    """A request to redact the document at path, in language, into output."""

    path: str
    language: str
    output: str
    # Where the run's findings go, if anywhere.
    findings: str | None = None
    # The placeholder table of the documents redacted before in the same set, or None
    # to number this document's values on their own.
    placeholders: dict | None = None


@dataclasses.dataclass(frozen=True)
class Application:
    """A request to write the document at path into output anew, from the findings of
    its run and the decisions (the request's JSON object) of its review."""

    path: str
    findings: str
    output: str
    decisions: object
    review: bool
    # The placeholder table of the set the document was redacted in with its placeholders
    # shared, or None when it was numbered on its own.
    placeholders: dict | None = None


@dataclasses.dataclass(frozen=True)
class LanguageQuestion:
    """A request to tell the language of the document at path."""

    path: str


VERIFY = "--verify"
SERVE = "--serve"
WORKERS = "--workers"
REQUEST_FIELDS = ("input", "language", "output")
DETECT_FIELD = "detect"
FINDINGS_FIELD = "findings"
APPLY_FIELD = "apply"
APPLY_FIELDS = ("input", "findings", "output")
PLACEHOLDERS_FIELD = "placeholders"


def main():
    """Answer the request in sys.argv or on standard input with one JSON line, or serve
    the requests on standard input."""
    if sys.argv[1:2] == [SERVE]:
        serve(sys.argv[2:])
        return
    workers, args = workers_option(sys.argv[1:])
    # A signal that the caller had ignored (as nohup does) stays ignored.
    for number in publishing.CANCEL_SIGNALS:
        if signal.getsignal(number) != signal.SIG_IGN:
            signal.signal(number, _cancel)
    pipeline = None
    try:
        try:
            request = read_request(args, sys.stdin)
            # Loading a pipeline takes longer than anything else, so a redaction's
            # pipeline process starts before the document modules are even imported.
            # A cancel waits until the process is known, so that it is ended below:
            # one that cut the start short would leave it running.
            with publishing.signals_held_back():
                pipeline = _start_pipeline(request, workers)
            with _quiet():
                response = _respond(request, pipeline)
        except Exception:
            response = {"error": START_FAILURE}
        # From here on the answer stands; a late signal must not cut the line short.
        _on_cancel_signals(signal.SIG_IGN)
    except publishing.Cancelled:
        response = {"error": CANCELLED}
    finally:
        if pipeline:
            pipeline.close()
    sys.stdout.buffer.write(request_loop.answer_line(response))
    sys.stdout.buffer.flush()


def serve(args):
    """Answer request after request on standard input; args may give the number of the
    pipeline's workers, then the idle seconds."""
    workers, args = workers_option(args)
    idle = float(args[0]) if args else request_loop.IDLE_SECONDS

    def respond(line, warm, progress):
        try:
            language = request_loop.prepared_language(line)
            if language is not None:
                return _prepare(language, warm)
            request = parse_request(line)
            pipeline = warm.of(request.language) if isinstance(request, Redaction) else None
            with _quiet():
                return _respond(request, pipeline, progress)
        except Exception:
            return {"error": START_FAILURE}

    request_loop.serve(respond, {"error": CANCELLED}, sys.stdin.buffer, sys.stdout.buffer, idle, workers)


def _prepare(language, warm):
    if warm.of(language) is None:
        return {"error": UNSUPPORTED_LANGUAGE}
    # What a redaction imports besides the pipeline, imported while the page waits for
    # the user rather than after "Redact document".
    from zara_deroru import formats, processing  # noqa: F401
    from zara_deroru.detection import detector  # noqa: F401

    return {"ready": True}


@contextlib.contextmanager
def _quiet():
    """Library warnings may quote the text they were given, and nothing but the answers
    may be printed, so both are kept from reaching any stream."""
    with warnings.catch_warnings(), contextlib.redirect_stdout(io.StringIO()):
        warnings.simplefilter("ignore")
        yield


def read_request(args, stdin):
    """The request: VERIFY, a Redaction, a LanguageQuestion, or None when it is malformed.

    Without arguments it is the first line of the text stream stdin, read as bytes;
    otherwise the arguments are "--verify" alone, or a redaction's three values, and any
    after those are ignored.
    """
    if not args:
        return parse_request(stdin.buffer.readline())
    if args == [VERIFY]:
        return VERIFY
    if len(args) < 3:
        return None
    return Redaction(*args[:3])


def parse_request(line):
    """The Redaction, Application or LanguageQuestion on one line (bytes) of JSON, or None
    when it holds none of them.

    Names are bytes, which JSON cannot carry: a byte that is not part of UTF-8 travels as
    the lone surrogate U+DC80-U+DCFF that Python's surrogateescape decoding gives it. The
    bytes are decoded again the way this system decodes file names, as arguments are.
    A redaction may carry the placeholder table that the answer for the document before
    it in a set gave ("placeholders"; {} for the first), so that the same value gets the
    same placeholder in each: its answer carries the table grown by this document.
    Fields other than these are ignored.
    """
    try:
        fields = bounded_json.loads(line.decode("utf-8"))
        if DETECT_FIELD in fields:
            path = fields[DETECT_FIELD]
            return LanguageQuestion(_file_name(path)) if isinstance(path, str) else None
        if APPLY_FIELD in fields:
            return _application(fields[APPLY_FIELD])
        values = [fields[name] for name in REQUEST_FIELDS]
        findings = fields.get(FINDINGS_FIELD)
        if not all(isinstance(value, str) for value in values) or not isinstance(findings, (str, type(None))):
            return None
        placeholders = fields.get(PLACEHOLDERS_FIELD)
        if placeholders is not None and not isinstance(placeholders, dict):
            return None
        findings = None if findings is None else _file_name(findings)
        return Redaction(*(_file_name(value) for value in values), findings, placeholders)
    except (ValueError, TypeError, KeyError):
        return None


def _application(fields):
    paths = [fields[name] for name in APPLY_FIELDS]
    review = fields.get("review", False)
    placeholders = fields.get(PLACEHOLDERS_FIELD)
    if not all(isinstance(path, str) for path in paths) or not isinstance(review, bool):
        return None
    if placeholders is not None and not isinstance(placeholders, dict):
        return None
    return Application(*(_file_name(path) for path in paths), fields.get("decisions", {}), review, placeholders)


def _file_name(value):
    return os.fsdecode(value.encode("utf-8", "surrogateescape"))


def _respond(request, pipeline, progress=None):
    if request == VERIFY:
        for package in models.MODELS.values():
            models.load_model(package)
        return {"ready": True}
    if request is None:
        return {"error": START_FAILURE}
    if isinstance(request, LanguageQuestion):
        return detect_language(request.path)
    if isinstance(request, Application):
        return apply_decisions(request)
    return redact(
        request.path, request.language, request.output, pipeline, progress, request.placeholders, request.findings
    )


def workers_option(args):
    """The number of workers that args open with (WORKERS N), or None, and the args after it."""
    if args[:1] == [WORKERS] and len(args) > 1:
        return int(args[1]), args[2:]
    return None, args


def _start_pipeline(request, workers=None):
    """The PipelineProcess of a redaction request in a supported language, its process
    started on so many workers (the cores if None), or None."""
    if not isinstance(request, Redaction) or request.language not in models.MODELS:
        return None
    from zara_deroru.detection.pipeline_process import PipelineProcess

    return PipelineProcess(request.language, models.MODELS[request.language], workers=workers)


def redact(path, language, output, pipeline=None, progress=None, placeholders=None, findings=None):
    """Validate the request, redact the document into output and return the response;
    pipeline is a PipelineProcess of language to run the texts, or None to load the
    pipeline here, progress, if given, is called with (done, total) as it runs,
    placeholders is the set's placeholder table, if any (see parse_request), and
    findings where the run's findings go, if anywhere."""
    from zara_deroru import formats, problems, processing
    from zara_deroru.detection.detector import Detector
    from zara_deroru.redaction import Redactor

    if language not in models.MODELS:
        return {"error": UNSUPPORTED_LANGUAGE}
    refused = _refused_paths(path, output)
    if refused:
        return refused
    try:
        redactor = Redactor.from_table(placeholders) if placeholders is not None else None
    except (KeyError, TypeError, ValueError):
        return {"error": START_FAILURE}
    try:
        nlp = pipeline if pipeline is not None else models.load_model(language)
        detector = Detector(nlp, models.PHONE_REGIONS[language])
        result = processing.process_file(
            path, detector, output=output, progress=progress, redactor=redactor, findings=findings
        )
    except FileExistsError:
        return {"error": publishing.FILE_EXISTS}
    except formats.DocumentTooLarge:
        return {"error": TOO_LARGE}
    except problems.DocumentProblem as problem:
        return {"error": problem.sentence}
    except OSError as error:
        return {"error": _no_space(output) if error.errno in _NO_SPACE else NOT_PROCESSED}
    except Exception:
        return {"error": NOT_PROCESSED}
    response = {
        "output": _absolute(result.output),
        "counts": dict(result.counts),
        "warnings": list(result.warnings),
    }
    if redactor is not None:
        response[PLACEHOLDERS_FIELD] = redactor.table()
    # A name with bytes that are no UTF-8 cannot travel as JSON text: the host then
    # proposes the original's name as it did before there was a proposal.
    if _is_utf8(result.name):
        response["name"] = result.name
    return response


def _no_space(output):
    """The sentence for a full disk, naming the temporary folder that the copy was being
    written in: the one that holds the run's private folder, when it is in one."""
    folder = os.path.dirname(os.path.abspath(output))
    if os.path.basename(folder).startswith(RUN_FOLDER_PREFIX):
        folder = os.path.dirname(folder)
    # A sentence is text: bytes of the name that are no UTF-8 show as replacement marks.
    return NO_SPACE.format(folder=os.fsencode(folder).decode("utf-8", "replace"))


def _is_utf8(text):
    try:
        text.encode("utf-8")
    except UnicodeEncodeError:
        return False
    return True


def apply_decisions(request):
    """Validate the request, write the document anew into its output from the run's
    findings and the review's decisions, and return the response. Neither spaCy nor
    a pipeline is loaded."""
    from zara_deroru import formats
    from zara_deroru.review import apply as review
    from zara_deroru.review import decisions, findings_file

    refused = _refused_paths(request.path, request.output)
    if refused:
        return refused
    try:
        if not _is_plain_file(request.findings):
            return {"error": FINDINGS_UNREADABLE}
        chosen = decisions.parse(request.decisions)
        applied = review.apply(
            request.path, request.findings, request.output, chosen, request.review, request.placeholders
        )
    except decisions.DecisionError as error:
        return {"error": str(error)}
    except review.DocumentChanged:
        return {"error": review.DOCUMENT_CHANGED}
    except findings_file.FindingsError:
        return {"error": FINDINGS_UNREADABLE}
    except FileExistsError:
        return {"error": publishing.FILE_EXISTS}
    except formats.DocumentTooLarge:
        return {"error": TOO_LARGE}
    except OSError as error:
        return {"error": _no_space(request.output) if error.errno in _NO_SPACE else NOT_PROCESSED}
    except Exception:
        return {"error": NOT_PROCESSED}
    response = {
        "output": _absolute(applied.output),
        "counts": applied.counts,
        "warnings": applied.warnings,
        "changes": {"kept": applied.kept, "added": applied.added},
    }
    if applied.review is not None:
        response["review"] = applied.review
    if applied.placeholders is not None:
        response["placeholders"] = applied.placeholders
    return response


def _refused_paths(path, output):
    """The response that refuses a document and output, or None when both will do."""
    from zara_deroru import formats

    if not _is_plain_file(path):
        return {"error": NOT_A_DOCUMENT}
    suffix = formats.suffix_of(path)
    if suffix not in formats.SUPPORTED:
        return {"error": UNSUPPORTED_FORMAT}
    if formats.suffix_of(output) != suffix:
        return {"error": EXTENSION_MISMATCH}
    return None


def detect_language(path):
    """The response naming the language the document at path looks written in and, when
    a redaction would refuse it for a reason the user can act on, that reason as the
    redaction words it, so that a chosen document is judged as soon as it is chosen.

    Reading it needs no pipeline, so spaCy is never imported. A document that cannot be
    read for another reason names no language and no problem: the redaction that follows
    reports why.
    """
    from zara_deroru import formats, problems
    from zara_deroru.detection import language

    guess = language.Guess(None)
    problem = None
    try:
        if _is_plain_file(path) and formats.suffix_of(path) in formats.SUPPORTED:
            guess = language.identify(unit.text for unit in formats.prepare(path).units)
    except formats.DocumentTooLarge:
        problem = TOO_LARGE
    except problems.DocumentProblem as refused:
        problem = refused.sentence
    except Exception:
        guess = language.Guess(None)
    answer = {"language": guess.language, "confident": guess.confident}
    if problem:
        answer["problem"] = problem
    return answer


def _cancel(_signal, _frame):
    # One signal is enough: further ones must not interrupt the clean-up it starts.
    _on_cancel_signals(signal.SIG_IGN)
    raise publishing.Cancelled


def _on_cancel_signals(handler):
    for number in publishing.CANCEL_SIGNALS:
        signal.signal(number, handler)


def _is_plain_file(path):
    """Whether path names a regular file whose last component is no symbolic link.

    A missing path, or one that no file can have (it holds a NUL), answers False; any
    other error while looking is raised.
    """
    try:
        mode = os.lstat(path).st_mode
    except OSError as error:
        if error.errno in _MISSING:
            return False
        raise
    except ValueError:
        return False
    return stat.S_ISREG(mode)


def _absolute(path):
    """Make path absolute, dropping empty and "." components.

    ".." and symbolic links stay as they are: resolving them could name a different
    file than the one that was written.
    """
    if not os.path.isabs(path):
        path = os.path.join(os.getcwd(), path)
    drive, rest = os.path.splitdrive(path)
    if os.altsep:
        rest = rest.replace(os.altsep, os.sep)
    parts = [part for part in rest.split(os.sep) if part not in ("", ".")]
    return drive + os.sep + os.sep.join(parts)


if __name__ == "__main__":
    main()
    # The answer is out and the output file closed; tearing down the interpreter's
    # objects only delays the exit the host waits for, by tens of milliseconds on
    # long documents.
    os._exit(0)
