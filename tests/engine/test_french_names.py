"""The name rules on the real French pipeline, on the documents where they went wrong:
letters, forms, medical notes, e-mail threads and novels. Skipped where the test
environment holds the stand-in, which tags no parts of speech and finds no names of its own."""

import pytest

from zara_deroru.processing import process_file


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


LETTER = (
    "Claire Dubois\n12 rue de la Paix\n75002 Paris\n\n"
    "Objet : résiliation du contrat n° 2024-118\n\n"
    "Madame, Monsieur,\n\n"
    "Je soussignée Claire Dubois, demeurant au 12 rue de la Paix, 75002 Paris, résilie mon contrat. "
    "Mon conseiller, Karim Haddad, m'a indiqué la marche à suivre.\n"
    "Karim a présenté le budget à Mme Dubois. Claire a signé.\n"
    "Prélevez le solde sur le compte FR14 2004 1010 0505 0001 3M02 606.\n\n"
    "Veuillez agréer, Madame, Monsieur, l'expression de mes salutations distinguées.\n\n"
    "Claire Dubois\n"
)


def test_a_letter_keeps_its_formulas_and_loses_its_details(tmp_path, french):
    output = redacted(tmp_path, french, LETTER)
    for detail in ("Claire", "Dubois", "Karim", "Haddad", "75002", "12 rue", "FR14", "3M02"):
        assert detail not in output
    for words in ("Objet : résiliation", "Madame, Monsieur,", "Veuillez agréer", "salutations distinguées"):
        assert words in output
    # One person, one placeholder: her full name, her given name and her surname after
    # a title, which stays as every title does.
    assert output.startswith("[PERSON_1]\n")
    assert "à Mme [PERSON_1]. [PERSON_1] a signé." in output
    assert "[IBAN_1]" in output


def test_every_mention_in_a_mail_thread(tmp_path, french):
    text = (
        "De : Thomas Bernard <thomas.bernard@exemple.fr>\n\nBonjour Sophie,\n\n"
        "Peux-tu appeler Lucas Moreau au 01 45 67 89 10 ?\n\nBien cordialement,\nThomas\n\n"
        "> Le 3 mars, Thomas a écrit :\n> Lucas est-il disponible ?\n"
    )
    output = redacted(tmp_path, french, text)
    for detail in ("Thomas", "Bernard", "Lucas", "Moreau", "45 67"):
        assert detail not in output
    assert "Bonjour" in output and "Bien cordialement" in output
