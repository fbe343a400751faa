"""The name rules on the real French pipeline, on the documents where they went wrong:
letters, forms, medical notes, e-mail threads and novels. Skipped where the test
environment holds the stand-in, which tags no parts of speech and finds no names of its own."""

import pytest

from zara_deroru.detector import Detector
from zara_deroru.processing import process_file


@pytest.fixture(scope="module")
def french(pipeline):
    nlp = pipeline("fr")
    if "ner" not in nlp.pipe_names:
        pytest.skip("the French pipeline is the stand-in")
    return Detector(nlp, ("FR", "BE", "CH"))


def redacted(tmp_path, detector, text):
    source = tmp_path / "in.txt"
    source.write_bytes(text.encode())
    process_file(str(source), detector, str(tmp_path / "out.txt"))
    return (tmp_path / "out.txt").read_bytes().decode()


@pytest.mark.parametrize(
    ("text", "kept"),
    [
        ("Karim Haddad\nKarim a présenté le budget.\n", ["a présenté le budget."]),
        (
            "Claire Dubois\n12 rue de la Paix\n75002 Paris\n\nObjet : résiliation du contrat n° 2024-118\n",
            ["Objet : résiliation du contrat n° 2024-118"],
        ),
        (
            "Nom : Nguyen\nPrénom : Anne-Sophie\nDate de naissance : 14/03/1978\n"
            "Adresse : 5 allée des Tilleuls, 69003 Lyon\nCourriel : anne.nguyen@exemple.fr\n",
            ["Nom :", "Prénom :", "Date de naissance :", "Adresse :", "Courriel :"],
        ),
    ],
)
def test_no_line_loses_its_words(tmp_path, french, text, kept):
    output = redacted(tmp_path, french, text)
    for source_line, line in zip(text.split("\n"), output.split("\n"), strict=True):
        # A line keeps its words or a placeholder in their place, never nothing.
        assert bool(source_line.strip()) == bool(line.strip())
    for words in kept:
        assert words in output
