"""The window in the desktop's language: under LANG=fr_FR.UTF-8 a first start speaks French
from setup to a saved copy, its file dialogs too, and the About view turns it to German and
keeps that choice."""
import pathlib

from conftest import ROOT, wait_for

SCREENSHOTS = ROOT / "docs" / "screenshots"
LETTRE = "Madame Claire Dubois habite à Lyon. Écrire à claire.dubois@example.fr pour la réponse.\n"


def choose_language(person, code):
    """Picks `code` in the About view's language list, as the list's own change would."""
    person.session.execute("""
      const select = [...document.querySelectorAll('select')]
        .find((element) => element.labels[0]?.textContent === arguments[1]);
      const setValue = Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set;
      setValue.call(select, arguments[0]);
      select.dispatchEvent(new Event('change', {bubbles: true}));
    """, code, "Langue")


def test_a_french_desktop_gets_a_french_window_from_first_start_to_a_saved_copy(user, code_host, home, tmp_path):
    home["LANG"] = "fr_FR.UTF-8"
    person = user()
    person.wait_to_see("Télécharger et installer")
    assert person.session.execute("return document.documentElement.lang") == "fr"
    assert person.sees("Installer Deza Redact")
    person.click("Télécharger et installer")
    person.wait_to_see("Déposez votre document ici", timeout=180)

    document = tmp_path / "lettre.txt"
    document.write_text(LETTRE)
    person.choose(document, "Choisir un fichier", "Choisissez un fichier à anonymiser")
    person.wait_to_see("Prêt à anonymiser")
    checked = "return document.querySelector('input[name=\"document-language\"]:checked')?.value"
    assert wait_for(lambda: person.session.execute(checked) == "fr")
    person.click("Anonymiser le document")
    person.wait_to_see("anonymisée", timeout=60)
    assert person.sees("Vérifier les remplacements")
    person.screenshot(SCREENSHOTS / "result-fr.png")

    person.save_as_proposed("Enregistrer le fichier anonymisé", "Enregistrer le fichier anonymisé")
    saved = tmp_path / "lettre_pii.txt"
    person.wait_to_see(str(saved))
    person.wait_to_see("Ouvrir le dossier du document")
    text = saved.read_text()
    assert "claire.dubois@example.fr" not in text and "[EMAIL_1]" in text, text
    assert document.read_text() == LETTRE

    # Chosen in the About view, German holds at once and is kept in the data folder.
    person.click("À propos")
    person.wait_to_see("À propos de Deza Redact")
    choose_language(person, "de")
    person.wait_to_see("Über Deza Redact")
    assert person.session.execute("return document.documentElement.lang") == "de"
    kept = pathlib.Path(home["XDG_CONFIG_HOME"]) / "ZaraDeroru" / "interface-language"
    assert wait_for(lambda: kept.is_file() and kept.read_text() == "de\n")
    person.keys("Escape")
    assert wait_for(lambda: not person.sees("Über Deza Redact"))
    person.wait_to_see("Zum Ordner des Dokuments")
    person.screenshot(SCREENSHOTS / "saved-de.png")
