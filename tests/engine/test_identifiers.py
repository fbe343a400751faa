"""National and personal identifiers: every valid one found in running text of every
language, and no number of another sort taken for one."""

import pytest

from recognised_values import (
    LANGUAGES, codice_fiscale, dni, kinds_found, nhs, nino, nir, passport, seeded, ssn, steuer_id,
)

# Sentences of each language around an identifier, with the word that names it.
SENTENCES = {
    "en": {
        "nir": "The French social security number (NIR) is {} on file.",
        "steuer_id": "Her German tax ID {} was checked.",
        "dni": "He showed DNI {} at the desk.",
        "codice_fiscale": "The codice fiscale {} belongs to the tenant.",
        "nino": "Her National Insurance number is {} and it was verified.",
        "nhs": "Patient NHS number: {}, seen today.",
        "ssn": "His SSN is {} according to the form.",
        "passport": "She travelled on passport {} last year.",
    },
    "fr": {
        "nir": "Son numéro de sécurité sociale est le {} depuis sa naissance.",
        "steuer_id": "Son identifiant fiscal allemand (Steuer-ID) est {} selon le formulaire.",
        "dni": "Le locataire espagnol a présenté son DNI {} au guichet.",
        "codice_fiscale": "Le codice fiscale {} figure sur le bail.",
        "nino": "Son numéro britannique {} reste valable.",
        "nhs": "Le numéro NHS {} figure au dossier.",
        "ssn": "Le SSN {} figure au dossier.",
        "passport": "Il a présenté son passeport n° {} à la frontière.",
    },
    "de": {
        "nir": "Die französische Sozialversicherungsnummer {} liegt vor.",
        "steuer_id": "Ihre Steuer-ID lautet {} laut Bescheid.",
        "dni": "Der spanische Ausweis (DNI) {} liegt vor.",
        "codice_fiscale": "Der codice fiscale {} steht im Vertrag.",
        "nino": "Die britische Nummer {} liegt vor.",
        "nhs": "Die NHS-Nummer NHS {} steht im Brief.",
        "ssn": "Die SSN {} steht im Formular.",
        "passport": "Er legte seinen Reisepass {} vor.",
    },
    "es": {
        "nir": "El NIR francés {} consta en el expediente.",
        "steuer_id": "Su Steuer-ID {} consta en el expediente.",
        "dni": "Presentó su DNI {} en la ventanilla.",
        "codice_fiscale": "El codice fiscale {} consta en el contrato.",
        "nino": "Su número británico {} consta en el expediente.",
        "nhs": "El número NHS {} consta en el informe.",
        "ssn": "El SSN {} consta en el formulario.",
        "passport": "Viajó con el pasaporte {} el año pasado.",
    },
    "it": {
        "nir": "Il NIR francese {} risulta agli atti.",
        "steuer_id": "La sua Steuer-ID {} risulta agli atti.",
        "dni": "Ha mostrato il DNI {} allo sportello.",
        "codice_fiscale": "Il suo codice fiscale è {} come da tessera.",
        "nino": "Il numero britannico {} risulta agli atti.",
        "nhs": "Il numero NHS {} risulta nel referto.",
        "ssn": "Il SSN {} risulta nel modulo.",
        "passport": "Ha viaggiato con il passaporto {} l'anno scorso.",
    },
}
MAKERS = {
    "nir": nir, "steuer_id": steuer_id, "dni": dni, "codice_fiscale": codice_fiscale, "nino": nino,
    "nhs": nhs, "ssn": ssn,
}


@pytest.mark.parametrize("language", LANGUAGES)
def test_every_valid_identifier_in_running_text_is_found(pipeline, language):
    rng = seeded(f"identifiers-{language}")
    cases = []
    for kind, sentence in SENTENCES[language].items():
        for _ in range(20):
            value = passport(rng, language) if kind == "passport" else MAKERS[kind](rng)
            cases.append((kind, value, sentence.format(value)))
    found = kinds_found(pipeline, language, [text for _, _, text in cases])
    missed = [(kind, value, f) for (kind, value, _), f in zip(cases, found) if ("ID", value) not in f]
    assert missed == []


@pytest.mark.parametrize(
    ("language", "text"),
    [
        # One check digit or letter off.
        ("fr", "Son numéro de sécurité sociale est le 1 85 05 78 006 084 90."),
        ("fr", "NIR 185057800608492"),
        ("de", "Steuer-ID: 86095742718"),
        ("es", "DNI 12345678A"),
        ("es", "NIE X1234567A"),
        ("it", "Codice fiscale RSSMRA85T10A562A"),
        ("en", "NHS number 943 476 5910"),
        # A German tax number without its one repeated digit, and one without a word naming it.
        ("de", "Steuer-ID: 12345678903"),
        ("de", "Die Zahl 86095742719 steht auf der Liste."),
        # Ranges that were never issued.
        ("en", "SSN 666-12-3456, 000-12-3456, 912-12-3456, 123-00-4567, 123-45-0000"),
        ("en", "National Insurance number GB 12 34 56 A, QQ123456C, AB123456E"),
        # Prices, phone numbers, dates, order and invoice numbers, postcodes, books and accounts.
        ("fr", "Le prix est de 1 234,56 € ou 12 345 678,90 €."),
        ("en", "It costs $1,299.99 or 185,057,800.60 in total."),
        ("fr", "Appelez le 06 33 21 87 54 ou le +33 6 33 21 87 54."),
        ("en", "Call (415) 555-2671, 415-555-2671 or +44 20 7946 0958."),
        ("de", "Rufen Sie 030 1234567 oder 0170 1234567 an."),
        ("fr", "Signé le 12.03.2020, le 2021-04-05 et le 5 mars 1997."),
        ("fr", "Commande n° 185057800608491 expédiée."),
        ("de", "Rechnung Nr. 86095742719 vom Mai."),
        ("en", "Invoice 2024-0042 and order no 943 476 5919 were sent."),
        ("fr", "Envoyé à 75002 Paris, 80331 München et 28013 Madrid."),
        ("en", "Sent to London SW1A 1AA, NW1 6XE and Springfield, IL 62701."),
        ("fr", "ISBN 978-2-07-036822-8, ISBN 2-07-036822-X et 9782070368228."),
        ("fr", "IBAN FR14 2004 1010 0505 0001 3M02 606 ou DE89370400440532013000."),
        ("en", "Account GB82 WEST 1234 5698 7654 32 and card 4111 1111 1111 1111."),
        # A passport word far before, or a word that is no number.
        ("en", "My passport was renewed; the long meeting that followed took 123456789 seconds."),
        ("en", "The passport office closes at noon."),
    ],
)
def test_no_other_number_is_taken_for_an_identifier(pipeline, language, text):
    (found,) = kinds_found(pipeline, language, [text])
    assert [value for kind, value in found if kind == "ID"] == []


def test_an_identifier_outranks_the_phone_number_its_digits_read_as(pipeline):
    (found,) = kinds_found(pipeline, "en", ["Patient NHS number 943 476 5919 today."])
    assert found == [("ID", "943 476 5919")]
