"""Where a found name begins and ends, and the persons known by what stands beside them,
on the engine's own rules with hand-made findings (no pipeline)."""

import pytest

from zara_deroru.detection.name_reach import reach
from zara_deroru.detection.names import addressed, is_name, names_only, terms_only
from zara_deroru.detection.untagged import untagged
from zara_deroru.findings import Detection

OTHER, SUBJECT, LOOSE = "OTHER", "SUBJECT", "LOOSE"


def _finding(text, value, category, occurrence=0):
    start = -1
    for _ in range(occurrence + 1):
        start = text.index(value, start + 1)
    return Detection(start, start + len(value), category, value)


@pytest.mark.parametrize(
    ("language", "text", "value", "category", "joinable", "expected"),
    [
        # An elided article opening the entity is no part of the name.
        ("fr", "le récit de l’Italie en guerre", "l’Italie", "LOCATION", [], "Italie"),
        ("fr", "Il part. L'Angleterre le voit", "L'Angleterre", "LOCATION", [], "Angleterre"),
        ("it", "la storia dell'Italia unita", "dell'Italia", "LOCATION", [], "Italia"),
        # A name does not stop inside a hyphenated word, nor before "O'Neal"'s rest.
        ("fr", "les Pyrénées-Orientales comptent", "Pyrénées", "LOCATION", [], "Pyrénées-Orientales"),
        ("fr", "réalisé par Claude Autant-Lara en", "Claude Autant", "PERSON", [], "Claude Autant-Lara"),
        ("en", "Shaquille O'Neal played", "Shaquille O", "PERSON", [], "Shaquille O'Neal"),
        # ... but an English possessive is no part of it.
        ("en", "Schmidt's car", "Schmidt", "PERSON", [], "Schmidt"),
        # A person's name goes on over particles and the proper nouns or entities after it.
        ("fr", "la mission de Pierre Savorgnan de Brazza qui", "Pierre Savorgnan", "PERSON", ["Brazza"],
         "Pierre Savorgnan de Brazza"),
        ("fr", "avec Gadifer de la Salle en", "Gadifer", "PERSON", ["Salle"], "Gadifer de la Salle"),
        # Where nouns are lower case, a capitalised word after the name goes on with it.
        ("fr", "face à Katarzyna Piter, avouant", "Katarzyna", "PERSON", [], "Katarzyna Piter"),
        # German capitalises its nouns: only a proper noun goes on with the name.
        ("de", "Anna Meier Bescheid geben", "Anna Meier", "PERSON", [], "Anna Meier"),
        # A particle with no name after it stays out; so does the next line.
        ("fr", "Jean Dupont de son côté", "Jean Dupont", "PERSON", [], "Jean Dupont"),
        ("fr", "Jean Dupont\nMartin a signé", "Jean Dupont", "PERSON", ["Martin"], "Jean Dupont"),
        # A place's head word is the place's own.
        ("fr", "le sommet du mont Kenya atteint", "Kenya", "LOCATION", [], "mont Kenya"),
        ("fr", "de la région de Banská Bystrica et", "Banská Bystrica", "LOCATION", [], "région de Banská Bystrica"),
        ("fr", "autour de la baie d'Hudson, au", "Hudson", "LOCATION", [], "baie d'Hudson"),
        ("fr", "sépare l'île de l'Espérance du", "Espérance", "LOCATION", [], "île de l'Espérance"),
        # A word that is no head, or a head on the line before, stays out.
        ("fr", "la ville de Lyon accueille", "Lyon", "LOCATION", [], "Lyon"),
        ("fr", "au pied du mont\nKenya se trouve", "Kenya", "LOCATION", [], "Kenya"),
        # A given name is no place because of the particle opening the surname after it.
        ("fr", "avec Karim El Amrani demain", "Karim", "LOCATION", [("El Amrani", "PERSON")], "Karim El Amrani"),
        ("fr", "avec Karim El Amrani demain", "Karim", "LOCATION", [("Amrani", "PERSON")], "Karim El Amrani"),
        # Only persons take proper nouns after them; a place never a person's words.
        ("fr", "à Paris Dupont attendait", "Paris", "LOCATION", ["Dupont"], "Paris"),
    ],
)
def test_a_name_reaches_its_whole_span(language, text, value, category, joinable, expected):
    found = _finding(text, value, category)
    # joinable holds proper nouns of no entity, or (text, category) for an entity.
    others = [_finding(text, *((word, LOOSE) if isinstance(word, str) else word)) for word in joinable]
    spans = [(d.start, d.end) for d in others]
    breaks = [text.index("\n")] if "\n" in text else []
    result = reach([found, *others], spans, text, breaks, language, OTHER)[0]
    assert result.value == expected
    assert text[result.start:result.end] == expected
    assert result.category == ("PERSON" if any(isinstance(word, tuple) for word in joinable) else category)


@pytest.mark.parametrize(
    ("text", "value", "category", "person"),
    [
        # A speech verb after the name or before it.
        ("Bertrand répondit qu'il viendrait.", "Bertrand", LOOSE, True),
        ("— Oui, dit Mimi en riant.", "Mimi", LOOSE, True),
        # A role or a title before it, an elided article glued to the role.
        ("Le rôle revient à l'acteur River Phoenix en", "River Phoenix", OTHER, True),
        ("Il a épousé la chanteuse Keyshia Cole en", "Keyshia Cole", OTHER, True),
        # A given name of the lists opening it.
        ("Le prix revient à Sébastien Loeb cette année.", "Sébastien Loeb", OTHER, True),
        # A verb right after a proper noun that no entity holds.
        ("Il attendait, comme Lemaire cherchait ses clés.", "Lemaire", SUBJECT, True),
        # None of these: a film title, a capitalised word of no list, a long title.
        ("Le film Titanic sortit en 1997.", "Titanic", LOOSE, False),
        ("La Renaissance italienne commence.", "Renaissance", OTHER, False),
        ("Il a lu « Les Quatre Fils de Katie Elder Encore ».", "Les Quatre Fils de Katie Elder Encore", OTHER, False),
        # A lower-case word among the entity's words makes no person.
        ("Il remporte le Ballon d'or cette année.", "Ballon d'or", OTHER, False),
    ],
)
def test_persons_are_known_by_what_stands_beside_them(text, value, category, person):
    found = untagged([_finding(text, value, category)], text, [], "fr", SUBJECT)
    assert [(d.value, d.category) for d in found] == ([(value, "PERSON")] if person else [])


def test_a_speech_verb_on_the_next_line_tells_nothing():
    text = "Il parle à Titanic\nrépondit-il."
    assert untagged([_finding(text, "Titanic", LOOSE)], text, [text.index("\n")], "fr", SUBJECT) == []


@pytest.mark.parametrize(
    ("value", "expected"),
    [
        # A title before a name stays readable, as "M." does before "[PERSON_2]".
        ("Mme Nathalie Girard", "Nathalie Girard"),
        ("M. Paul Blanc", "Paul Blanc"),
        ("Dr Nguyen", "Nguyen"),
        # A title alone is no name; a title that is the whole value's only word neither.
        ("Madame", None),
        # Labels of the page and of forms name no one.
        ("Service clients", None),
        ("Personne à prévenir", None),
        ("Présents", None),
        ("Rédactrice", None),
        ("Mené par", None),
        ("permis B", None),
    ],
)
def test_titles_and_labels_stay_out_of_names(value, expected):
    text = f"{value} est là"
    found = names_only([Detection(0, len(value), "PERSON", value)], "fr")
    assert [d.value for d in found] == ([expected] if expected else [])
    assert all(text[d.start:d.end] == d.value for d in found)


@pytest.mark.parametrize(
    ("value", "named"),
    [
        ("baie d'Hudson", True),
        ("dell'Italia", True),
        ("l'entrée", False),
        ("B", False),
        ("J.", False),
        ("El Amrani", True),
    ],
)
def test_an_elided_word_keeps_its_capital_and_a_lone_letter_names_no_one(value, named):
    assert is_name(value, "fr") is named


@pytest.mark.parametrize("spoken", [False, True])
def test_a_name_called_at_a_cue_start_is_a_person_where_the_text_is_speech(spoken):
    text = "Sophie, tu peux rappeler le client ?"
    found = addressed([_finding(text, "Sophie", "PROPER")], text, [], "fr", spoken)
    assert [(d.value, d.category) for d in found] == ([("Sophie", "PERSON")] if spoken else [])


@pytest.mark.parametrize(
    ("text", "value", "category", "kept"),
    [
        # A drug with its dose is a term of the note, whatever the pipeline calls it.
        ("Traitement : Kardégic 75 mg le matin.", "Kardégic", "LOCATION", False),
        ("Puis Augmentin 1 g pendant 7 jours.", "Augmentin", "PERSON", False),
        ("Lévothyrox 50 µg le matin.", "Lévothyrox", "PERSON", False),
        # A number that is no dose leaves the name alone.
        ("Il vit à Paris 75 % du temps.", "Paris", "LOCATION", True),
        ("Rendez-vous à Lyon 3e arrondissement.", "Lyon", "LOCATION", True),
        # The first word of a label that the text writes whole is part of the label.
        ("Contactez le Service clients au standard.", "Service", "LOCATION", False),
        ("Personne à prévenir : Marc Petit", "Personne", "PERSON", False),
        # The same word before something else is left to the other rules.
        ("Le Service Martin a appelé.", "Service Martin", "PERSON", True),
    ],
)
def test_terms_and_labels_are_no_names(text, value, category, kept):
    found = [_finding(text, value, category)]
    assert terms_only(found, text, "fr") == (found if kept else [])
