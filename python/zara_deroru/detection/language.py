"""Which of the engine's languages a document is written in, told by its commonest words.

A document's function words (articles, pronouns, prepositions, the words of a letter's
greeting and closing) name its language well enough to preselect a pipeline, and need no
pipeline to count: the guess is made before spaCy is even imported.
"""

import re
from collections import Counter
from dataclasses import dataclass
from typing import Optional

# Common words of each language; the codes are those of models.MODELS.
_PROFILES = {
    "en": """the and of to is was for that with on are this be at by from have has it not or
        you your we our they their he she his her which would can but been were there what
        when who all if about into than then them these those some any my me us do does did
        had should could yes please dear thank thanks regards sincerely am here very just how
        why where i an so in also will""",
    "de": """der die das und ist nicht ein eine einen einem einer mit von zu den dem des sich
        auf für im es ich sie wir ihr ihre ihren ihnen sind war wird werden wurde hat haben auch
        noch nach bei aus wie dass daß oder aber wenn um über unter nur kann können sehr bitte
        vielen dank herr frau geehrte geehrter freundlichen grüßen zum zur mein meine diese
        dieser dieses vom schon bis durch gegen ohne hier jetzt heute uns unser unsere mich mir
        dir dich ihm ihn bereits was also so in an will""",
    "es": """el la los las del que y en un una por con para es se no lo al su sus le les como
        más pero sí ya este esta estos estas ese esa muy también fue ha han hay ser son está
        están estimado estimada señor señora gracias atentamente saludos nosotros usted ustedes
        yo mi mis porque cuando donde sobre entre hasta desde todo todos todas otro otra puede
        hacer año años nuestro nuestra de o""",
    "fr": """le la les de des du et en un une est que qui dans pour pas sur au aux avec ce cette
        ces il elle ils elles nous vous je sont ont été être avoir mais ou où plus par son sa
        ses leur leurs tout tous très aussi bien sans comme fait chez madame monsieur merci
        cordialement veuillez agréer notre votre vos nos mon ma mes lui y ne se même peut quand
        après avant entre""",
    "it": """il lo la i gli le di del della dei delle degli e è che per un una uno in con non
        si da dal dalla nel nella nei sono al alla ai come ma più anche questo questa questi
        quello quella suo sua suoi loro mio mia nostro nostra ho ha hanno essere stato stata
        molto tutto tutti gentile egregio signor signora grazie cordiali saluti distinti perché
        quando dove dopo prima ancora sempre io noi voi lei lui ci vi ne se o tra fra""",
}


def _distinctive(profiles):
    """Each word that is in exactly one profile, mapped to that profile's language.

    A word shared by several languages ("la", "in", "es") tells none of them apart, so it
    counts for none.
    """
    owners = Counter(word for words in profiles.values() for word in set(words.split()))
    return {word: code for code, words in profiles.items() for word in words.split() if owners[word] == 1}


WORDS = _distinctive(_PROFILES)

# A guess is confident only on this many distinctive words of its language, and only when
# it has at least this many times the words of the runner-up: a mixed or very short text
# names no language.
MIN_WORDS = 5
MIN_LEAD = 2

# The words counted are at most this many, from the start: they settle the count long before.
MAX_WORDS = 20_000

_WORD = re.compile(r"[^\W\d_]+")


@dataclass(frozen=True)
class Guess:
    """The language a text looks written in, or None when it names none confidently."""

    language: Optional[str]

    @property
    def confident(self):
        return self.language is not None


def identify(texts):
    """The Guess for texts, an iterable of strings read in order (a document's units)."""
    counts = Counter()
    seen = 0
    for text in texts:
        for match in _WORD.finditer(text):
            code = WORDS.get(match.group().lower())
            if code is not None:
                counts[code] += 1
            seen += 1
            if seen >= MAX_WORDS:
                return _decide(counts)
    return _decide(counts)


def _decide(counts):
    ranked = counts.most_common(2) + [(None, 0), (None, 0)]
    (best, hits), (_, runner_up) = ranked[0], ranked[1]
    if hits >= MIN_WORDS and hits >= MIN_LEAD * runner_up:
        return Guess(best)
    return Guess(None)
