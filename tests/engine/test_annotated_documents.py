"""The reading of an engine output against its original, on which the French quality
tests and the benchmark rely."""

import pytest

import annotated_documents as annotated


@pytest.mark.parametrize(
    ("original", "output", "lost", "replaced"),
    [
        ("Claire Dubois a écrit.", "[PERSON_1] a écrit.", [], [("Claire Dubois", "[PERSON_1]")]),
        # A finding run across a line break, whose placeholder keeps the break.
        ("Karim Haddad\nKarim a présenté le budget", "[PERSON_4]\n a présenté le budget",
         ["Karim"], [("Karim Haddad", "[PERSON_4]")]),
        # One placeholder for two lines, and the empty lines after it.
        ("rue de la Paix\n75002 Paris\n\nObjet : résiliation", "[LOCATION_1]\n\n\n",
         ["Objet", "résiliation"], [("rue de la Paix\n75002 Paris", "[LOCATION_1]")]),
        ("Prénom : Julien\nNom : Marchand", "Prénom : [PERSON_1]\n : [PERSON_2]",
         ["Nom"], [("Julien", "[PERSON_1]"), ("Marchand", "[PERSON_2]")]),
        ("Jean Dupont, Paris", "[PERSON_1], [LOCATION_1]", [],
         [("Jean Dupont", "[PERSON_1]"), ("Paris", "[LOCATION_1]")]),
    ],
)
def test_reading(original, output, lost, replaced):
    reading = annotated.read(original, output)
    assert reading.lost_words() == lost
    assert [(original[r.start:r.end], r.placeholder) for r in reading.replacements] == replaced


def test_marks():
    text, marks = annotated.unmarked("⟦KEEP|Nom :⟧ ⟦PERSON#dubois|Dubois⟧, ⟦PERSON|Claire⟧")
    assert text == "Nom : Dubois, Claire"
    assert [(text[m.start:m.end], m.kind, m.identity) for m in marks] == [
        ("Nom :", "KEEP", "nom :"), ("Dubois", "PERSON", "dubois"), ("Claire", "PERSON", "claire"),
    ]
