"""Writes the benchmark documents: every supported kind, five languages, two sizes.

Usage: python generate_documents.py OUT_DIR [PARAGRAPHS ...] [--large-txt BYTES]

For each language and paragraph count it writes LANG-COUNT.txt, .md, .srt and .docx
holding the same paragraphs; with --large-txt it also writes large.txt, an English plain
text of at least that many bytes. Paragraphs read like correspondence and minutes: most
sentences are plain prose, and names, places, dates, e-mail addresses, phone numbers and
coordinate pairs turn up at the rate of a real document, together with the look-alikes
(amounts, invoice numbers, versions, times) that a detector has to pass over. The
generator is seeded, so every run writes the same bytes.
"""

import argparse
import io
import random
import unicodedata
import zipfile
from dataclasses import dataclass
from pathlib import Path

import docx


@dataclass(frozen=True)
class Language:
    people: tuple[str, ...]
    places: tuple[str, ...]
    dates: tuple[str, ...]
    phones: tuple[str, ...]
    prose: tuple[str, ...]
    # Sentence frames; {person}, {other}, {place}, {date}, {email}, {phone} and {gps} are filled in.
    frames: tuple[str, ...]
    heading: str


LANGUAGES = {
    "en": Language(
        people=("John Smith", "Anna Meier", "Maria Garcia", "Peter Miller", "Sarah Johnson",
                "Michael Brown", "Emily Davis", "David Wilson", "Laura Schmidt", "James Taylor"),
        places=("Vienna", "London", "Berlin", "Paris", "Madrid", "Boston", "Chicago", "Manchester"),
        dates=("12 March 2024", "March 12, 2024", "2024-03-12", "03.04.2023", "Monday", "June 2025"),
        phones=("+43 1 {7}", "+44 20 {4} {4}", "0664 {7}", "+1 617 {3} {4}", "(01) {3} {2} {2}"),
        prose=(
            "The committee reviewed the quarterly figures and agreed to revisit the budget after the summer.",
            "Several items remain open, among them invoice 2024-0042 over 1,250.00 EUR and the release v2.3.1.",
            "The meeting started at 10:30 and ended shortly before noon.",
            "Attendance was lower than expected, and the minutes were approved without changes.",
            "Room 4.12 is booked for the follow-up; please bring the printed drafts.",
            "A summary of the discussion will be circulated with the next agenda.",
        ),
        frames=(
            "{person} met {other} in {place} on {date}.",
            "Please contact {person} at {email} or call {phone}.",
            "The site visit is planned at {gps}, near {place}.",
            "{person} confirmed the appointment on {date}.",
            "Questions may be sent to {email}.",
            "The office in {place} can be reached on {phone}.",
        ),
        heading="Item",
    ),
    "de": Language(
        people=("Anna Meier", "Hans Müller", "Jürgen Weiß", "Petra Schneider", "Klaus Fischer",
                "Sabine Wagner", "Thomas Becker", "Monika Hoffmann", "Stefan Schulz", "Julia Koch"),
        places=("Wien", "Berlin", "München", "Hamburg", "Graz", "Salzburg", "Zürich", "Linz"),
        dates=("12. März 2024", "03.04.2023", "2024-03-12", "Montag", "1. Juni 2025"),
        phones=("+43 1 {7}", "0664 {7}", "+49 30 {8}", "(0316) {6}", "+41 44 {3} {2} {2}"),
        prose=(
            "Der Ausschuss prüfte die Quartalszahlen und vertagte die Budgetfrage auf den Herbst.",
            "Offen sind noch die Rechnung 2024-0042 über 1.250,00 EUR und die Version 2.3.1.",
            "Die Sitzung begann um 10:30 Uhr und endete kurz vor Mittag.",
            "Das Protokoll wurde ohne Änderungen angenommen.",
            "Für die Nachbesprechung ist Raum 4.12 reserviert; bitte die Entwürfe mitbringen.",
            "Eine Zusammenfassung folgt mit der nächsten Tagesordnung.",
        ),
        frames=(
            "{person} traf {other} am {date} in {place}.",
            "Bitte wenden Sie sich an {person} unter {email} oder {phone}.",
            "Der Ortstermin ist bei {gps} in der Nähe von {place} geplant.",
            "{person} bestätigte den Termin am {date}.",
            "Fragen bitte an {email}.",
            "Das Büro in {place} ist unter {phone} erreichbar.",
        ),
        heading="Punkt",
    ),
    "es": Language(
        people=("María García", "José Martínez", "Carmen López", "Juan Pérez", "Lucía Fernández",
                "Pablo Sánchez", "Ana Torres", "Miguel Romero", "Isabel Ruiz", "Anna Meier"),
        places=("Madrid", "Barcelona", "Sevilla", "Valencia", "Bilbao", "Granada", "Málaga"),
        dates=("12 de marzo de 2024", "03/04/2023", "2024-03-12", "lunes"),
        phones=("+34 912 {3} {3}", "+34 6{2} {3} {3}", "+43 1 {7}", "91 {3} {2} {2}"),
        prose=(
            "La comisión revisó las cifras trimestrales y aplazó la cuestión del presupuesto.",
            "Quedan pendientes la factura 2024-0042 por 1.250,00 EUR y la versión 2.3.1.",
            "La reunión empezó a las 10:30 y terminó poco antes del mediodía.",
            "El acta se aprobó sin cambios.",
            "La sala 4.12 está reservada para el seguimiento; traigan los borradores impresos.",
            "Se enviará un resumen con el próximo orden del día.",
        ),
        frames=(
            "{person} se reunió con {other} en {place} el {date}.",
            "Pueden contactar con {person} en {email} o llamar al {phone}.",
            "La visita está prevista en {gps}, cerca de {place}.",
            "{person} confirmó la cita del {date}.",
            "Las preguntas pueden enviarse a {email}.",
            "La oficina de {place} atiende en el {phone}.",
        ),
        heading="Punto",
    ),
    "fr": Language(
        people=("Jean Dupont", "Marie Curie", "Pierre Martin", "Sophie Bernard", "Élodie Moreau",
                "François Petit", "Camille Laurent", "Luc Girard", "Anna Meier"),
        places=("Paris", "Lyon", "Marseille", "Toulouse", "Bordeaux", "Nice", "Genève", "Bruxelles"),
        dates=("12 mars 2024", "03/04/2023", "2024-03-12", "lundi"),
        phones=("+33 1 {2} {2} {2} {2}", "06 {2} {2} {2} {2}", "+43 1 {7}", "+32 2 {3} {2} {2}"),
        prose=(
            "Le comité a examiné les chiffres trimestriels et reporté la question du budget.",
            "Restent ouvertes la facture 2024-0042 de 1 250,00 EUR et la version 2.3.1.",
            "La réunion a commencé à 10h30 et s'est terminée peu avant midi.",
            "Le procès-verbal a été approuvé sans modification.",
            "La salle 4.12 est réservée pour le suivi ; merci d'apporter les brouillons imprimés.",
            "Un résumé sera joint au prochain ordre du jour.",
        ),
        frames=(
            "{person} a rencontré {other} à {place} le {date}.",
            "Veuillez contacter {person} à {email} ou au {phone}.",
            "La visite est prévue à {gps}, près de {place}.",
            "{person} a confirmé le rendez-vous du {date}.",
            "Les questions peuvent être envoyées à {email}.",
            "Le bureau de {place} répond au {phone}.",
        ),
        heading="Point",
    ),
    "it": Language(
        people=("Giulia Rossi", "Marco Bianchi", "Francesca Romano", "Luca Colombo", "Chiara Ricci",
                "Alessandro Greco", "Sofia Conti", "Matteo Gallo", "Anna Meier"),
        places=("Roma", "Milano", "Napoli", "Torino", "Firenze", "Venezia", "Bologna"),
        dates=("12 marzo 2024", "03/04/2023", "2024-03-12", "lunedì"),
        phones=("+39 06 {4} {4}", "+39 3{2} {3} {4}", "+43 1 {7}", "02 {4} {4}"),
        prose=(
            "Il comitato ha esaminato i dati trimestrali e rinviato la questione del bilancio.",
            "Restano aperte la fattura 2024-0042 di 1.250,00 EUR e la versione 2.3.1.",
            "La riunione è iniziata alle 10:30 ed è terminata poco prima di mezzogiorno.",
            "Il verbale è stato approvato senza modifiche.",
            "La sala 4.12 è prenotata per il seguito; si prega di portare le bozze stampate.",
            "Un riepilogo sarà allegato al prossimo ordine del giorno.",
        ),
        frames=(
            "{person} ha incontrato {other} a {place} il {date}.",
            "Contattare {person} all'indirizzo {email} o al numero {phone}.",
            "Il sopralluogo è previsto a {gps}, vicino a {place}.",
            "{person} ha confermato l'appuntamento del {date}.",
            "Le domande possono essere inviate a {email}.",
            "L'ufficio di {place} risponde al {phone}.",
        ),
        heading="Punto",
    ),
}


def _ascii(name):
    folded = unicodedata.normalize("NFKD", name).encode("ascii", "ignore").decode()
    return folded.lower().replace(" ", ".")


def _fill_digits(rng, pattern):
    """Replaces each {n} by n random digits, the first not zero."""
    out = []
    rest = pattern
    while "{" in rest:
        before, _, after = rest.partition("{")
        count, _, rest = after.partition("}")
        n = int(count)
        out.append(before + str(rng.randrange(10 ** (n - 1), 10 ** n)))
    out.append(rest)
    return "".join(out)


def paragraph(rng, language):
    """One to four sentences; about half of them carry personal details."""
    sentences = []
    for _ in range(rng.randint(1, 4)):
        if rng.random() < 0.5:
            sentences.append(rng.choice(language.prose))
            continue
        person, other = rng.sample(language.people, 2)
        sentences.append(rng.choice(language.frames).format(
            person=person,
            other=other,
            place=rng.choice(language.places),
            date=rng.choice(language.dates),
            email=f"{_ascii(person)}{rng.randrange(100)}@example.com",
            phone=_fill_digits(rng, rng.choice(language.phones)),
            gps=f"{rng.uniform(-80, 80):.4f}, {rng.uniform(-170, 170):.4f}",
        ))
    return " ".join(sentences)


def _timestamp(milliseconds):
    seconds, millis = divmod(milliseconds, 1000)
    return f"{seconds // 3600:02}:{seconds // 60 % 60:02}:{seconds % 60:02},{millis:03}"


def write_documents(out, stem, texts, heading):
    _write(out / f"{stem}.txt", "\n\n".join(texts) + "\n")
    _write(
        out / f"{stem}.md",
        "".join(
            f"## {heading} {i + 1}\n\n- **{heading}:** {text}\n- [{heading} {i + 1}](https://example.com/{i})\n\n"
            for i, text in enumerate(texts)
        ),
    )
    _write(
        out / f"{stem}.srt",
        "".join(
            f"{i + 1}\n{_timestamp(2500 * i)} --> {_timestamp(2500 * i + 2000)}\n{text}\n\n"
            for i, text in enumerate(texts)
        ),
    )
    document = docx.Document()
    for i, text in enumerate(texts):
        if i % 25 == 0:
            document.add_heading(f"{heading} {i // 25 + 1}", level=2)
        document.add_paragraph(text)
    _write(out / f"{stem}.docx", _package(document))


# python-docx stamps every entry of a package with the time of saving.
_ENTRY_TIME = (2024, 1, 1, 0, 0, 0)


def _package(document):
    """The document's package with every entry stamped at the same fixed time."""
    saved = io.BytesIO()
    document.save(saved)
    package = io.BytesIO()
    with zipfile.ZipFile(saved) as source, zipfile.ZipFile(package, "w") as target:
        for record in source.infolist():
            entry = zipfile.ZipInfo(record.filename, _ENTRY_TIME)
            entry.compress_type = record.compress_type
            target.writestr(entry, source.read(record))
    return package.getvalue()


def _write(path, content):
    """Write content (text as UTF-8) unless the file holds it already, so that a document
    keeps its time of change, by which outputs made from it are known to be current."""
    data = content.encode("utf-8") if isinstance(content, str) else content
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def generate(out, counts, large_txt=0):
    out.mkdir(parents=True, exist_ok=True)
    for code, language in LANGUAGES.items():
        for count in counts:
            rng = random.Random(f"{code}-{count}")
            texts = [paragraph(rng, language) for _ in range(count)]
            write_documents(out, f"{code}-{count}", texts, language.heading)
    if large_txt:
        rng = random.Random("large")
        texts = []
        size = 0
        while size < large_txt:
            texts.append(paragraph(rng, LANGUAGES["en"]))
            size += len(texts[-1].encode("utf-8")) + 2
        _write(out / "large.txt", "\n\n".join(texts) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=Path)
    parser.add_argument("counts", type=int, nargs="*", default=[2000])
    parser.add_argument("--large-txt", type=int, default=0, metavar="BYTES")
    arguments = parser.parse_args()
    generate(arguments.out, arguments.counts, arguments.large_txt)


if __name__ == "__main__":
    main()
