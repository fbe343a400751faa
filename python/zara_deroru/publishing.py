"""Publishing a finished document: complete or not at all, never in place of an existing file.

Imports only what the interpreter has loaded anyway: the engine entry needs this
module for its cancel handling before it starts the pipeline process, which must
start as early as it can.
"""

import contextlib
import errno
import io
import os
import signal
import threading

TRANSIENT_PREFIX = ".zara-deroru-"

FILE_EXISTS = "A file already exists at this location. Choose a different name or folder."

# The signals by which a caller or a closing terminal asks the engine to stop.
CANCEL_SIGNALS = frozenset(
    getattr(signal, name) for name in ("SIGINT", "SIGTERM", "SIGHUP") if hasattr(signal, name)
)

# What link() answers where the file system has no hard links (FAT, exFAT, some shares).
_NO_HARD_LINKS = frozenset({errno.EPERM, errno.EOPNOTSUPP, errno.ENOSYS, errno.EMLINK})
# What an open with O_TMPFILE answers where the kernel or the file system cannot make a
# file without a name, and what linking it answers without /proc.
_NO_UNNAMED_FILES = frozenset({errno.EOPNOTSUPP, errno.EISDIR, errno.EINVAL, errno.ENOENT})


class Cancelled(BaseException):
    """The run was asked to stop. Not an Exception, so that no handler of ordinary
    failures on the way takes it for one."""


class _Unsupported(Exception):
    """A way of publishing that this file system does not offer."""


def publish(data, output):
    """Put data at output, complete or not at all, and never in place of an existing file.

    Cancel signals are held back while files of ours exist, so that no interruption
    leaves one behind; one that came in before the link stops the run without an output.
    """
    with signals_held_back() as received:

        def proceed():
            if received:
                raise Cancelled

        proceed()
        try:
            _link_unnamed(data, output, proceed)
        except _Unsupported:
            try:
                _link_transient(data, output, proceed)
            except _Unsupported:
                _create_exclusively(data, output, proceed)


def _link_unnamed(data, output, proceed):
    """Write data into a file without a name in output's folder and link it into place.

    Such a file disappears with the process, however the process ends.
    """
    if not hasattr(os, "O_TMPFILE"):
        raise _Unsupported
    # A path-only handle: the folder need not be readable, only writable and searchable.
    folder = os.open(os.path.dirname(output) or os.curdir, os.O_PATH | os.O_DIRECTORY)
    try:
        try:
            descriptor = os.open(os.curdir, os.O_TMPFILE | os.O_WRONLY, 0o600, dir_fd=folder)
        except OSError as error:
            if error.errno in _NO_UNNAMED_FILES:
                raise _Unsupported from error
            raise
        try:
            _write_durably(descriptor, data)
            proceed()
            # Through /proc, with the link followed, is the one way for an unprivileged
            # process to give such a file a name; it fails if output exists.
            name = f"/proc/self/fd/{descriptor}"
            _link(name, os.path.basename(output), folder, _NO_UNNAMED_FILES | _NO_HARD_LINKS)
        finally:
            os.close(descriptor)
    finally:
        os.close(folder)


def _link_transient(data, output, proceed):
    """Write data into a hidden transient beside output and link that into place.

    The link fails with FileExistsError when anything took the name meanwhile, so
    concurrent runs never replace each other's output.
    """
    transient = os.path.join(os.path.dirname(output), TRANSIENT_PREFIX + os.urandom(12).hex())
    descriptor = os.open(transient, _EXCLUSIVE, 0o600)
    try:
        try:
            _write_durably(descriptor, data)
        finally:
            os.close(descriptor)
        proceed()
        _link(transient, output, None, _NO_HARD_LINKS)
    finally:
        with contextlib.suppress(FileNotFoundError):
            os.unlink(transient)


def _create_exclusively(data, output, proceed):
    """Write data straight into output, created here and now, removing it on any failure."""
    descriptor = os.open(output, _EXCLUSIVE, 0o600)
    try:
        _write_durably(descriptor, data)
        proceed()
    except BaseException:
        # Only the file created above goes, never one that took its name meanwhile.
        with contextlib.suppress(OSError):
            if os.path.samestat(os.fstat(descriptor), os.lstat(output)):
                os.unlink(output)
        raise
    finally:
        os.close(descriptor)


# O_BINARY keeps Windows from translating line ends; elsewhere it does not exist.
_EXCLUSIVE = os.O_CREAT | os.O_EXCL | os.O_WRONLY | getattr(os, "O_BINARY", 0)


def _link(source, target, folder, unsupported):
    try:
        os.link(source, target, dst_dir_fd=folder)
    except OSError as error:
        if error.errno in unsupported:
            raise _Unsupported from error
        raise


def _write_durably(descriptor, data):
    view = memoryview(data)
    while view:
        view = view[os.write(descriptor, view):]
    os.fsync(descriptor)


@contextlib.contextmanager
def signals_held_back():
    """Note the cancel signals that come in instead of handling them, and hand them on
    to their handlers at the end; yields the list of the noted ones.

    Blocking the signals would not do: libraries start threads that leave them open,
    and a signal taken by one of those still runs its handler in the main thread. A
    handler's signal that came in just before is noted here too, since Python runs
    handlers when it gets round to it, with the handler of that time.
    """
    received = []
    if threading.current_thread() is not threading.main_thread():
        yield received
        return
    previous = {}
    for number in CANCEL_SIGNALS:
        # An ignored signal, or one that a foreign handler serves, is left alone.
        if signal.getsignal(number) not in (signal.SIG_IGN, None):
            previous[number] = signal.signal(number, lambda number, _: received.append(number))
    try:
        yield received
    finally:
        for number, handler in previous.items():
            signal.signal(number, handler)
        for number in dict.fromkeys(received):
            signal.raise_signal(number)


def check_output(output):
    """Refuse an output that exists, or that is a link of any kind."""
    if os.path.exists(output):
        raise FileExistsError(FILE_EXISTS)
    if os.path.islink(output):
        raise ValueError("Output points to an original or a symlink; refusing to replace it.")


def written(prepared, edits):
    """The bytes of the prepared document written with edits, one map per unit."""
    stream = io.BytesIO()
    prepared.write(edits, stream)
    return stream.getbuffer()


def publish_beside(data, output, companion, companion_path):
    """Publish companion at companion_path, then data at output; the companion is
    removed again when output cannot be published, so a copy never stands without it."""
    publish(companion, companion_path)
    try:
        publish(data, output)
    except BaseException:
        with contextlib.suppress(OSError):
            os.unlink(companion_path)
        raise
