"""Several documents at once in the real window: a folder dropped on the drop zone, redacted
with the same placeholders in every document, and all copies saved in one folder."""
from conftest import SCREENSHOTS, wait_for


def test_a_dropped_folder_is_redacted_as_a_set_and_saved_in_one_folder(user, code_host, home, tmp_path):
    person = user()
    person.set_up()

    folder = tmp_path / "letters"
    (folder / ".drafts").mkdir(parents=True)
    (folder / "a.txt").write_text("Dear John Smith, I met Anna Meier in Vienna.\n")
    (folder / "b.md").write_text("# Minutes\n\nAnna Meier and John Smith spoke.\n")
    (folder / "scan.tiff").write_bytes(b"II*\x00")
    (folder / ".drafts" / "c.txt").write_text("John Smith\n")
    copies = tmp_path / "copies"
    copies.mkdir()
    (copies / "a_pii.txt").write_text("already here")

    person.drop(folder)
    # The picture, and the hidden folder counted as one.
    person.wait_to_see("2 files skipped")
    person.click("English", "label")
    person.click("Use the same placeholders in every document", "label")
    person.click("Redact 2 documents")
    done = "return document.querySelectorAll('.set-document[data-step=\"done\"]').length"
    assert wait_for(lambda: person.session.execute(done) == 2, timeout=90), person.text()
    person.screenshot(SCREENSHOTS / "set.png")

    person.click("Save all")
    person.dialog("Choose where to save the redacted copies")
    person.keys("ctrl+l")
    person.type(str(copies))
    person.keys("Return")
    person.dialog_closed("Choose where to save the redacted copies")
    person.wait_to_see("Saved to a_pii (2).txt")

    # One person, one placeholder, in every document of the set; a taken name is not replaced.
    assert (copies / "a_pii (2).txt").read_text() == "Dear [PERSON_1], I met [PERSON_2] in [LOCATION_1].\n"
    assert (copies / "b_pii.md").read_text() == "# Minutes\n\n[PERSON_2] and [PERSON_1] spoke.\n"
    assert (copies / "a_pii.txt").read_text() == "already here"
    assert sorted(path.name for path in copies.iterdir()) == ["a_pii (2).txt", "a_pii.txt", "b_pii.md"]
    assert (folder / "a.txt").read_text() == "Dear John Smith, I met Anna Meier in Vienna.\n"
