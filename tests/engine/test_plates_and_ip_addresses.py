"""Vehicle plates and IP addresses: every valid one found in running text of every
language, and nothing else taken for one."""

import pytest

from recognised_values import LANGUAGES, ip, kinds_found, plate, seeded

PLATE_SENTENCES = {
    "en": ("The car, registration {}, was parked outside.", "A silver car {} was seen leaving."),
    "fr": ("La voiture immatriculée {} était garée devant.", "Une voiture {} a été vue."),
    "de": ("Das Auto mit dem Kennzeichen {} parkte vor dem Haus.", "Ein Wagen {} fuhr davon."),
    "es": ("El coche con matrícula {} estaba aparcado.", "Un coche {} salió del garaje."),
    "it": ("L'auto targata {} era parcheggiata.", "Un'auto {} è uscita dal garage."),
}
IP_SENTENCES = {
    "en": "The server at {} answered slowly.",
    "fr": "Le serveur {} répondait lentement.",
    "de": "Der Server {} antwortete langsam.",
    "es": "El servidor {} respondía despacio.",
    "it": "Il server {} rispondeva lentamente.",
}


@pytest.mark.parametrize("language", LANGUAGES)
def test_every_current_plate_of_the_language_is_found_with_or_without_its_word(pipeline, language):
    rng = seeded(f"plates-{language}")
    cases = [(value, sentence.format(value))
             for sentence in PLATE_SENTENCES[language] for value in (plate(rng, language) for _ in range(25))]
    found = kinds_found(pipeline, language, [text for _, text in cases])
    assert [(value, f) for (value, _), f in zip(cases, found) if ("PLATE", value) not in f] == []


@pytest.mark.parametrize("language", LANGUAGES)
def test_every_ip_address_is_found(pipeline, language):
    rng = seeded(f"ip-{language}")
    cases = [(value, IP_SENTENCES[language].format(value)) for value in (ip(rng) for _ in range(40))]
    found = kinds_found(pipeline, language, [text for _, text in cases])
    assert [(value, f) for (value, _), f in zip(cases, found) if ("IP", value) not in f] == []


# Numbers of other sorts, in each language, with what a plate's or an address's shape
# could take from them.
OTHERS = [
    ("fr", "Le prix est de 1 234,56 € ou 12,50 €, réglé le 12.03.2020."),
    ("fr", "Appelez le 06 33 21 87 54 ou le +33 6 33 21 87 54."),
    ("fr", "Commande n° AB-123-CD expédiée à 75002 Paris."),
    ("fr", "ISBN 978-2-07-036822-8 et IBAN FR14 2004 1010 0505 0001 3M02 606."),
    ("de", "Rechnung 2024 vom 02.11.1952 an 80331 München, Tel. 030 1234567."),
    ("de", "Die Version 3.8.0.1 und Abschnitt 1.2.3 sind neu."),
    ("es", "Pedido 2023 PDF enviado a 28013 Madrid por 1.299,00 €."),
    ("es", "Llame al 912 345 678 antes del 05/04/2021."),
    ("it", "Fattura AB 123 CD del 12/03/2020, CAP 00184 Roma."),
    ("it", "Chiamare il 06 1234 5678 o il +39 347 123 4567."),
    ("en", "Order AB12 CDE costs $1,299.99, sent to London SW1A 1AA on 2021-04-05."),
    ("en", "Call (415) 555-2671; meet at 10:30:00 or 12:30; ratio 3:2:1."),
    ("en", "Version 10.0.19041.1 and ISBN 0-306-40615-2; 256.1.1.1 is no address, nor 1.2.3.4.5."),
    ("en", "Card 4111 1111 1111 1111 and IBAN GB82 WEST 1234 5698 7654 32."),
]


@pytest.mark.parametrize(("language", "text"), OTHERS)
def test_no_other_number_is_taken_for_a_plate_or_an_ip_address(pipeline, language, text):
    (found,) = kinds_found(pipeline, language, [text])
    assert [(kind, value) for kind, value in found if kind in ("PLATE", "IP")] == []
