"""Valid identifiers, plates and IP addresses made at random, and the detector's findings
of one kind in running text, for the recognisers' tests."""

import ipaddress
import random
import string

from zara_deroru.detection.detector import Detector
from zara_deroru.models import PHONE_REGIONS

LANGUAGES = ("en", "de", "es", "fr", "it")


def nir(rng):
    department = rng.choice([f"{rng.randint(1, 95):02}", "2A", "2B"])
    body = f"{rng.randint(1, 2)}{rng.randint(0, 99):02}{rng.randint(1, 12):02}{department}"
    body += f"{rng.randint(1, 990):03}{rng.randint(1, 999):03}"
    key = 97 - int(body.replace("2A", "19").replace("2B", "18")) % 97
    compact = f"{body}{key:02}"
    if rng.random() < 0.5:
        return compact
    return " ".join((compact[0], compact[1:3], compact[3:5], compact[5:7], compact[7:10], compact[10:13], compact[13:]))


def steuer_id(rng):
    while True:
        digits = rng.sample(string.digits, 9)
        digits.insert(rng.randint(0, 9), rng.choice(digits))
        if digits[0] != "0":
            break
    product = 10
    for digit in digits:
        product = ((int(digit) + product) % 10 or 10) * 2 % 11
    compact = "".join(digits) + str((11 - product) % 10)
    return compact if rng.random() < 0.5 else f"{compact[:2]} {compact[2:5]} {compact[5:8]} {compact[8:]}"


def dni(rng):
    letters = "TRWAGMYFPDXBNJZSQVHLCKE"
    if rng.random() < 0.5:
        number = rng.randint(0, 99_999_999)
        return f"{number:08}{letters[number % 23]}"
    prefix = rng.randrange(3)
    number = rng.randint(0, 9_999_999)
    return f"{'XYZ'[prefix]}{number:07}{letters[int(f'{prefix}{number:07}') % 23]}"


_CF_ODD = [1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23]


def codice_fiscale(rng):
    letters = "".join(rng.choices(string.ascii_uppercase, k=6))
    day = rng.randint(1, 28) + rng.choice((0, 40))
    code = f"{letters}{rng.randint(0, 99):02}{rng.choice('ABCDEHLMPRST')}{day:02}"
    code += f"{rng.choice(string.ascii_uppercase)}{rng.randint(0, 999):03}"
    value = lambda c: int(c) if c.isdigit() else ord(c) - 65  # noqa: E731
    total = sum(_CF_ODD[value(c)] for c in code[0::2]) + sum(value(c) for c in code[1::2])
    return code + chr(65 + total % 26)


def nino(rng):
    first = rng.choice("ABCEGHJKLMNOPRSTWXYZ")
    second = rng.choice("ABCEGHJKLMNPRSTWXYZ")
    if first + second in ("BG", "GB", "KN", "NK", "NT", "TN", "ZZ"):
        first, second = "A", "B"
    digits = f"{rng.randint(0, 999_999):06}"
    suffix = rng.choice("ABCD")
    if rng.random() < 0.5:
        return f"{first}{second}{digits}{suffix}"
    return f"{first}{second} {digits[:2]} {digits[2:4]} {digits[4:]} {suffix}"


def nhs(rng):
    while True:
        digits = f"{rng.randint(100_000_000, 999_999_999)}"
        check = 11 - sum(int(d) * w for d, w in zip(digits, range(10, 1, -1))) % 11
        if check != 10:
            digits += str(check % 11)
            return f"{digits[:3]} {digits[3:6]} {digits[6:]}"


def ssn(rng):
    area = rng.choice([n for n in range(1, 900) if n != 666])
    return f"{area:03}-{rng.randint(1, 99):02}-{rng.randint(1, 9999):04}"


def passport(rng, language):
    shapes = {
        "fr": lambda: f"{rng.randint(10, 99)}{''.join(rng.choices('ABCDEFGHJKLMNPRSTUVWXYZ', k=2))}"
                      f"{rng.randint(10_000, 99_999)}",
        # The recogniser asks for one digit at least, which nine letters of a word lack.
        "de": lambda: rng.choice("CFGHJK") + "".join(rng.choices("CFGHJKLMNPRTVWXYZ0123456789", k=7))
                      + rng.choice(string.digits),
        "es": lambda: "".join(rng.choices(string.ascii_uppercase, k=3)) + f"{rng.randint(100_000, 999_999)}",
        "it": lambda: "".join(rng.choices(string.ascii_uppercase, k=2)) + f"{rng.randint(1_000_000, 9_999_999)}",
        "en": lambda: f"{rng.randint(100_000_000, 999_999_999)}",
    }
    return shapes[language]()


def plate(rng, language):
    fr, it, es = "ABCDEFGHJKLMNPQRSTVWXYZ", "ABCDEFGHJKLMNPRSTVWXYZ", "BCDFGHJKLMNPRSTVWXYZ"
    uk_area, uk_serial = "ABCDEFGHJKLMNOPRSTUVWXY", "ABCDEFGHJKLMNOPRSTUVWXYZ"
    pick = lambda letters, k: "".join(rng.choices(letters, k=k))  # noqa: E731
    shapes = {
        "fr": lambda: f"{pick(fr, 2)}-{rng.randint(1, 999):03}-{pick(fr, 2)}",
        "de": lambda: f"{pick('ABDEFHKLMNRSW', rng.randint(1, 3))}-{pick(fr, rng.randint(1, 2))} "
                      f"{rng.randint(1, 9999)}{rng.choice(('', 'E', 'H'))}",
        "es": lambda: f"{rng.randint(0, 9999):04} {pick(es, 3)}",
        "it": lambda: f"{pick(it, 2)} {rng.randint(0, 999):03} {pick(it, 2)}",
        "en": lambda: f"{pick(uk_area, 2)}{rng.randint(2, 75):02} {pick(uk_serial, 3)}",
    }
    return shapes[language]()


def ip(rng):
    if rng.random() < 0.5:
        return str(ipaddress.IPv4Address(rng.getrandbits(32)))
    address = ipaddress.IPv6Address(rng.getrandbits(128) & ~(0xFFFF << rng.choice((0, 32, 64))))
    return address.compressed if rng.random() < 0.7 else address.exploded


def kinds_found(pipeline, language, texts):
    """For each text, the (category, value) findings of the detector of the language."""
    detector = Detector(pipeline(language), PHONE_REGIONS[language])
    return [[(d.category, d.value) for d in found] for found in detector.batch(texts)]


def seeded(name):
    return random.Random(name)
