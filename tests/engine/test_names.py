"""The rules that decide which entities are names, on tiny documents and the stand-in
pipelines: nothing joined across a line break, and no word lost without its placeholder."""

import pytest

from zara_deroru.detection.addresses import find_compound_places, street_names
from zara_deroru.detection.detector import Detector
from zara_deroru.findings import Detection
from zara_deroru.detection.names import addressed, cut_at_breaks, is_name, proper_only
from zara_deroru.processing import process_file


def redacted(tmp_path, detector, text, suffix=".txt"):
    source = tmp_path / f"in{suffix}"
    source.write_text(text, "utf-8", newline="")
    result = process_file(str(source), detector, str(tmp_path / f"out{suffix}"))
    return (tmp_path / f"out{suffix}").read_bytes().decode("utf-8"), result.counts


@pytest.mark.parametrize(
    ("entity", "breaks", "category", "parts"),
    [
        # A name on one line and the first word of the next.
        ("Karim Haddad Karim", [12], "PERSON", ["Karim Haddad", "Karim"]),
        # The part after the break is a form label's remainder: no capital, no name.
        ("Dupont de naissance", [6], "PERSON", ["Dupont"]),
        # Punctuation at the cut belongs to no name; a paragraph break is two breaks.
        ("Paix,  75002 Paris", [5, 6], "LOCATION", ["Paix", "75002 Paris"]),
        # A date's part without digits is no date.
        ("3 mars Objet", [6], "DATE", ["3 mars"]),
        # An entity that no break runs through stays whole, even with a break beside it.
        ("Jean Dupont", [11], "PERSON", ["Jean Dupont"]),
        ("Jean Dupont", [], "PERSON", ["Jean Dupont"]),
    ],
)
def test_entities_are_cut_at_breaks(entity, breaks, category, parts):
    text = entity + " a"
    found = cut_at_breaks([Detection(0, len(entity), category, entity)], text, breaks, "fr")
    assert [d.value for d in found] == parts
    assert all(text[d.start:d.end] == d.value for d in found)


@pytest.mark.parametrize(
    ("language", "text", "expected"),
    [
        # The stand-in joins the two lines into the name it knows; before the cut the
        # second line's word vanished without a placeholder.
        ("fr", "Nom : Jean\nDupont a signé.\n", "Nom : [PERSON_1]\n[PERSON_2] a signé.\n"),
        ("fr", "Nom : Jean\r\nDupont a signé.\r\n", "Nom : [PERSON_1]\r\n[PERSON_2] a signé.\r\n"),
        ("en", "Dear Anna\nMeier, hello\n", "Dear [PERSON_1]\n[PERSON_2], hello\n"),
    ],
)
def test_no_word_is_lost_across_a_line_break(tmp_path, pipeline, language, text, expected):
    detector = Detector(pipeline(language), {"fr": "FR", "en": "US"}[language])
    assert redacted(tmp_path, detector, text)[0] == expected



REGIONS = {"fr": "FR", "en": "US", "de": "DE", "es": "ES", "it": "IT"}


@pytest.mark.parametrize(
    ("language", "text", "expected"),
    [
        ("fr", "Compte FR14 2004 1010 0505 0001 3M02 606.", "Compte [IBAN_1]."),
        ("de", "IBAN: DE89370400440532013000, danke", "IBAN: [IBAN_1], danke"),
        ("en", "Account GB82 WEST 1234 5698 7654 32 closed", "Account [IBAN_1] closed"),
        # One check digit off: no account.
        ("de", "IBAN: DE88370400440532013000, danke", "IBAN: DE88370400440532013000, danke"),
        ("en", "Card 4111 1111 1111 1111, or 5555-5555-5555-4444.", "Card [CARD_1], or [CARD_2]."),
        ("en", "Card 4111 1111 1111 1112 fails its check", "Card 4111 1111 1111 1112 fails its check"),
        ("fr", "J'habite 12 rue de la Paix, 75002 Paris depuis mai.", "J'habite [LOCATION_1] depuis mai."),
        ("fr", "Adresse : 5 allée des Tilleuls, 69003 Lyon\n", "Adresse : [LOCATION_1]\n"),
        ("de", "Wir wohnen Hauptstraße 5, 80331 München seit Jahren.", "Wir wohnen [LOCATION_1] seit Jahren."),
        ("es", "Vivo en Calle Mayor 3, 28013 Madrid desde hace años.", "Vivo en [LOCATION_1] desde hace años."),
        ("it", "Abito in Via Roma 12, 00184 Roma da anni.", "Abito in [LOCATION_1] da anni."),
        ("en", "I live at 221B Baker Street, London NW1 6XE now.", "I live at [LOCATION_1] now."),
        # An address ends with its sentence; an abbreviation's dot does not end it.
        ("fr", "Au 123 rue du Général-de-Gaulle, 21000 Dijon. La réunion", "Au [LOCATION_1]. La réunion"),
        ("de", "Hauptstraße 5, 80331 München. Der Termin", "[LOCATION_1]. Der Termin"),
        ("en", "At 5 Main Street, St. Albans AL1 3XY today", "At [LOCATION_1] today"),
        # An address over two lines is two places; the label on the next line stays.
        ("fr", "12 rue de la Paix\n75002 Paris\nObjet : contrat\n", "[LOCATION_1]\n[LOCATION_2]\nObjet : contrat\n"),
    ],
)
def test_accounts_cards_and_street_addresses(tmp_path, pipeline, language, text, expected):
    detector = Detector(pipeline(language), REGIONS[language])
    assert redacted(tmp_path, detector, text)[0] == expected


@pytest.mark.parametrize(
    ("language", "value", "named"),
    [
        ("fr", "Madame", False),
        ("fr", "Veuillez", False),
        ("fr", "Médecin traitant", False),
        ("fr", "Hein", False),
        ("fr", "Prénom", False),
        ("fr", "infarctus", False),
        ("fr", "Mme Dubois", True),
        ("fr", "Dr Nguyen", True),
        ("de", "Sehr geehrte Damen", False),
        ("de", "Herr Weiß", True),
        ("es", "Atentamente", False),
        ("es", "Sra. García", True),
        ("it", "Gentile Signora", False),
        ("en", "Dear", False),
        ("en", "Dear Anna", True),
    ],
)
def test_titles_formulas_interjections_and_labels_are_no_names_alone(language, value, named):
    assert is_name(value, language) == named


@pytest.mark.parametrize(
    ("text", "expected"),
    [
        # The Italian stand-in labels "Natale" MISC (French has its real pipeline in the
        # tests): after a title it is a person.
        ("La signora Natale è venuta.", "La signora [PERSON_1] è venuta."),
        # Right before a person's name it is part of that name.
        ("Natale Giulia Rossi è venuta.", "[PERSON_1] è venuta."),
        # Anywhere else it stays what it is.
        ("Buon Natale a tutti.", "Buon Natale a tutti."),
        # Not across a line break.
        ("La signora\nNatale è venuta.", "La signora\nNatale è venuta."),
    ],
)
def test_other_entities_become_persons_by_their_neighbours(tmp_path, pipeline, text, expected):
    assert redacted(tmp_path, Detector(pipeline("it"), "IT"), text)[0] == expected


@pytest.mark.parametrize(
    ("text", "start", "end", "category", "proper", "kept"),
    [
        # A label opening a line, no proper-noun token: nothing named.
        ("Vu.  Auscultation : normale", 5, 17, "LOCATION", False, False),
        ("Bilan. Service de garde", 7, 14, "LOCATION", False, False),
        # A capital inside a sentence counts even without the tag.
        ("Il vit à Lille depuis", 9, 14, "LOCATION", False, True),
        ("Vu.  Auscultation : normale", 5, 17, "LOCATION", True, True),
        # A one-word person that is no proper noun is a common word ("Réunion avec…",
        # "Surprise de l'année"), wherever it stands; a name called out is found by
        # addressed instead, and a name used elsewhere by its other mentions.
        ("Vu.  Margaux !", 5, 12, "PERSON", False, False),
        ("Réunion avec Claire Dubois", 0, 7, "PERSON", False, False),
        ("Ce combat fut la Surprise de l'année", 17, 25, "PERSON", False, False),
        ("Vu.  Margaux !", 5, 12, "PERSON", True, True),
        # Persons of more than one word keep theirs.
        ("Vu.  Margaux Delmas !", 5, 19, "PERSON", False, True),
    ],
)
def test_entities_without_a_proper_noun_need_a_capital_inside_a_sentence(text, start, end, category, proper, kept):
    found = [Detection(start, end, category, text[start:end], proper)]
    # Two spaces after "Vu." stand for a paragraph break.
    breaks = [4] if text.startswith("Vu.") else []
    assert bool(proper_only(found, text, breaks)) == kept


@pytest.mark.parametrize(
    ("language", "text", "name", "category", "street"),
    [
        # The street word and its joints before the name, in the languages that write it so.
        ("fr", "La parcelle de la rue du Moulin est rendue.", "Moulin", "LOCATION", "rue du Moulin"),
        ("fr", "Au coin de la place de l'Église.", "Église", "OTHER", "place de l'Église"),
        ("es", "Vive en la calle de Alcalá desde hace años.", "Alcalá", "LOCATION", "calle de Alcalá"),
        ("it", "Abita in via dei Mille da anni.", "Mille", "OTHER", "via dei Mille"),
        # After the name, with its capital, in those that write it after.
        ("en", "She moved to Baker Street last year.", "Baker", "LOCATION", "Baker Street"),
        ("de", "Er wohnt in der Berliner Straße seit Mai.", "Berliner", "LOCATION", "Berliner Straße"),
        # A common word after the name is no street word.
        ("en", "The Boston court ruled.", "Boston", "LOCATION", "Boston"),
        # Persons stay persons; no street across a line break.
        ("fr", "Il habite rue Victor Hugo.", "Victor Hugo", "PERSON", "Victor Hugo"),
        ("fr", "Au bout de la rue\nMoulin était là.", "Moulin", "LOCATION", "Moulin"),
    ],
)
def test_a_street_word_makes_the_name_beside_it_a_street(language, text, name, category, street):
    start = text.index(name)
    breaks = [text.index("\n")] if "\n" in text else []
    found = street_names([Detection(start, start + len(name), category, name)], text, breaks, language,
                         ("LOCATION", "OTHER"))
    assert [(d.value, text[d.start:d.end]) for d in found] == [(street, street)]
    assert found[0].category == (category if street == name else "LOCATION")


@pytest.mark.parametrize(
    ("text", "places"),
    [
        ("Descente sur Châtillon-en-Diois, puis Saint-Rémy-de-Provence.",
         ["Châtillon-en-Diois", "Saint-Rémy-de-Provence"]),
        ("Perdu près de Villeneuve-d'Ascq et de Boulogne-sur-Mer.", ["Villeneuve-d'Ascq", "Boulogne-sur-Mer"]),
        ("A weekend in Stratford-upon-Avon.", ["Stratford-upon-Avon"]),
        # Capitalised words joined alone are a person's name; lower-case ends are no place.
        ("Marie-Claude Fabre et Jean-Pierre sont là, c'est-à-dire Lévi-Strauss.", []),
        ("Le rez-de-chaussée de Paris-Nord.", []),
    ],
)
def test_places_known_by_their_hyphenated_shape(text, places):
    assert [d.value for d in find_compound_places(text)] == places


@pytest.mark.parametrize(
    ("language", "text", "name", "category", "person"),
    [
        # Called out in dialogue: by a dash's line or inside quotation marks.
        ("fr", "— Eugénie, dit-il, laisse-le.", "Eugénie", "OTHER", True),
        ("fr", "« Viens, Porthos ! » cria-t-elle.", "Porthos", "PROPER", True),
        ("fr", "— J'en avais quatre. Gaston, le plus jeune, était en retard.", "Gaston", "PROPER", True),
        ("de", "„Komm her, Lotte!“, rief sie.", "Lotte", "OTHER", True),
        ("en", "“Thanks, Wilbur.” She left.", "Wilbur", "PROPER", True),
        ("es", "— Ven aquí, Paquita, dijo él.", "Paquita", "OTHER", True),
        ("it", "«Grazie, Beppe!» disse.", "Beppe", "PROPER", True),
        # A place only where nothing but a call fits.
        ("fr", "« Viens, Porthos ! » cria-t-elle.", "Porthos", "LOCATION", True),
        ("fr", "— Quimper, c'est loin.", "Quimper", "LOCATION", False),
        # Outside dialogue, or where no call is, nothing changes.
        ("fr", "Gaston, le plus jeune, était en retard.", "Gaston", "PROPER", False),
        ("fr", "— Il vit chez Gaston depuis mai.", "Gaston", "PROPER", False),
        ("fr", "« Il faut partir. » Ensuite, Gaston, lui, resta.", "Gaston", "PROPER", False),
        # Interjections and formulas are no names, however they are set.
        ("fr", "— Hélas, dit-il.", "Hélas", "OTHER", False),
    ],
)
def test_names_called_out_in_dialogue_are_persons(language, text, name, category, person):
    start = text.index(name)
    found = addressed([Detection(start, start + len(name), category, name)], text, [], language)
    assert [(d.category, d.value) for d in found] == ([("PERSON", name)] if person else [])
