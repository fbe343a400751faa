"""Workers that share one loaded pipeline: processes forked after the load, whose pages
stay shared copy-on-write, each running whole batches of pieces that it is handed in
turn, with their answers put back in the order the batches were given."""

import collections
import contextlib
import ctypes
import gc
import marshal
import os
import selectors
import signal

# Until a worker has run a batch and its own memory can be measured, a new worker is
# taken to need what one of the French pipeline needs for a batch of whole pieces.
PRIOR_WORKER_BYTES = 300 << 20
# A batch that ended so many workers is not tried again: the pool gives up instead.
TRIES = 3

_PR_SET_PDEATHSIG = 1
_HEADER = 8


class PoolFailed(Exception):
    """The workers could not run a batch: it ended every worker that tried it."""


def default_workers():
    """One worker for each core this process may run on."""
    with contextlib.suppress(AttributeError, OSError):
        return max(1, len(os.sched_getaffinity(0)))
    return max(1, os.cpu_count() or 1)


def available_bytes():
    """The bytes of memory the system can still hand out, or None where it does not say."""
    return _meminfo_field("/proc/meminfo", "MemAvailable:")


def unique_bytes(pid):
    """The memory that process pid alone holds (its private pages), or None."""
    path = f"/proc/{pid}/smaps_rollup"
    clean, dirty = _meminfo_field(path, "Private_Clean:"), _meminfo_field(path, "Private_Dirty:")
    return None if clean is None or dirty is None else clean + dirty


def _meminfo_field(path, key):
    with contextlib.suppress(OSError, ValueError):
        with open(path, encoding="ascii") as stream:
            for line in stream:
                if line.startswith(key):
                    return int(line.split()[1]) * 1024
    return None


class FrameReader:
    """Frames (an 8-byte length, then a marshalled value) read off a file descriptor
    without blocking on a frame that has not all come yet."""

    def __init__(self, fd):
        self.fd = fd
        self._data = bytearray()

    def fill(self):
        """Read what the descriptor holds; False once it has ended."""
        chunk = os.read(self.fd, 1 << 20)
        self._data += chunk
        return bool(chunk)

    def frames(self):
        """The values of the frames read whole so far."""
        values = []
        while len(self._data) >= _HEADER:
            size = int.from_bytes(self._data[:_HEADER], "little")
            if len(self._data) < _HEADER + size:
                break
            values.append(marshal.loads(bytes(self._data[_HEADER:_HEADER + size])))
            del self._data[:_HEADER + size]
        return values


def write_frame(fd, value):
    """Write value as one frame, in full, to a file descriptor."""
    data = marshal.dumps(value)
    view = memoryview(len(data).to_bytes(_HEADER, "little") + data)
    while view:
        view = view[os.write(fd, view):]


class _Worker:
    def __init__(self, pid, tasks, answers):
        self.pid = pid
        self.tasks = tasks
        self.reader = FrameReader(answers)
        # The (number, batch) it runs, if any.
        self.batch = None


class WorkerPool:
    """Up to `limit` workers forked from this process, each of which runs
    run_batch(batch) -> answer on the batches it is given.

    Workers start as batches wait for them, as long as free memory holds one more at the
    largest unique size measured of a worker; at least one always runs. A worker that
    dies is replaced and its batch given again. Every worker ends with this process.
    Fork only from a process that runs no other thread.
    """

    def __init__(self, run_batch, limit, available=available_bytes, foreign=()):
        """available() gives the free bytes of memory, or None; foreign: descriptors of this
        process that a worker has no business holding, such as the pipes of its callers."""
        self._run_batch = run_batch
        self.limit = max(1, limit)
        self._available = available
        self._foreign = foreign
        self._workers = []
        self._selector = selectors.DefaultSelector()
        self._worker_bytes = None
        # What the loaded pipeline made is not looked at again by the collector, which would
        # otherwise write to every object's header and so copy its page in each worker.
        gc.freeze()

    @property
    def pids(self):
        return [worker.pid for worker in self._workers]

    def run(self, batches):
        """Yield the answers of batches, an iterable read as workers come free, in order."""
        batches = enumerate(batches)
        retried = collections.deque()
        tries = collections.Counter()
        answers = {}
        taken = answered = 0
        exhausted = False
        events = []
        try:
            while True:
                answering = []
                for key, _ in events:
                    worker = key.data
                    ended = not worker.reader.fill()
                    found = worker.reader.frames()
                    if ended or len(found) > 1:
                        if worker.batch is not None:
                            number = worker.batch[0]
                            tries[number] += 1
                            if tries[number] >= TRIES:
                                raise PoolFailed
                            retried.append(worker.batch)
                        self._drop(worker)
                    elif found:
                        answers[worker.batch[0]] = found[0]
                        worker.batch = None
                        answering.append(worker)
                # Workers get their next batch first, so that none waits for what follows.
                while (retried or not exhausted) and (worker := self._free_worker()):
                    batch = retried.popleft() if retried else next(batches, None)
                    if batch is None:
                        exhausted = True
                        break
                    taken = max(taken, batch[0] + 1)
                    self._give(worker, batch)
                # A worker's size only decides whether another starts; reading it walks
                # the worker's whole memory map.
                if len(self._workers) < self.limit:
                    for worker in answering:
                        self._measure(worker)
                while answered in answers:
                    yield answers.pop(answered)
                    answered += 1
                if exhausted and answered == taken:
                    return
                events = self._selector.select()
        finally:
            # A batch left running would answer into the next run.
            for worker in [worker for worker in self._workers if worker.batch is not None]:
                self._drop(worker)

    def _free_worker(self):
        """A worker without a batch, started if need be and there is room; else None."""
        for worker in self._workers:
            if worker.batch is None:
                return worker
        if len(self._workers) < self.limit and self._room_for_one():
            return self._fork()
        return None

    def _room_for_one(self):
        if not self._workers:
            return True
        free = self._available()
        return free is None or free >= (self._worker_bytes or PRIOR_WORKER_BYTES)

    def _give(self, worker, batch):
        worker.batch = batch
        try:
            write_frame(worker.tasks, batch[1])
        except OSError:
            # It died: its answers end, and the batch is given again from there.
            pass

    def _measure(self, worker):
        size = unique_bytes(worker.pid)
        if size is not None:
            self._worker_bytes = max(self._worker_bytes or 0, size)

    def _fork(self):
        tasks_read, tasks_write = os.pipe()
        answers_read, answers_write = os.pipe()
        parent = os.getpid()
        pid = os.fork()
        if pid == 0:
            code = 1
            try:
                os.close(tasks_write)
                os.close(answers_read)
                self._close_all()
                _work(self._run_batch, tasks_read, answers_write, parent)
                code = 0
            finally:
                os._exit(code)
        os.close(tasks_read)
        os.close(answers_write)
        worker = _Worker(pid, tasks_write, answers_read)
        self._workers.append(worker)
        self._selector.register(answers_read, selectors.EVENT_READ, worker)
        return worker

    def _drop(self, worker):
        self._workers.remove(worker)
        self._selector.unregister(worker.reader.fd)
        _end_worker(worker)

    def _close_all(self):
        """In a new worker: let go of what belongs to the pool and its other workers."""
        for worker in self._workers:
            os.close(worker.tasks)
            os.close(worker.reader.fd)
        for fd in self._foreign:
            os.close(fd)
        self._selector.close()

    def close(self):
        for worker in self._workers:
            _end_worker(worker)
        self._workers = []
        self._selector.close()


def _end_worker(worker):
    with contextlib.suppress(OSError):
        os.kill(worker.pid, signal.SIGKILL)
    with contextlib.suppress(OSError):
        os.waitpid(worker.pid, 0)
    for fd in (worker.tasks, worker.reader.fd):
        with contextlib.suppress(OSError):
            os.close(fd)


def _work(run_batch, tasks, answers, parent):
    """A worker's life: batch after batch until its tasks end."""
    _die_with_parent(parent)
    reader = FrameReader(tasks)
    while True:
        found = reader.frames()
        if not found and not reader.fill():
            return
        for batch in found:
            write_frame(answers, run_batch(batch))


def _die_with_parent(parent):
    """A cancel ends the pool's process at once, and every worker with it."""
    with contextlib.suppress(OSError, AttributeError):
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)
    if os.getppid() != parent:
        os._exit(1)
