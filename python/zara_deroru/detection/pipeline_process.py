"""The language pipeline's entities and e-mail addresses, found here or in a pipeline
process that runs the pipeline beside the engine and talks to it in frames."""

import contextlib
import itertools
import marshal
import os
import queue
import sys
import threading

from zara_deroru import models
from zara_deroru.findings import Detection
from zara_deroru.detection.pieces import split
from zara_deroru.detection.worker_pool import WorkerPool, default_workers

ENTITY_LABELS = {
    "PERSON": "PERSON",
    "PER": "PERSON",
    "GPE": "LOCATION",
    "LOC": "LOCATION",
    "FAC": "LOCATION",
    "DATE": "DATE",
}
# What the pipeline labels otherwise (MISC, and ORG where organizations do not count)
# comes along as OTHER: no finding by itself, but a person where the rules of
# names.relabelled say so.
OTHER = "OTHER"
# A proper-noun token that no entity holds, right before a comma or a mark that ends a
# call ("Gaston, le plus jeune", "Viens, Porthos !"): a person where names.addressed
# finds it in dialogue.
PROPER = "PROPER"
# A capitalised proper-noun token that no entity holds, followed by a verb ("comme
# Lemaire cherchait") or by anything else: a person where names.untagged finds a speech
# verb, a given name or a title beside it.
SUBJECT = "SUBJECT"
LOOSE = "LOOSE"
_CALL_ENDS = frozenset(",!?…")

# Each worker holds the memory of the batch it runs besides the pipeline they share: 16
# pieces run as fast as 32 with half of it, some 130 MB a worker with the French pipeline
# against 230 MB; 8 would take a sixth longer.
BATCH_SIZE = 16
# The pipeline sees a text in pieces of at most so many characters. Its memory grows
# with the characters of the batch it runs, some 3 kB a character with the French
# pipeline, so a batch of whole long texts (a plain-text file is one text) took
# gigabytes; pieces this short keep a batch within some 100 MB and run no slower.
PIECE_CHARACTERS = 2000


def piece_offsets(texts, limit=PIECE_CHARACTERS):
    """For each text, the offsets of the pieces that the pipeline sees it in."""
    return [[offset for offset, _ in split(text, limit)] for text in texts]


def _pipeline_findings(nlp, texts, organizations, on_piece=None):
    """Yield, text by text, the entities and e-mail addresses that the pipeline finds,
    as (start, end, category, value[, proper]) tuples, which a pipeline process sends
    as they are; proper says whether an entity holds a proper-noun token. on_piece, if
    given, is called after each piece."""
    labels = dict(ENTITY_LABELS, ORG="ORG" if organizations else OTHER, MISC=OTHER)
    # A text goes through the pipeline in pieces (see PIECE_CHARACTERS; the pipeline
    # also refuses a text beyond its max_length) and its findings are put back together
    # at their offsets in the whole text. Each processed piece is read as it arrives and
    # only its findings are kept, so that no more than a batch of Docs exists at a time.
    limit = min(nlp.max_length, PIECE_CHARACTERS)
    pieces = (
        (piece, (index, offset, piece))
        for index, text in enumerate(texts)
        for offset, piece in split(text, limit)
    )
    docs = nlp.pipe(pieces, batch_size=BATCH_SIZE, as_tuples=True)
    for _, group in itertools.groupby(docs, key=lambda item: item[1][0]):
        found = []
        for doc, (_, offset, piece) in group:
            found += _doc_findings(doc, piece, offset, labels)
            if on_piece:
                on_piece()
        yield found


def _doc_findings(doc, piece, offset, labels):
    """The entities with a category in labels and the e-mail addresses of doc, the
    processed piece, at offset in its text, as (start, end, category, value[, proper])
    tuples."""
    found = []
    tagged = doc.has_annotation("POS")
    vocabulary = doc.vocab if doc.vocab.vectors_length else None
    for ent in doc.ents:
        category = labels.get(ent.label_)
        if category:
            # The piece's own characters: an entity's text is built anew from its tokens.
            start, end = ent.start_char, ent.end_char
            proper = not tagged or any(token.pos_ == "PROPN" for token in ent) or _unknown_word(ent, vocabulary)
            found.append((offset + start, offset + end, category, piece[start:end], proper))
    if tagged:
        found += _loose_proper_nouns(doc, piece, offset)
    if "@" in piece:
        for token in _tokens_with_at_sign(doc, piece):
            if token.like_email:
                found.append((offset + token.idx, offset + token.idx + len(token.text), "EMAIL", token.text))
    return found


def _unknown_word(ent, vocabulary):
    """Whether ent is one word that the pipeline's vocabulary does not know in lower
    case: no common word, whatever its tag ("Plutarque", tagged a noun, is a name;
    "Réunion" is the word "réunion")."""
    return vocabulary is not None and len(ent) == 1 and not vocabulary.has_vector(ent[0].lower_)


class LocalRun:
    """The pipeline's findings for texts, from a pipeline loaded in this process."""

    def __init__(self, nlp, texts, organizations, on_piece=None):
        self._found = _pipeline_findings(nlp, texts, organizations, on_piece)

    def ready(self):
        # Taking runs the pipeline; nothing else is waited for.
        return True

    def take(self):
        return [Detection(*finding) for finding in next(self._found)]

    def close(self):
        self._found.close()


class PieceCounter:
    """Called as each piece of texts is done, reports progress(done, total) in pieces;
    offsets are the texts' piece_offsets."""

    def __init__(self, offsets, progress, done=0):
        self.total = sum(len(text_offsets) for text_offsets in offsets)
        self.done = done
        self._progress = progress
        progress(done, self.total)

    def __call__(self):
        self.done += 1
        self._progress(self.done, self.total)


class PipelineProcess:
    """A language pipeline that a child process loads and runs.

    Loading the pipeline takes long, so the process is started before the document is
    read and loads it while this process reads the document; then this process scans
    each text for what needs no pipeline, merges and numbers while the child runs the
    pipeline on the other core. One run of texts at a time: a run that ends before all
    its texts are taken ends the process, and the next run starts another. It only
    speeds things up: should it fail to start or end early, the pipeline is loaded here
    and runs the texts it left.
    """

    def __init__(self, language, package, process=None, workers=None):
        """process: one that models.start_pipeline_process started for package, if any;
        workers: how many workers the process runs the pieces on, the cores if None."""
        self.lang = language
        self._package = package
        self._workers = workers
        self._process = process or models.start_pipeline_process(package, workers)

    def run(self, texts, organizations, progress=None):
        """The pipeline's findings for texts, as a run with ready(), take() and close();
        progress, if given, is called with (done, total) pieces as they are done, from
        another thread."""
        # The run holds the process until it ends and hands it back only when every text
        # was taken, so that no run ever reads answers meant for another.
        process = None
        try:
            self.warm()
            process, self._process = self._process, None
            return _ProcessRun(process, texts, organizations, self._package, self._hand_back, progress)
        except BaseException:
            # A cancel before the run exists: nobody else would end the process.
            if process is not None:
                _end(process)
            raise

    def _hand_back(self, process):
        if self._process is None:
            self._process = process
        else:
            _end(process)

    def warm(self):
        """Start a process for the next run now, unless one is held that still runs:
        the last run may have ended it (cancelled, or it died)."""
        if self._process is not None and self._process.poll() is not None:
            _end(self._process)
            self._process = None
        if self._process is None:
            self._process = models.start_pipeline_process(self._package, self._workers)

    def close(self):
        """End the process that no run holds."""
        if self._process:
            _end(self._process)
            self._process = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


# Texts travel in bundles of at most so many texts or characters, and their findings too.
_BUNDLE_TEXTS = 64
_BUNDLE_CHARACTERS = 1 << 18
# What ends a run's texts on the pipe.
_END_OF_RUN = None


def _end(process, threads=()):
    """End process, then the threads that write to it and read from it."""
    # Whatever is left for it to do is not needed any more.
    process.kill()
    process.wait()
    for thread in threads:
        thread.join()
    # A write that failed leaves its bytes buffered, and closing writes them again into
    # a pipe that nobody reads: that fails too, but closes the pipe all the same.
    with contextlib.suppress(BrokenPipeError):
        process.stdin.close()
    process.stdout.close()


class _ProcessRun:
    """The pipeline's findings for texts from a pipeline process, handed over and
    answered through pipes as frames of marshalled plain values: whether organizations
    count, the bundles of pieces of the texts and the end of the run, each bundle
    answered with the findings of its pieces. The process gets pieces rather than whole
    texts so that it holds no more than a bundle of text at a time."""

    def __init__(self, process, texts, organizations, package, hand_back, progress=None):
        self._process = process
        self._texts = texts
        self._offsets = piece_offsets(texts)
        self._progress = progress
        self._counter = PieceCounter(self._offsets, progress) if progress else None
        self._organizations = organizations
        self._package = package
        self._hand_back = hand_back
        self._taken = 0
        self._local = None
        self._answered_exactly = False
        self._found = queue.SimpleQueue()
        # Threads feed the texts and read the findings, so that neither a full pipe nor
        # findings not yet there ever hold up this process's own work.
        self._threads = []
        if process is None:
            self._found.put(None)
            return
        self._threads = [
            threading.Thread(target=self._feed, daemon=True),
            threading.Thread(target=self._read, daemon=True),
        ]
        for thread in self._threads:
            thread.start()

    def _feed(self):
        try:
            stream = self._process.stdin
            _write_frame(stream, self._organizations)
            # The pieces that piece_offsets cut, taken by their offsets rather than cut again.
            pieces = (
                text[start:end]
                for text, offsets in zip(self._texts, self._offsets)
                for start, end in zip(offsets, offsets[1:] + [len(text)])
            )
            for bundle in _bundles(pieces):
                _write_frame(stream, bundle)
            _write_frame(stream, _END_OF_RUN)
        except (OSError, ValueError):
            # The process will never have all the texts, so the run does not wait for
            # answers that cannot come: the texts it did not run are run here.
            self._found.put(None)

    def _read(self):
        try:
            total = sum(len(offsets) for offsets in self._offsets)
            answered = 0
            # The findings of the pieces read of the text that the next is in.
            pieces = []
            texts = iter(self._offsets)
            offsets = next(texts, None)
            while answered < total:
                for found in _read_frame(self._process.stdout):
                    pieces.append(found)
                    answered += 1
                    if self._counter:
                        self._counter()
                    if offsets is not None and len(pieces) == len(offsets):
                        self._found.put([
                            Detection(offset + start, offset + end, *rest)
                            for offset, piece in zip(offsets, pieces)
                            for start, end, *rest in piece
                        ])
                        pieces = []
                        offsets = next(texts, None)
            self._answered_exactly = answered == total
        except Exception:
            # Whatever came instead of answers (an early end, a frame that is no value
            # or findings of the wrong shape), the texts left are run here.
            self._found.put(None)

    def ready(self):
        return self._local is not None or not self._found.empty()

    def take(self):
        """The next text's findings."""
        if self._local is None:
            found = self._found.get()
            if found is not None:
                self._taken += 1
                return found
            self._end_process()
            nlp = models.load_model(self._package)
            counter = None
            if self._progress:
                done = sum(len(offsets) for offsets in self._offsets[:self._taken])
                counter = PieceCounter(self._offsets, self._progress, done)
            self._local = LocalRun(nlp, self._texts[self._taken:], self._organizations, counter)
        self._taken += 1
        return self._local.take()

    def close(self):
        if self._process and self._local is None and self._taken == len(self._texts):
            for thread in self._threads:
                thread.join()
            if self._answered_exactly:
                # Every answer was read, so the process waits for the next run.
                self._hand_back(self._process)
                self._process = None
        self._end_process()
        if self._local:
            self._local.close()

    def _end_process(self):
        if self._process:
            _end(self._process, self._threads)
            self._process = None


def _bundles(texts):
    bundle, characters = [], 0
    for text in texts:
        if bundle and (len(bundle) == _BUNDLE_TEXTS or characters + len(text) > _BUNDLE_CHARACTERS):
            yield bundle
            bundle, characters = [], 0
        bundle.append(text)
        characters += len(text)
    if bundle:
        yield bundle


def _write_frame(stream, value):
    data = marshal.dumps(value)
    stream.write(len(data).to_bytes(8, "little"))
    stream.write(data)
    stream.flush()


def _read_frame(stream):
    header = stream.read(8)
    size = int.from_bytes(header, "little") if len(header) == 8 else -1
    data = stream.read(size) if size >= 0 else b""
    if len(data) != size:
        raise EOFError("the frame ends early")
    return marshal.loads(data)


def serve_pipeline(package, workers=None):
    """The pipeline process: loads the pipeline of package, then answers each run of
    pieces read from standard input with their findings on standard output, in order, run
    after run, until its input ends. The pieces run in batches on as many workers as
    workers says (a count as text; the cores when None): workers forked after the load,
    which share the loaded pipeline's memory, or for one, this process itself."""
    # Frames go out through a copy of standard output, and whatever a library prints
    # goes where standard error goes.
    sink = os.fdopen(os.dup(sys.stdout.fileno()), "wb")
    os.dup2(sys.stderr.fileno(), sys.stdout.fileno())
    source = sys.stdin.buffer
    nlp = models.load_model(package)
    # A pipeline's first call takes about twice as long as the next ones, and touches
    # what it sets up then: made here, before any worker exists, while the engine still
    # reads the document or waits for it, that is shared by every worker too.
    for _ in nlp.pipe(["Warm-up."]):
        pass

    def run_batch(batch):
        organizations, pieces = batch
        return list(_pipeline_findings(nlp, pieces, organizations))

    count = int(workers) if workers else default_workers()
    # One worker is this process itself, where no batch needs to travel to another. A
    # worker holds none of the engine's pipes: only this process answers the engine.
    pool = WorkerPool(run_batch, count, foreign=(source.fileno(), sink.fileno())) if count > 1 else None
    try:
        with contextlib.suppress(EOFError):
            while True:
                batches = _batches(source, _read_frame(source))
                for answer in pool.run(batches) if pool else map(run_batch, batches):
                    _write_frame(sink, answer)
    finally:
        if pool:
            pool.close()


def _batches(source, organizations):
    """The (organizations, pieces) batches of the run read from source: each as many
    consecutive pieces as the pipeline takes in one batch, so that every worker runs the
    very batches that one alone would, whatever the number of workers."""
    pieces = []
    while (bundle := _read_frame(source)) is not _END_OF_RUN:
        pieces += bundle
        while len(pieces) >= BATCH_SIZE:
            yield organizations, pieces[:BATCH_SIZE]
            del pieces[:BATCH_SIZE]
    if pieces:
        yield organizations, pieces


def _loose_proper_nouns(doc, piece, offset):
    """The PROPER, SUBJECT and LOOSE findings of doc: its capitalised proper nouns
    outside entities, by what follows them."""
    # Where a doc exists, its pipeline has loaded these already; the engine alone never does.
    import numpy
    from spacy.attrs import ENT_IOB, POS
    from spacy.symbols import AUX, PROPN, VERB

    # One pass in the pipeline's own arrays: a loop over every token would cost the
    # pipeline process a tenth of its time.
    tags = doc.to_array([POS, ENT_IOB])
    loose = numpy.flatnonzero((tags[:-1, 0] == PROPN) & (tags[:-1, 1] != _INSIDE) & (tags[:-1, 1] != _BEGIN))
    found = []
    for index in loose.tolist():
        token, following = doc[index], doc[index + 1]
        if following.text in _CALL_ENDS:
            category = PROPER
        elif not token.text[:1].isupper():
            continue
        elif tags[index + 1, 0] in (VERB, AUX):
            category = SUBJECT
        else:
            category = LOOSE
        start = token.idx
        found.append((offset + start, offset + start + len(token), category, piece[start:start + len(token)]))
    return found


# How the pipeline marks a token inside an entity, and the first one of an entity.
_INSIDE, _BEGIN = 1, 3


def _tokens_with_at_sign(doc, text):
    """The tokens of doc, the processed text, that hold an at sign, in order: an e-mail
    address holds one, and finding them through the text spares a walk over every token."""
    indices = {}
    at = text.find("@")
    while at >= 0:
        token = doc.char_span(at, at + 1, alignment_mode="expand")[0]
        indices[token.i] = token
        at = text.find("@", token.idx + len(token.text))
    return list(indices.values())
