"""Where a name that the pipeline found begins and ends. The pipeline's spans often stop
short of the name or take in a word of the sentence: "l'Italie" is the place Italie,
"Pyrénées" of "Pyrénées-Orientales" and "Katarzyna" of "Katarzyna Piter" are parts of
one name, and "mont" of "mont Kenya" or "baie" of "baie d'Hudson" is the place's own."""

import re

from zara_deroru.detection import wording
from zara_deroru.detection.overlaps import crosses
from zara_deroru.findings import Detection

# The word after a name, past the spaces on its line.
_NEXT_WORD = re.compile(r"[ \u00a0]+(\w+(?:['’]\w+)?)")
# The rest of a word that a name stops inside: a hyphen and a letter, or an apostrophe
# and a capital ("O'Neal"); "Schmidt's" ends at Schmidt.
_WORD_REST = re.compile(r"(?:-|['’])[^\W\d_]\w*")
_ELIDED_PARTICLE = re.compile(r"[dD]['’](?=\w)")
# A place's head word and the joint that ties it to the name after it ("mont Kenya",
# "région de Banská Bystrica", "baie d'Hudson", "île de l'Espérance").
_HEAD = re.compile(
    r"(?<!\w)(?P<head>\w+(?:['’]\w+)?)\s+(?:(?:de\s+la|de|du|des)\s+|de\s+l['’]|d['’])?$"
)
_HEAD_REACH = 40
# An elided article before a head word ("l'île").
_ARTICLE = re.compile(r"^\w{1,2}['’]")
_NAMED = ("PERSON", "LOCATION")


def reach(found, joinable, text, breaks, language, other):
    """found with each person's and place's span set to the whole name: past an elided
    article that opens it, to the end of the word it stops inside, for a person on over
    the particles and the proper nouns right after it, for a place back over its head
    word. joinable holds the spans (start, end) of the proper nouns that no entity
    holds and of the entities, which may continue a person's name; other is the
    category of the entities labelled neither person nor place, whose spans are
    mended like a place's but without a head word."""
    elisions = sorted(wording.folded(language, "elisions"), key=len, reverse=True)
    particles = wording.folded(language, "name_particles")
    heads = wording.folded(language, "place_heads")
    continued = dict(joinable)
    persons = {d.start: d.end for d in found if d.category == "PERSON"}
    lower_nouns = not wording.words(language).get("capitalised_nouns", False)
    not_names = wording.not_names(language)
    result = []
    for d in found:
        if d.category not in _NAMED and d.category != other:
            result.append(d)
            continue
        start = _past_elision(d.value, elisions) + d.start
        end = _word_end(text, d.end)
        if d.category == "PERSON":
            end = _person_end(text, end, breaks, particles, continued, lower_nouns, not_names)
        elif d.category == "LOCATION" and (given_end := _surname_after(text, end, particles, persons)):
            # A given name is no place because of the particle opening its surname
            # ("Karim El Amrani").
            if not crosses(breaks, start, given_end):
                result.append(Detection(start, given_end, "PERSON", text[start:given_end], d.proper))
                continue
        elif d.category == "LOCATION" and heads:
            start = _head_start(text, start, breaks, heads)
        if crosses(breaks, start, end) or start >= end:
            result.append(d)
        elif (start, end) == (d.start, d.end):
            result.append(d)
        else:
            result.append(Detection(start, end, d.category, text[start:end], d.proper))
    return result


def _past_elision(value, elisions):
    """How many characters of value an elided article takes before the name ("l’Italie")."""
    folded = value.casefold()
    for elision in elisions:
        if folded.startswith(elision) and value[len(elision):len(elision) + 1].isupper():
            return len(elision)
    return 0


def _word_end(text, end):
    while end and text[end - 1].isalpha() and (rest := _WORD_REST.match(text, end)):
        if rest[0][0] != "-" and not rest[0][1].isupper():
            break
        end = rest.end()
    return end


def _person_end(text, end, breaks, particles, continued, lower_nouns, not_names):
    """Where a person's name that the pipeline ends at end really ends: over the proper
    nouns and entities right after it, and the particles between ("Pierre Savorgnan de
    Brazza", "Gadifer de la Salle"), on the same line."""
    at = end
    while word := _NEXT_WORD.match(text, at):
        start, folded = word.start(1), word[1].casefold()
        elided = _ELIDED_PARTICLE.match(word[1])
        if start in continued or elided and start + elided.end() in continued:
            name_start = start + elided.end() if elided and start not in continued else start
            name_end = continued[name_start]
            if crosses(breaks, end, name_end):
                break
            at = end = _word_end(text, name_end)
        elif folded in particles:
            at = word.end()
        elif lower_nouns and word[1][0].isupper() and folded not in not_names:
            # Where nouns are written in lower case, a capitalised word right after a
            # name goes on with it ("Marat Safin").
            at = end = _word_end(text, word.end())
        else:
            break
    return end


def _surname_after(text, end, particles, persons):
    """The end of the person's name that a name particle right after end opens, or of
    the person after such a particle; None where there is none."""
    word = _NEXT_WORD.match(text, end)
    if not word or word[1].casefold() not in particles or not word[1][0].isupper():
        return None
    return persons.get(word.start(1)) or persons.get(_SPACES.match(text, word.end()).end())


_SPACES = re.compile(r"[ \u00a0]*")


def _head_start(text, start, breaks, heads):
    """Where a place that the pipeline starts at start begins with its head word."""
    before = max(0, start - _HEAD_REACH)
    head = _HEAD.search(text, before, start)
    if not head or head.end() != start or crosses(breaks, head.start(), start):
        return start
    article = _ARTICLE.match(head["head"])
    at = article.end() if article else 0
    return head.start() + at if head["head"][at:].casefold() in heads else start
