"""Prints how well the engine redacts a token-tagged corpus of real text, beside the targets.

Usage: python bench/corpus_quality.py [-v] [--documents N] [--every K] [--jobs J] CONLLU

CONLLU holds one token a line ("index TAB token TAB BIO-tag", tags PER, LOC, ORG, MISC),
sentences parted by a blank line. The sentences are joined back into text, a few to a
paragraph and a fixed number to a document, and each document is redacted by the engine
entry as the host runs it (with the engine environment's interpreter, so the real French
pipeline) and scored as bench/detection_quality.py scores its documents: persons (PER)
and places (LOC) are the names whose recall counts; organisations (ORG) are marked so
that replacing one is no stray, and nothing else is marked. --every K measures every
K-th document only, for a quick look. The corpus is only read here: nothing of it is
written anywhere but a temporary folder.
"""

import argparse
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "engine"))

import annotated_documents as annotated  # noqa: E402
import detection_quality  # noqa: E402

KINDS = {"PER": "PERSON", "LOC": "LOCATION", "ORG": "ORG"}
SENTENCES_PER_PARAGRAPH = 5
# No space before these tokens, none after the opening ones and the elided words.
_CLOSING = {",", ".", ")", "]", "…", "%", "...", "»"}
_OPENING = {"(", "[", "«"}


def sentences(path):
    """Each sentence of the corpus as a list of (token, tag)."""
    sentence = []
    for line in Path(path).read_text("utf-8").splitlines():
        fields = line.split("\t")
        if len(fields) < 3:
            if sentence:
                yield sentence
            sentence = []
            continue
        sentence.append((fields[1], fields[2]))
    if sentence:
        yield sentence


def _glued(previous, token):
    return token in _CLOSING or previous in _OPENING or previous.endswith(("'", "’"))


def marked_sentence(tokens):
    """The sentence as text, with its persons, places and organisations marked."""
    parts, entity, kind, previous = [], [], None, None

    def close():
        if entity:
            text = " ".join(entity).replace("' ", "'").replace("’ ", "’")
            parts.append(f"⟦{KINDS[kind]}|{text}⟧" if kind in KINDS else text)

    for token, tag in tokens:
        prefix, _, label = tag.partition("-")
        if prefix == "I" and label == kind and entity:
            entity.append(token)
            previous = token
            continue
        close()
        entity, kind = [], None
        if previous is not None and not _glued(previous, token):
            parts.append(" ")
        if prefix in ("B", "I"):
            entity, kind = [token], label
        else:
            parts.append(token)
        previous = token
    close()
    return "".join(parts)


def documents(path, per_document):
    """The corpus as annotated documents of per_document sentences each."""
    marked = [marked_sentence(s) for s in sentences(path)]
    for number, first in enumerate(range(0, len(marked), per_document)):
        chunk = marked[first:first + per_document]
        paragraphs = [
            " ".join(chunk[i:i + SENTENCES_PER_PARAGRAPH])
            for i in range(0, len(chunk), SENTENCES_PER_PARAGRAPH)
        ]
        text, marks = annotated.unmarked("\n\n".join(paragraphs) + "\n")
        yield annotated.Annotated(f"fr-corpus-{number:03}.txt", "fr", ".txt",
                                  "\n\n".join(paragraphs) + "\n", text, marks)


def score(document):
    with tempfile.TemporaryDirectory() as folder:
        _, output = annotated.redact(document, folder)
    return annotated.score(document, annotated.read(document.text, output))


def main(args):
    parser = argparse.ArgumentParser()
    parser.add_argument("corpus")
    parser.add_argument("-v", action="store_true")
    parser.add_argument("--documents", type=int, default=400)
    parser.add_argument("--every", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=3)
    options = parser.parse_args(args)
    total = sum(1 for _ in sentences(options.corpus))
    per_document = -(-total // options.documents)
    chosen = list(documents(options.corpus, per_document))[::options.every]
    with ProcessPoolExecutor(options.jobs) as pool:
        scores = list(pool.map(score, chosen))
    detection_quality.report(f"{Path(options.corpus).name} [fr]", scores, options.v)


if __name__ == "__main__":
    main(sys.argv[1:])
