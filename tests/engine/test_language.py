"""Telling a document's language from its commonest words, as the host asks the entry."""

import json
import subprocess

import pytest

from conftest import BRIDGE, ENGINE_PYTHON
from docx_builder import package, paragraph, run
from zara_deroru import problems
from zara_deroru.detection import language

LETTERS = {
    "en": "Dear Mr Smith, thank you for your letter of 3 March. I have received the documents "
    "and will reply to you as soon as they have been checked.",
    "de": "Sehr geehrte Frau Müller, vielen Dank für Ihre Nachricht vom 3. März. Ich habe die "
    "Unterlagen erhalten und werde mich bei Ihnen melden.",
    "es": "Estimado señor García, gracias por su carta del 3 de marzo. He recibido los "
    "documentos y le responderé cuando estén revisados.",
    "fr": "Madame, je vous remercie pour votre lettre du 3 mars. Nous avons bien reçu les "
    "documents et nous vous répondrons dans les meilleurs délais.",
    "it": "Gentile signora Rossi, grazie per la sua lettera del 3 marzo. Ho ricevuto i "
    "documenti e le risponderò appena saranno stati controllati.",
}

# Texts that name no language: too few words, none of the profiles' words, or two
# languages in equal parts.
UNDECIDED = {
    "empty": "",
    "names and numbers": "Anna Schmidt\nHauptstraße 5\n030 1234567\nanna@example.org",
    "one word": "Danke",
    "two languages": "Dear Sir, thank you for your letter. Sehr geehrter Herr, vielen Dank für Ihren Brief.",
}


def ask(path):
    """The entry's answer to a language question about path, as the host asks it."""
    request = json.dumps({"detect": str(path)}) + "\n"
    finished = subprocess.run(
        [str(ENGINE_PYTHON), "-I", "-X", "importtime", str(BRIDGE)],
        input=request.encode("ascii"),
        capture_output=True,
        timeout=60,
        check=True,
    )
    return json.loads(finished.stdout), finished.stderr.decode()


@pytest.mark.parametrize(("code", "text"), LETTERS.items())
def test_a_letter_names_its_language(code, text):
    assert language.identify([text]) == language.Guess(code)


@pytest.mark.parametrize("text", UNDECIDED.values(), ids=UNDECIDED.keys())
def test_a_text_without_enough_words_of_one_language_names_none(text):
    assert language.identify([text]) == language.Guess(None)


def test_a_word_shared_by_two_languages_counts_for_neither():
    # "la" and "de" are Spanish, French and Italian alike; "in" is English, German and Italian.
    assert {"la", "de", "in", "es"}.isdisjoint(language.WORDS)
    assert language.identify(["la de la de la de la de la de in in in"]) == language.Guess(None)


@pytest.mark.parametrize(
    ("name", "content", "expected"),
    [
        ("letter.txt", LETTERS["de"].encode(), "de"),
        ("letter.md", f"# Brief\n\n{LETTERS['it']}\n".encode(), "it"),
        ("letter.txt", LETTERS["fr"].encode("utf-16"), "fr"),
        ("talk.srt", f"1\n00:00:01,000 --> 00:00:04,000\n{LETTERS['es']}\n".encode(), "es"),
        ("letter.docx", package(paragraph(run(LETTERS["de"][:60])) + paragraph(run(LETTERS["de"][60:]))), "de"),
        ("letter.docx", package(paragraph(run(LETTERS["en"]))), "en"),
        # Read in the older encoding its bytes decode in.
        ("latin1.txt", LETTERS["de"].encode("latin-1"), "de"),
    ],
)
def test_the_entry_answers_a_documents_language_without_loading_a_pipeline(tmp_path, name, content, expected):
    document = tmp_path / name
    document.write_bytes(content)
    answer, imports = ask(document)
    assert answer == {"language": expected, "confident": expected is not None}
    assert "spacy" not in imports


@pytest.mark.parametrize(
    ("name", "content", "problem"),
    [
        # The sentences a redaction refuses these documents with.
        ("empty.txt", b"", problems.EmptyDocument.sentence),
        ("blank.md", b"  \n\t\n", problems.EmptyDocument.sentence),
        ("broken.docx", b"not a zip package", problems.DamagedWordDocument.sentence),
        ("odd.txt", b"caf\xe9\x00", problems.UnsupportedEncoding.sentence),
        ("letter.pdf", LETTERS["de"].encode(), problems.DamagedPdf.sentence),
    ],
)
def test_a_document_a_redaction_would_refuse_is_told_with_the_redactions_sentence(tmp_path, name, content, problem):
    document = tmp_path / name
    document.write_bytes(content)
    answer, _ = ask(document)
    assert answer == {"language": None, "confident": False, "problem": problem}


@pytest.mark.parametrize("kind", ["missing", "folder", "link"])
def test_a_path_that_is_no_plain_file_names_no_language(tmp_path, kind):
    (tmp_path / "letter.txt").write_text(LETTERS["de"])
    path = tmp_path / f"{kind}.txt"
    if kind == "folder":
        path.mkdir()
    elif kind == "link":
        path.symlink_to("letter.txt")
    assert ask(path)[0] == {"language": None, "confident": False}
