"""The review before saving, as a person goes through it in the real window: redact a letter,
keep a place that was replaced, add a name the run missed, save, and find both decisions in
the file on disk."""
import re

from conftest import SCREENSHOTS, wait_for
LETTER = ("Dear John Smith, I met Anna Meier in Vienna. Write to anna.meier@example.com.\n"
          "Porthos sends his regards.\n")


def test_a_reviewed_copy_keeps_one_value_and_redacts_an_added_one(user, code_host, home, tmp_path):
    person = user()
    person.set_up()

    document = tmp_path / "letter.txt"
    document.write_text(LETTER)
    person.choose(document)
    person.wait_to_see("Ready to redact")
    person.click("English", "label")
    person.click("Redact document")
    person.wait_to_see("personal detail", timeout=60)
    person.wait_to_see("Review the replacements")
    # The review lists what the run replaced, each value once with its placeholder.
    assert wait_for(lambda: person.session.execute(
        "return document.querySelector('input[aria-label=\"Keep Vienna\"]') !== null"), timeout=30), person.text()
    assert "[PERSON_1]" in person.text()

    person.click(None, 'input[aria-label="Keep Vienna"]')
    person.wait_to_see("Your review: 1 value kept as written.")

    person.click("Redact another word or phrase", "label")
    person.type("Porthos")
    person.keys("Return")
    person.wait_to_see("Your review: 1 value kept as written, 1 added.")
    assert wait_for(lambda: person.session.execute(
        "return document.querySelector('button[aria-label=\"Stop redacting Porthos\"]') !== null"))
    person.screenshot(SCREENSHOTS / "review.png")

    person.save_as_proposed()
    saved = tmp_path / "letter_pii.txt"
    person.wait_to_see(str(saved))

    text = saved.read_text()
    assert re.search(r"I met \[PERSON_\d+\] in Vienna\.", text), text
    assert re.search(r"^\[PERSON_\d+\] sends his regards\.$", text, re.MULTILINE), text
    assert "Porthos" not in text and "John Smith" not in text and "anna.meier@example.com" not in text, text
    # Placeholders are numbered in order of first occurrence, the added name after the others.
    assert text.startswith("Dear [PERSON_1], "), text
    assert re.findall(r"\[PERSON_(\d+)\]", text) == ["1", "2", "3"], text
    assert document.read_text() == LETTER
