"""Workers forked from one process with a loaded pipeline: the answers in the order of
the batches whatever the workers' pace, a dead worker's batch run again, as many workers
as memory holds, and the pipeline's large arrays left shared by the workers' calls."""

import os
import random
import signal
import time

import numpy
import pytest

from zara_deroru.detection import worker_pool
from zara_deroru.detection.pipeline_process import _pipeline_findings
from zara_deroru.detection.worker_pool import PoolFailed, WorkerPool

BATCHES = [[f"text {number} piece {piece}" for piece in range(number % 5 + 1)] for number in range(40)]


def answer_slowly(batch):
    """Each batch's answer after a pause of its own, so that workers finish out of turn."""
    time.sleep(random.Random(batch[0]).uniform(0, 0.02))
    return [(len(piece), piece.upper()) for piece in batch]


SERIAL = [answer_slowly(batch) for batch in BATCHES]


@pytest.fixture
def pools():
    made = []

    def make(*args, **options):
        made.append(WorkerPool(*args, **options))
        return made[-1]

    yield make
    for pool in made:
        pool.close()


@pytest.mark.parametrize("limit", [1, 2, 5])
def test_answers_come_in_the_order_of_the_batches_run_after_run(pools, limit):
    pool = pools(answer_slowly, limit)
    for _ in range(2):
        assert list(pool.run(iter(BATCHES))) == SERIAL
    assert len(pool.pids) == limit
    # An empty run answers nothing and leaves the workers as they were.
    assert list(pool.run([])) == []


def dies_once_on(marker, doomed):
    """A run_batch whose worker dies, killed, the first time it is given a doomed batch."""

    def run(batch):
        if batch[0] in doomed and not os.path.exists(marker + batch[0]):
            open(marker + batch[0], "w").close()
            os.kill(os.getpid(), signal.SIGKILL)
        return answer_slowly(batch)

    return run


@pytest.mark.parametrize(
    "doomed",
    [
        pytest.param([BATCHES[0][0]], id="the first batch"),
        pytest.param([BATCHES[17][0]], id="one in the middle"),
        pytest.param([BATCHES[-1][0]], id="the last batch"),
        pytest.param([BATCHES[n][0] for n in (3, 4, 5, 30)], id="several"),
    ],
)
@pytest.mark.parametrize("limit", [1, 3])
def test_a_killed_worker_is_replaced_and_its_batch_runs_again(pools, tmp_path, doomed, limit):
    pool = pools(dies_once_on(str(tmp_path / "killed-"), doomed), limit)
    started = _started_pids(pool)
    assert list(pool.run(BATCHES)) == SERIAL
    assert len(os.listdir(tmp_path)) == len(doomed)
    # Each death took one worker, which is reaped; the others still run.
    dead = set(started) - set(pool.pids)
    assert len(dead) == len(doomed) and all(_reaped(pid) for pid in dead)
    assert not any(_reaped(pid) for pid in pool.pids)


def _started_pids(pool):
    started = []
    fork = pool._fork

    def recorded():
        worker = fork()
        started.append(worker.pid)
        return worker

    pool._fork = recorded
    return started


@pytest.mark.parametrize("limit", [1, 3])
def test_a_batch_that_ends_every_worker_given_it_fails_the_run_and_leaves_none(pools, limit):
    def run(batch):
        if batch[0] == BATCHES[6][0]:
            os.kill(os.getpid(), signal.SIGKILL)
        return answer_slowly(batch)

    pool = pools(run, limit)
    answers = []
    with pytest.raises(PoolFailed):
        for answer in pool.run(BATCHES):
            answers.append(answer)
    # Only batches before it were answered; one worker answers them all before it.
    assert answers == SERIAL[:len(answers)] and len(answers) == 6 if limit == 1 else len(answers) <= 6
    pids = pool.pids
    pool.close()
    assert all(_reaped(pid) for pid in pids)


MIB = 1 << 20


@pytest.mark.parametrize(
    "free, measured, workers",
    [
        pytest.param(None, None, 4, id="memory unknown"),
        pytest.param(64 << 30, None, 4, id="room for all"),
        pytest.param(worker_pool.PRIOR_WORKER_BYTES - MIB, None, 1, id="no room for a second"),
        pytest.param(100 * MIB, 40 * MIB, 3, id="room for two more at the measured size"),
    ],
)
def test_workers_start_as_far_as_free_memory_holds_one_more(pools, monkeypatch, free, measured, workers):
    """measured: the unique size of a worker once it has run a batch."""
    def available():
        # Each worker beyond the first takes its measured size of what is free.
        return None if free is None else free - max(0, len(started) - 1) * (measured or 0)

    # None: a size that cannot be read, so the prior stands.
    monkeypatch.setattr(worker_pool, "unique_bytes", lambda pid: measured)
    pool = pools(answer_slowly, 4, available=available)
    started = _started_pids(pool)
    assert list(pool.run(BATCHES[:1])) == SERIAL[:1]
    assert list(pool.run(BATCHES)) == SERIAL
    assert len(pool.pids) == workers


def test_the_default_is_the_cores_this_process_may_run_on(monkeypatch):
    monkeypatch.setattr(os, "sched_getaffinity", lambda pid: {0, 3, 5})
    assert worker_pool.default_workers() == 3


def _reaped(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return True
    return False


# Bits of a /proc/PID/pagemap entry: the page is in memory, and only this process maps it.
_PRESENT, _EXCLUSIVE = 1 << 63, 1 << 56
_PAGE = os.sysconf("SC_PAGE_SIZE")


def _copied_pages(arrays):
    """How many pages inside the buffers of arrays this process holds alone: a page the
    parent still shares is not copied. The first and last page of each buffer may hold
    other objects, which any process writes to, so only the pages in between count."""
    copied = 0
    with open("/proc/self/pagemap", "rb") as pagemap:
        for array in arrays:
            start = array.__array_interface__["data"][0]
            first, last = start // _PAGE + 1, (start + array.nbytes) // _PAGE - 1
            if last < first:
                continue
            pagemap.seek(first * 8)
            entries = numpy.frombuffer(pagemap.read((last - first) * 8), dtype="<u8")
            copied += int(numpy.count_nonzero((entries & _PRESENT != 0) & (entries & _EXCLUSIVE != 0)))
    return copied


def _large_arrays(nlp):
    arrays = [nlp.vocab.vectors.data]
    for _, component in nlp.pipeline:
        model = getattr(component, "model", None)
        for node in model.walk() if model is not None else ():
            arrays += [node.get_param(name) for name in node.param_names if node.has_param(name)]
    return [array for array in arrays if isinstance(array, numpy.ndarray) and array.nbytes >= 4 * _PAGE]


def test_the_first_calls_of_workers_leave_the_pipelines_large_arrays_shared(pipeline):
    nlp = pipeline("fr")
    if "ner" not in nlp.pipe_names:
        pytest.skip("the French pipeline is the stand-in")
    arrays = _large_arrays(nlp)
    # Big enough that a copy would show: the vectors and the weights.
    assert sum(array.nbytes for array in arrays) > 20 * MIB
    # As the pipeline process does before its workers start.
    list(nlp.pipe(["Préchauffage."]))
    text = "Monsieur Jean Dupont habite 12 rue Victor Hugo à Lyon depuis le 3 mars 1998. " * 20

    def run(batch):
        found = list(_pipeline_findings(nlp, batch, False))
        return _copied_pages(arrays), len(found)

    pool = WorkerPool(run, 2)
    try:
        answers = list(pool.run([[text] * 8, [text] * 8]))
    finally:
        pool.close()
    assert answers == [(0, 8), (0, 8)]
