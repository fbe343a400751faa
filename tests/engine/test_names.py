

@pytest.mark.parametrize(
    ("language", "text", "expected"),
    [
        ("fr", "Compte FR14 2004 1010 0505 0001 3M02 606.", "Compte [IBAN_1]."),
        ("de", "IBAN: DE89370400440532013000, danke", "IBAN: [IBAN_1], danke"),
        ("en", "Account GB82 WEST 1234 5698 7654 32 closed", "Account [IBAN_1] closed"),
        # One check digit off: no account, and not a phone number either.
        ("fr", "Compte FR15 2004 1010 0505 0001 3M02 606.", "Compte FR15 2004 1010 0505 0001 3M02 606."),
        ("en", "Card 4111 1111 1111 1111, or 5555-5555-5555-4444.", "Card [CARD_1], or [CARD_2]."),
        ("en", "Card 4111 1111 1111 1112 fails its check", "Card 4111 1111 1111 1112 fails its check"),
        ("fr", "J'habite 12 rue de la Paix, 75002 Paris depuis mai.", "J'habite [LOCATION_1] depuis mai."),
        ("fr", "Adresse : 5 allée des Tilleuls, 69003 Lyon\n", "Adresse : [LOCATION_1]\n"),
        ("de", "Wir wohnen Hauptstraße 5, 80331 München seit Jahren.", "Wir wohnen [LOCATION_1] seit Jahren."),
        ("es", "Vivo en Calle Mayor 3, 28013 Madrid desde hace años.", "Vivo en [LOCATION_1] desde hace años."),
        ("it", "Abito in Via Roma 12, 00184 Roma da anni.", "Abito in [LOCATION_1] da anni."),
        ("en", "I live at 221B Baker Street, London NW1 6XE now.", "I live at [LOCATION_1] now."),
        # An address over two lines is two places; the label on the next line stays.
        ("fr", "12 rue de la Paix\n75002 Paris\nObjet : contrat\n", "[LOCATION_1]\n[LOCATION_2]\nObjet : contrat\n"),
    ],
)
def test_accounts_cards_and_street_addresses(tmp_path, pipeline, language, text, expected):
    detector = Detector(pipeline(language), {"fr": "FR", "en": "US", "de": "DE", "es": "ES", "it": "IT"}[language])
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
