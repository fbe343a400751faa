"""The engine with its pipeline on several workers, as the host runs it: every format's copy
and findings byte for byte those of one worker, a killed worker's pieces run again, and a
cancel, the end of the loop or its idle end leaving no worker behind."""

import os
import random
import signal

import pytest

from zara_deroru.detection.pipeline_process import BATCH_SIZE

from docx_builder import package, paragraph, run
from test_request_loop import CANCELLED, LONG_TEXT, Loop, _eventually, _gone

NAMES = ["John Smith", "Anna Meier", "Maria Garcia", "Peter O'Neill", "Li Wei", "Sarah Connor"]
PLACES = ["Vienna", "London", "Madrid", "Boston", "Graz"]
NOMS = ["Jean Dupont", "Marie Curie", "Gaston Lefèvre", "Amélie Poulain", "Louis Martin"]
LIEUX = ["Lyon", "Marseille", "Bordeaux", "Lille", "Nantes"]


def paragraphs(count, language="en", seed="workers"):
    """count paragraphs that differ from one another in who, where and when."""
    rng = random.Random(seed)
    texts = []
    for number in range(count):
        day, year = rng.randint(1, 28), rng.randint(1950, 2024)
        if language == "fr":
            texts.append(
                f"{rng.choice(NOMS)} a écrit à {rng.choice(NOMS)} depuis {rng.choice(LIEUX)} le {day} mars {year}. "
                f"Appelez le 06 {rng.randint(10, 99)} 12 34 56 ou écrivez à contact{number}@exemple.fr."
            )
        else:
            texts.append(
                f"{rng.choice(NAMES)} met {rng.choice(NAMES)} in {rng.choice(PLACES)} on {day} March {year}. "
                f"Call 0664 {rng.randint(100, 999)} 4567 or write to office{number}@example.org."
            )
    return texts


def subtitles(texts, vtt):
    stamp = "{:02}:{:02}:{:02}{}000"
    mark = "." if vtt else ","
    cues = [
        f"{number + 1}\n{stamp.format(0, number // 60, number % 60, mark)} --> "
        f"{stamp.format(0, number // 60, number % 60, mark).replace('000', '900')}\n{text}\n"
        for number, text in enumerate(texts)
    ]
    return ("WEBVTT\n\n" if vtt else "") + "\n".join(cues)


# Each format's document, from its paragraphs; long enough for many batches of pieces.
DOCUMENTS = {
    "txt": lambda texts: "\n\n".join(texts).encode("utf-8"),
    "md": lambda texts: "\n\n".join(f"## Section {n}\n\n{text}" for n, text in enumerate(texts)).encode("utf-8"),
    "srt": lambda texts: subtitles(texts, vtt=False).encode("utf-8"),
    "vtt": lambda texts: subtitles(texts, vtt=True).encode("utf-8"),
    "docx": lambda texts: package("".join(paragraph(run(text)) for text in texts)),
}


def redacted(document, folder, workers, language="en"):
    """The copy, the findings file and the answer of the engine on workers for document,
    written into folder."""
    folder.mkdir()
    engine = Loop("--workers", workers)
    try:
        engine.send(input=str(document), language=language, output=str(folder / document.name),
                    findings=str(folder / "findings.json"))
        progress, answer = engine.answer()
    finally:
        engine.close()
    assert "output" in answer, answer
    assert progress[-1][0] == progress[-1][1] > 3 * BATCH_SIZE, "too few pieces to spread over workers"
    answer["output"] = answer["output"].replace(str(folder), "")
    return (folder / document.name).read_bytes(), (folder / "findings.json").read_bytes(), answer


@pytest.mark.parametrize("kind", sorted(DOCUMENTS))
def test_each_format_comes_out_the_same_on_one_worker_and_on_several(tmp_path, kind):
    document = tmp_path / f"doc.{kind}"
    document.write_bytes(DOCUMENTS[kind](paragraphs(3000)))
    one = redacted(document, tmp_path / "one", 1)
    several = redacted(document, tmp_path / "several", 4)
    assert several == one
    assert one[2]["counts"]["PERSON"] > 100


def test_french_comes_out_the_same_on_one_worker_and_on_several(tmp_path, french):
    document = tmp_path / "lettre.txt"
    document.write_bytes(DOCUMENTS["txt"](paragraphs(1500, "fr")))
    one = redacted(document, tmp_path / "one", 1, "fr")
    several = redacted(document, tmp_path / "several", 3, "fr")
    assert several == one
    assert one[2]["counts"]["PERSON"] > 100


def workers_of(engine):
    """The workers of the engine's pipeline process."""
    [pipeline] = engine.pipeline_processes()
    with open(f"/proc/{pipeline}/task/{pipeline}/children") as listing:
        return [int(child) for child in listing.read().split()]


def running_workers(engine, count):
    """The engine's workers once count of them run."""
    assert _eventually(lambda: len(workers_of(engine)) >= count, 60)
    return workers_of(engine)


def test_a_worker_killed_mid_document_is_replaced_and_the_copy_is_the_same(tmp_path):
    (tmp_path / "long.txt").write_text(LONG_TEXT)
    engine = Loop("--workers", 3)
    try:
        engine.redact(tmp_path / "long.txt", tmp_path / "killed.txt")
        assert engine.line()["progress"][0] == 0
        victim = running_workers(engine, 3)[1]
        os.kill(victim, signal.SIGKILL)
        _, answer = engine.answer()
        replaced = workers_of(engine)
        engine.redact(tmp_path / "long.txt", tmp_path / "whole.txt")
        _, again = engine.answer()
    finally:
        engine.close()
    assert answer == dict(again, output=str(tmp_path / "killed.txt"))
    assert (tmp_path / "killed.txt").read_bytes() == (tmp_path / "whole.txt").read_bytes()
    assert victim not in replaced and _gone(victim)


def test_a_cancel_ends_every_worker_at_once(tmp_path):
    (tmp_path / "long.txt").write_text(LONG_TEXT)
    (tmp_path / "letter.txt").write_text(LONG_TEXT[:200])
    engine = Loop("--workers", 3)
    try:
        engine.redact(tmp_path / "long.txt", tmp_path / "long-out.txt")
        assert engine.line()["progress"][0] == 0
        busy = running_workers(engine, 3)
        engine.send(cancel=True)
        _, cancelled = engine.answer()
        assert cancelled == CANCELLED
        assert _eventually(lambda: all(_gone(pid) for pid in busy), 5)
        engine.redact(tmp_path / "letter.txt", tmp_path / "out.txt")
        _, after = engine.answer()
    finally:
        engine.close()
    assert after["counts"]["PERSON"] > 0
    assert not (tmp_path / "long-out.txt").exists()


@pytest.mark.parametrize("end", ["idle", "input closed", "SIGTERM"])
def test_the_loop_ends_with_every_worker(tmp_path, end):
    (tmp_path / "long.txt").write_text(LONG_TEXT[: len(LONG_TEXT) // 20])
    engine = Loop("--workers", 2, 2 if end == "idle" else 600)
    try:
        engine.redact(tmp_path / "long.txt", tmp_path / "out.txt")
        assert "output" in engine.answer()[1]
        workers = workers_of(engine)
        assert len(workers) == 2
        if end == "input closed":
            engine.process.stdin.close()
        elif end == "SIGTERM":
            engine.process.send_signal(signal.SIGTERM)
        assert engine.process.wait(timeout=60) == 0
    finally:
        engine.close()
    assert _eventually(lambda: all(_gone(pid) for pid in workers), 5)
