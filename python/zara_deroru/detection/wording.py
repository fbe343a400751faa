"""Each language's words that matter to detection, read from data/<language>.json:
street words for addresses; the titles, salutations, closing formulas, interjections
and form labels that never name anyone by themselves; the speech verbs, roles, name
particles and place head words that tell where a name is; and the given names of
data/given_names/, one list per country."""

import functools
import json
import os

_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
# The lists whose entries are never a name on their own.
NOT_NAMES = ("titles", "formulas", "interjections", "labels")


@functools.cache
def words(language):
    """The lists of a language by name, as read; a language without a file has none."""
    try:
        with open(os.path.join(_FOLDER, f"{language}.json"), encoding="utf-8") as stream:
            return json.load(stream)
    except FileNotFoundError:
        return {}


@functools.cache
def not_names(language):
    """The case-folded words and phrases of the language that name no one by themselves."""
    table = words(language)
    return frozenset(entry.casefold() for name in NOT_NAMES for entry in table.get(name, ()))


@functools.cache
def edge_words(language):
    """The case-folded single words that an entity may carry at its ends but that are
    no part of a name: salutations, formulas, interjections and form labels."""
    table = words(language)
    return frozenset(
        entry.casefold() for name in NOT_NAMES if name != "titles" for entry in table.get(name, ()) if " " not in entry
    )


@functools.cache
def titles(language):
    """The case-folded titles of the language, which make the name after them a person's."""
    return frozenset(title.casefold() for title in words(language).get("titles", ()))


@functools.cache
def folded(language, name):
    """The case-folded entries of one list of the language (speech verbs, roles, name
    particles, place heads, elisions)."""
    return frozenset(entry.casefold() for entry in words(language).get(name, ()))


_GIVEN_NAMES = os.path.join(_FOLDER, "given_names")


@functools.cache
def given_names():
    """The case-folded given names of every country's list: a name is a name whatever the
    language of the document that mentions it."""
    names = set()
    for entry in sorted(os.listdir(_GIVEN_NAMES)):
        with open(os.path.join(_GIVEN_NAMES, entry), encoding="utf-8") as stream:
            names.update(line.strip().casefold() for line in stream if line.strip() and not line.startswith("#"))
    return frozenset(names)
