import type { Catalogue } from './catalogue';

export const de: Catalogue = {
  texts: {
    'Your documents stay on your device.': 'Ihre Dokumente bleiben auf Ihrem Gerät.',
    'Repair setup': 'Einrichtung reparieren',
    About: 'Über',
    'Repair the installation?': 'Installation reparieren?',
    "This downloads the engine's packages and the five language pipelines again, about 300 MB, and needs an internet connection.":
      'Dabei werden die Pakete des Dokumentmoduls und die fünf Sprachmodelle erneut heruntergeladen, etwa 300 MB. Dafür ist eine Internetverbindung nötig.',
    Repair: 'Reparieren',
    'Repair Deza Redact': 'Deza Redact reparieren',
    'Set up Deza Redact': 'Deza Redact einrichten',
    Cancel: 'Abbrechen',
    Close: 'Schließen',
    'Setting up…': 'Wird eingerichtet …',
    'Retry setup': 'Einrichtung wiederholen',
    'Repair the installation': 'Installation reparieren',
    'Resume setup': 'Einrichtung fortsetzen',
    'Download and set up': 'Herunterladen und einrichten',
    'Checking language support…': 'Sprachunterstützung wird geprüft …',
    'The installation is damaged': 'Die Installation ist beschädigt',
    'Repairing downloads what is missing again and needs an internet connection. Your documents are not affected.':
      'Beim Reparieren wird Fehlendes erneut heruntergeladen; dafür ist eine Internetverbindung nötig. Ihre Dokumente sind davon nicht betroffen.',
    'Includes English, German, Spanish, French, and Italian. The first setup needs an internet connection and may take several minutes. After that, redaction works offline.':
      'Enthält Englisch, Deutsch, Spanisch, Französisch und Italienisch. Die erste Einrichtung braucht eine Internetverbindung und kann einige Minuten dauern. Danach funktioniert das Anonymisieren ohne Internet.',
    'Setup progress': 'Fortschritt der Einrichtung',
    'Cancel setup': 'Einrichtung abbrechen',
    '{done} of {total} MB': '{done} von {total} MB',
    '{done} MB': '{done} MB',
    'Preparing setup': 'Einrichtung wird vorbereitet',
    'Open the desktop app to set up local redaction.':
      'Öffnen Sie die Desktop-App, um das lokale Anonymisieren einzurichten.',
    'Could not cancel setup. Close the app to stop it.':
      'Die Einrichtung konnte nicht abgebrochen werden. Schließen Sie die App, um sie zu beenden.',
    'About Deza Redact': 'Über Deza Redact',
    'Version {version}': 'Version {version}',
    'Version unknown': 'Version unbekannt',
    Language: 'Sprache',
    'The desktop’s ({language})': 'Wie der Desktop ({language})',
    'The desktop’s': 'Wie der Desktop',
    'Data folder': 'Datenordner',
    'Not available': 'Nicht verfügbar',
    'Holds the private Python runtime and the language pipelines that setup installed.':
      'Enthält die private Python-Laufzeitumgebung und die Sprachmodelle, die bei der Einrichtung installiert wurden.',
    Licences: 'Lizenzen',
    'Deza Redact: all rights reserved by its developers.': 'Deza Redact: alle Rechte bei seinen Entwicklern.',
    'React, Mantine, Tabler Icons, JSON for Modern C++ and the smaller libraries built in: MIT licence.':
      'React, Mantine, Tabler Icons, JSON for Modern C++ und die kleineren eingebauten Bibliotheken: MIT-Lizenz.',
    'The IBM Plex Sans font: SIL Open Font License 1.1.': 'Die Schrift IBM Plex Sans: SIL Open Font License 1.1.',
    'The Python runtime, the engine’s packages and the language pipelines are downloaded by setup, each under its own licence.':
      'Die Python-Laufzeitumgebung, die Pakete des Dokumentmoduls und die Sprachmodelle lädt die Einrichtung herunter, jeweils unter ihrer eigenen Lizenz.',
    'The full texts are in {path}.': 'Die vollständigen Texte stehen in {path}.',
    'The licence file was not found.': 'Die Lizenzdatei wurde nicht gefunden.',
    'User guide': 'Benutzerhandbuch',
    'Open the desktop app to see its version and data folder.':
      'Öffnen Sie die Desktop-App, um ihre Version und ihren Datenordner zu sehen.',
    'Open the desktop app to change its language.': 'Öffnen Sie die Desktop-App, um ihre Sprache zu ändern.',

    Document: 'Dokument',
    'Drop your document here': 'Dokument hier ablegen',
    'Ready to redact': 'Bereit zum Anonymisieren',
    'DOCX, PDF, Markdown, TXT, SRT, or VTT': 'DOCX, PDF, Markdown, TXT, SRT oder VTT',
    'Several files or a folder': 'Mehrere Dateien oder ein Ordner',
    'Choose another file': 'Andere Datei wählen',
    'Select file': 'Datei wählen',
    'Choose a folder': 'Ordner wählen',
    'Document language': 'Sprache des Dokuments',
    'Choose the language used in your document.': 'Wählen Sie die Sprache Ihres Dokuments.',
    'Redacting document…': 'Dokument wird anonymisiert …',
    'Redact document': 'Dokument anonymisieren',
    'Redaction progress': 'Fortschritt der Anonymisierung',
    'Processing locally: {percent} done.': 'Lokale Verarbeitung: {percent} erledigt.',
    'Processing locally. This may take a moment.': 'Lokale Verarbeitung. Das kann einen Moment dauern.',
    'Redact your document, then choose where to save the copy.':
      'Anonymisieren Sie Ihr Dokument und wählen Sie dann, wo die Kopie gespeichert wird.',
    'Cancel redaction': 'Anonymisierung abbrechen',
    'This document looks {detected}. Redact it as {chosen} anyway?':
      'Dieses Dokument scheint auf {detected} verfasst zu sein. Trotzdem auf {chosen} anonymisieren?',
    'Names, places and other details are found best in the language the document is written in.':
      'Namen, Orte und andere Angaben werden am besten in der Sprache erkannt, in der das Dokument geschrieben ist.',
    'Redact as {language}': 'Auf {language} anonymisieren',
    'Discard the redacted copy?': 'Anonymisierte Kopie verwerfen?',
    'The redacted copy has not been saved. Starting over with {name} discards it.':
      'Die anonymisierte Kopie wurde nicht gespeichert. Ein Neuanfang mit {name} verwirft sie.',
    Discard: 'Verwerfen',
    'Choose one document at a time.': 'Wählen Sie jeweils ein Dokument.',
    'None of these is a DOCX, PDF, Markdown, TXT, SRT, or VTT document.':
      'Keines davon ist ein DOCX-, PDF-, Markdown-, TXT-, SRT- oder VTT-Dokument.',
    'Open the desktop app to choose a document.': 'Öffnen Sie die Desktop-App, um ein Dokument zu wählen.',
    'Could not open the folder. The saved document path is shown above.':
      'Der Ordner konnte nicht geöffnet werden. Der Pfad des gespeicherten Dokuments steht oben.',
    'Could not discard the temporary copy. Try again.':
      'Die temporäre Kopie konnte nicht verworfen werden. Versuchen Sie es erneut.',
    'Drag and drop is unavailable. Use Select file.':
      'Ziehen und Ablegen ist nicht verfügbar. Verwenden Sie „Datei wählen“.',

    'Redact another document': 'Weiteres Dokument anonymisieren',
    'Your review: {changes}.': 'Ihre Prüfung: {changes}.',
    'Your original is unchanged.': 'Ihr Original bleibt unverändert.',
    'Saved to {name}': 'Gespeichert als {name}',
    'Some content needs review': 'Einige Inhalte müssen Sie prüfen',
    'Review the redacted copy before sharing it.': 'Prüfen Sie die anonymisierte Kopie, bevor Sie sie weitergeben.',
    'Go to document folder': 'Zum Ordner des Dokuments',
    'Save redacted file': 'Anonymisierte Datei speichern',
    'Review the replacements': 'Ersetzungen prüfen',
    'Updating the copy…': 'Kopie wird aktualisiert …',
    'Preparing the review…': 'Prüfung wird vorbereitet …',
    'Try again': 'Erneut versuchen',
    'Redact another word or phrase': 'Weiteren Begriff anonymisieren',
    Kind: 'Art',
    Add: 'Hinzufügen',
    Search: 'Suchen',
    Show: 'Anzeigen',
    'All kinds': 'Alle Arten',
    'No value matches.': 'Kein Wert passt.',
    'Kept as written': 'Unverändert gelassen',
    'added by you': 'von Ihnen hinzugefügt',
    'Stop redacting {value}': '{value} nicht mehr anonymisieren',
    'Stop redacting': 'Nicht mehr anonymisieren',
    Keep: 'Behalten',
    'Keep {value}': '{value} behalten',
    'Always and never redact': 'Immer und nie schwärzen',
    'Lists that apply to every document': 'Listen für jedes Dokument',
    'Always redact': 'Immer schwärzen',
    'Never redact': 'Nie schwärzen',
    'One word or phrase a line, redacted in every document; add =LOCATION, =ORG or another kind after it (a person when left out).': 'Ein Begriff pro Zeile, in jedem Dokument geschwärzt; =LOCATION, =ORG oder eine andere Art dahinter angeben (ohne Angabe eine Person).',
    'One value a line, left as written in every document.': 'Ein Wert pro Zeile, in jedem Dokument unverändert gelassen.',
    'Save always redact': '„Immer schwärzen“ speichern',
    'Save never redact': '„Nie schwärzen“ speichern',
    'Import…': 'Importieren…',
    'Export always redact': '„Immer schwärzen“ exportieren',
    'Export never redact': '„Nie schwärzen“ exportieren',
    "A document's own review still decides for it. The lists are kept in the data folder, readable by you alone.": 'Die eigene Prüfung eines Dokuments entscheidet weiterhin für es. Die Listen liegen im Datenordner, nur für Sie lesbar.',
    'Open the desktop app to edit the lists.': 'Öffnen Sie die Desktop-App, um die Listen zu bearbeiten.',
    'from your lists': 'aus Ihren Listen',
    'Always redact this': 'Immer schwärzen',
    'Never redact this': 'Nie schwärzen',
    'Always redact {value}': '{value} immer schwärzen',
    'Never redact {value}': '{value} nie schwärzen',
    'The list of values is too large.': 'Die Liste der Werte ist zu groß.',
    'Line {line}: a value to redact ends with =KIND, with KIND one of PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP or ORG.': 'Zeile {line}: Ein zu schwärzender Wert endet mit =ART, wobei ART eine von PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP oder ORG ist.',
    'Line {line}: a value has 1 to 200 characters.': 'Zeile {line}: Ein Wert hat 1 bis 200 Zeichen.',
    'Could not read the list of values always to redact.': 'Die Liste der immer zu schwärzenden Werte konnte nicht gelesen werden.',
    'Could not save the list of values always to redact.': 'Die Liste der immer zu schwärzenden Werte konnte nicht gespeichert werden.',
    'The list of values always to redact needs mending.': 'Die Liste der immer zu schwärzenden Werte muss korrigiert werden.',
    'Could not read the list of values never to redact.': 'Die Liste der nie zu schwärzenden Werte konnte nicht gelesen werden.',
    'Could not save the list of values never to redact.': 'Die Liste der nie zu schwärzenden Werte konnte nicht gespeichert werden.',
    'The list of values never to redact needs mending.': 'Die Liste der nie zu schwärzenden Werte muss korrigiert werden.',
    'Choose the list of values always or never to redact.': 'Wählen Sie die Liste der immer oder nie zu schwärzenden Werte.',
    'Show fewer': 'Weniger anzeigen',
    'Redacted copy': 'Anonymisierte Kopie',
    'Select a word or phrase here to redact it too.':
      'Markieren Sie hier einen Begriff, um ihn ebenfalls zu anonymisieren.',
    'Show more': 'Mehr anzeigen',
    '{kind} kept as written': '{kind}, unverändert gelassen',
    'Type the word or phrase to redact.': 'Geben Sie den Begriff zum Anonymisieren ein.',
    'A word or phrase to redact can be at most {count} characters long.':
      'Ein Begriff zum Anonymisieren darf höchstens {count} Zeichen lang sein.',
    '“{value}” is already added.': '„{value}“ ist schon hinzugefügt.',
    'Open the desktop app to review the redaction.': 'Öffnen Sie die Desktop-App, um die Anonymisierung zu prüfen.',

    'One language for every document of the set.': 'Eine Sprache für alle Dokumente der Gruppe.',
    'Use the same placeholders in every document': 'In allen Dokumenten dieselben Platzhalter verwenden',
    'The same person then has the same placeholder, such as [PERSON_3], in every file.':
      'Dieselbe Person hat dann in jeder Datei denselben Platzhalter, etwa [PERSON_3].',
    'Redacting documents…': 'Dokumente werden anonymisiert …',
    'Save all': 'Alle speichern',
    'Redact other documents': 'Andere Dokumente anonymisieren',
    Documents: 'Dokumente',
    Review: 'Prüfen',
    Waiting: 'Wartet',
    'Redacting… {percent}': 'Wird anonymisiert … {percent}',
    'Redacting…': 'Wird anonymisiert …',
    'Redacting {name}': '{name} wird anonymisiert',
    'Skipped files': 'Übersprungene Dateien',
    'Back to all documents': 'Zurück zu allen Dokumenten',
    'Discard the redacted copies?': 'Anonymisierte Kopien verwerfen?',
    'Some redacted copies have not been saved. Starting over discards them.':
      'Einige anonymisierte Kopien wurden nicht gespeichert. Ein Neuanfang verwirft sie.',
    'Some redacted copies have not been saved. Starting over with {name} discards them.':
      'Einige anonymisierte Kopien wurden nicht gespeichert. Ein Neuanfang mit {name} verwirft sie.',
    'Open the desktop app to redact documents.': 'Öffnen Sie die Desktop-App, um Dokumente zu anonymisieren.',
    'Could not discard the temporary copies. Try again.':
      'Die temporären Kopien konnten nicht verworfen werden. Versuchen Sie es erneut.',
    'Could not open the folder. The saved documents are listed above.':
      'Der Ordner konnte nicht geöffnet werden. Die gespeicherten Dokumente stehen oben.',

    'Could not find your application data folder.': 'Der Datenordner der Anwendung wurde nicht gefunden.',
    'Redact a document first.': 'Anonymisieren Sie zuerst ein Dokument.',
    'Could not find the saved document.': 'Das gespeicherte Dokument wurde nicht gefunden.',
    'Could not find the saved document. It may have been moved or deleted.':
      'Das gespeicherte Dokument wurde nicht gefunden. Vielleicht wurde es verschoben oder gelöscht.',
    'Could not open the document folder. The saved path is shown in the app.':
      'Der Ordner des Dokuments konnte nicht geöffnet werden. Der gespeicherte Pfad steht in der App.',
    "default directory '{folder}' does not exist": 'Der Ordner „{folder}“ existiert nicht.',
    'Could not open the user guide. It is at {path}.':
      'Das Benutzerhandbuch konnte nicht geöffnet werden. Es liegt unter {path}.',
    'The user guide is not installed. The package puts it in /usr/share/doc/deza-redact.':
      'Das Benutzerhandbuch ist nicht installiert. Das Paket legt es unter /usr/share/doc/deza-redact ab.',
    'Choose one of the languages offered.': 'Wählen Sie eine der angebotenen Sprachen.',
    'Could not keep the language setting. Check the permissions of the data folder.':
      'Die Spracheinstellung konnte nicht gespeichert werden. Prüfen Sie die Berechtigungen des Datenordners.',
    'The documents could not be read.': 'Die Dokumente konnten nicht gelesen werden.',
    'Argument {number} of {method} must be a {kind}': 'Argument {number} von {method} muss vom Typ {kind} sein',
    '{method} is not a method of the application.': '{method} ist keine Methode der Anwendung.',
    'The call could not be read.': 'Der Aufruf konnte nicht gelesen werden.',
    "Only the window's page may call the App.": 'Nur die Seite des Fensters darf die App aufrufen.',
    "the instance listening at {socket} is not this user's":
      'Die Instanz, die unter {socket} wartet, gehört nicht diesem Benutzer.',
    'Linked files are not supported.': 'Verknüpfte Dateien werden nicht unterstützt.',
    'Linked folders are not opened.': 'Verknüpfte Ordner werden nicht geöffnet.',
    'Not a DOCX, PDF, Markdown, TXT, SRT, or VTT document.': 'Kein DOCX-, PDF-, Markdown-, TXT-, SRT- oder VTT-Dokument.',
    'Only the first {count} documents of a set are taken.':
      'Nur die ersten {count} Dokumente einer Gruppe werden übernommen.',
    'Part of this folder could not be read.': 'Ein Teil dieses Ordners konnte nicht gelesen werden.',
    'This file could not be found.': 'Diese Datei wurde nicht gefunden.',
    'This folder could not be read.': 'Dieser Ordner konnte nicht gelesen werden.',
    'This folder holds too many files; only part of it was looked at.':
      'Dieser Ordner enthält zu viele Dateien; nur ein Teil davon wurde durchgesehen.',
    'Language support for {languages} is missing.': 'Die Sprachunterstützung für {languages} fehlt.',
    "The document engine's packages are damaged.": 'Die Pakete des Dokumentmoduls sind beschädigt.',
    'The installation check did not finish in time.': 'Die Prüfung der Installation wurde nicht rechtzeitig fertig.',
    'The installation check gave an answer it could not read.':
      'Die Prüfung der Installation gab eine Antwort, die nicht gelesen werden konnte.',
    'The installation check was stopped.': 'Die Prüfung der Installation wurde gestoppt.',
    'The private Python runtime could not be started.':
      'Die private Python-Laufzeitumgebung konnte nicht gestartet werden.',
    'The private Python runtime is missing.': 'Die private Python-Laufzeitumgebung fehlt.',
    'A file already exists at this location. Choose a different name or folder.':
      'An diesem Ort gibt es bereits eine Datei. Wählen Sie einen anderen Namen oder Ordner.',
    'Could not save the redacted file. Check folder permissions and available disk space, then retry.':
      'Die anonymisierte Datei konnte nicht gespeichert werden. Prüfen Sie die Ordnerberechtigungen und den freien Speicherplatz und versuchen Sie es erneut.',
    'Please wait for the current task to finish.': 'Bitte warten Sie, bis die laufende Aufgabe fertig ist.',
    'Redaction needs the one-time setup. Run the setup, then redact the document again.':
      'Zum Anonymisieren ist die einmalige Einrichtung nötig. Führen Sie die Einrichtung aus und anonymisieren Sie das Dokument dann erneut.',
    'Could not process the document. Check setup and file permissions.':
      'Das Dokument konnte nicht verarbeitet werden. Prüfen Sie die Einrichtung und die Dateiberechtigungen.',
    'Redaction cancelled. You can start it again at any time.':
      'Anonymisierung abgebrochen. Sie können sie jederzeit neu starten.',
    'The document engine returned an invalid response.': 'Das Dokumentmodul hat eine ungültige Antwort gegeben.',
    'Choose a file to redact.': 'Wählen Sie eine Datei zum Anonymisieren.',
    'Choose a supported document language.': 'Wählen Sie eine unterstützte Dokumentsprache.',
    'Could not create a temporary document in the temporary folder {folder}. Check the space available there.':
      'Im temporären Ordner {folder} konnte kein temporäres Dokument angelegt werden. Prüfen Sie den dort freien Speicherplatz.',
    'Could not prepare the document engine.': 'Das Dokumentmodul konnte nicht vorbereitet werden.',
    'No redacted document was produced.': 'Es wurde kein anonymisiertes Dokument erzeugt.',
    "The review's decisions could not be read.": 'Die Entscheidungen der Prüfung konnten nicht gelesen werden.',
    'Could not save the findings. Check folder permissions and available disk space, then retry.':
      'Die Funde konnten nicht gespeichert werden. Prüfen Sie die Ordnerberechtigungen und den freien Speicherplatz und versuchen Sie es erneut.',
    'Choose where to save the redacted document.': 'Wählen Sie, wo das anonymisierte Dokument gespeichert wird.',
    'Could not access the save location. Choose another folder.':
      'Auf den Speicherort kann nicht zugegriffen werden. Wählen Sie einen anderen Ordner.',
    'Save the redacted document with the same file extension as the original.':
      'Speichern Sie das anonymisierte Dokument mit derselben Dateiendung wie das Original.',
    'Download verification failed. Retry setup.':
      'Die Prüfung des Downloads ist fehlgeschlagen. Wiederholen Sie die Einrichtung.',
    'This platform is not supported yet.': 'Diese Plattform wird noch nicht unterstützt.',
    'Setup tool download exceeds the size limit.': 'Der Download des Einrichtungswerkzeugs ist größer als erlaubt.',
    'Check your internet connection and retry setup.':
      'Prüfen Sie Ihre Internetverbindung und wiederholen Sie die Einrichtung.',
    'Download server returned status {status}. Retry setup.':
      'Der Download-Server hat den Status {status} gemeldet. Wiederholen Sie die Einrichtung.',
    'Could not create the app data folder.': 'Der Datenordner der App konnte nicht angelegt werden.',
    'Could not download setup tools: {reason}': 'Die Einrichtungswerkzeuge konnten nicht heruntergeladen werden: {reason}',
    'Could not download {language} support. Check your internet connection and retry setup.':
      'Die Unterstützung für {language} konnte nicht heruntergeladen werden. Prüfen Sie Ihre Internetverbindung und wiederholen Sie die Einrichtung.',
    'Could not install Python. Check your internet connection and retry setup.':
      'Python konnte nicht installiert werden. Prüfen Sie Ihre Internetverbindung und wiederholen Sie die Einrichtung.',
    'Could not install the document engine files.': 'Die Dateien des Dokumentmoduls konnten nicht installiert werden.',
    'Could not install the document engine. Check your internet connection and retry setup.':
      'Das Dokumentmodul konnte nicht installiert werden. Prüfen Sie Ihre Internetverbindung und wiederholen Sie die Einrichtung.',
    'Could not verify the {language} support download. Retry setup.':
      'Der Download der Unterstützung für {language} konnte nicht geprüft werden. Wiederholen Sie die Einrichtung.',
    'Installation verification failed. Retry setup to repair it.':
      'Die Prüfung der Installation ist fehlgeschlagen. Wiederholen Sie die Einrichtung, um sie zu reparieren.',
    'Language support verification failed. Retry setup to repair it.':
      'Die Prüfung der Sprachunterstützung ist fehlgeschlagen. Wiederholen Sie die Einrichtung, um sie zu reparieren.',
    'Setup cancelled. You can resume it at any time.': 'Einrichtung abgebrochen. Sie können sie jederzeit fortsetzen.',
    'The setup tool ended with status {status}.': 'Das Einrichtungswerkzeug endete mit Status {status}.',
    'Invalid setup executable size.': 'Das Einrichtungsprogramm hat eine ungültige Größe.',
    'The setup archive could not be read.': 'Das Einrichtungsarchiv konnte nicht gelesen werden.',
    'The setup archive does not contain the expected executable.':
      'Das Einrichtungsarchiv enthält nicht das erwartete Programm.',
    'The setup archive is not gzip-compressed.': 'Das Einrichtungsarchiv ist nicht mit gzip komprimiert.',
    'Installing private Python runtime': 'Private Python-Laufzeitumgebung wird installiert',
    'Installing the document engine': 'Dokumentmodul wird installiert',
    'Downloading {language} language support': 'Sprachunterstützung für {language} wird heruntergeladen',
    'Checking the installation': 'Installation wird geprüft',

    'Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.': 'Wählen Sie ein DOCX-, PDF-, Markdown-, TXT-, SRT- oder VTT-Dokument.',
    'Choose an existing document file. Linked files are not supported.':
      'Wählen Sie eine vorhandene Dokumentdatei. Verknüpfte Dateien werden nicht unterstützt.',
    'Could not process this document. Check its format and folder permissions.':
      'Dieses Dokument konnte nicht verarbeitet werden. Prüfen Sie sein Format und die Ordnerberechtigungen.',
    'There is not enough free space in the temporary folder {folder} to redact the document. Free some space there and try again.':
      'Im temporären Ordner {folder} ist nicht genug Speicherplatz frei, um das Dokument zu anonymisieren. Geben Sie dort Speicherplatz frei und versuchen Sie es erneut.',
    'The document engine could not start. Run setup to repair it.':
      'Das Dokumentmodul konnte nicht starten. Führen Sie die Einrichtung aus, um es zu reparieren.',
    'The findings of this redaction could not be read. Redact the document again.':
      'Die Funde dieser Anonymisierung konnten nicht gelesen werden. Anonymisieren Sie das Dokument erneut.',
    'This document is too large to redact. Split it into smaller documents and try again.':
      'Dieses Dokument ist zu groß zum Anonymisieren. Teilen Sie es in kleinere Dokumente und versuchen Sie es erneut.',
    'Unsupported phone region; use an ISO country code such as AT or US.':
      'Nicht unterstützte Telefonregion; verwenden Sie einen ISO-Ländercode wie AT oder US.',
    'Unsupported file format.': 'Nicht unterstütztes Dateiformat.',
    'Any text in DOCX images and embedded objects is kept unchanged in the copy: check it in your word processor before sharing.':
      'Text in DOCX-Bildern und eingebetteten Objekten bleibt in der Kopie unverändert: Prüfen Sie ihn vor der Weitergabe in Ihrer Textverarbeitung.',
    'DOCX imported alternative-format content is kept unchanged in the copy: check it in your word processor before sharing.':
      'In DOCX importierte Inhalte in anderen Formaten bleiben in der Kopie unverändert: Prüfen Sie sie vor der Weitergabe in Ihrer Textverarbeitung.',
    'The address of each DOCX web link, linked file or template is kept unchanged in the copy: check it in your word processor before sharing.':
      'Die Adresse jedes DOCX-Weblinks, jeder verknüpften Datei und jeder Vorlage bleibt in der Kopie unverändert: Prüfen Sie sie vor der Weitergabe in Ihrer Textverarbeitung.',
    'The code behind each DOCX field (its displayed text is scanned) is kept unchanged in the copy: check it in your word processor before sharing.':
      'Der Code hinter jedem DOCX-Feld (sein angezeigter Text wird durchsucht) bleibt in der Kopie unverändert: Prüfen Sie ihn vor der Weitergabe in Ihrer Textverarbeitung.',
    'The content of DOCX custom document properties is kept unchanged in the copy: check it in your word processor before sharing.':
      'Der Inhalt benutzerdefinierter DOCX-Dokumenteigenschaften bleibt in der Kopie unverändert: Prüfen Sie ihn vor der Weitergabe in Ihrer Textverarbeitung.',
    'Read as Western European (ISO-8859-1) text.': 'Als westeuropäischer Text (ISO-8859-1) gelesen.',
    'Read as Western European (Windows-1252) text.': 'Als westeuropäischer Text (Windows-1252) gelesen.',
    'Invalid subtitle cue: expected an identifier and timestamp line.':
      'Ungültiger Untertitel: Erwartet wurde eine Kennung und eine Zeile mit Zeitangaben.',
    'VTT input must start with WEBVTT.': 'Eine VTT-Datei muss mit WEBVTT beginnen.',
    'VTT style and region blocks are kept unchanged in the copy: check them in a text editor before sharing.':
      'Stil- und Regionsblöcke der VTT-Datei bleiben in der Kopie unverändert: Prüfen Sie sie vor der Weitergabe in einem Texteditor.',
    'This Word document is damaged or is not a Word document.':
      'Dieses Word-Dokument ist beschädigt oder kein Word-Dokument.',
    'This document is empty.': 'Dieses Dokument ist leer.',
    "This document's text encoding is not supported. Save it as UTF-8 and try again.":
      'Die Textkodierung dieses Dokuments wird nicht unterstützt. Speichern Sie es als UTF-8 und versuchen Sie es erneut.',
    'Output points to an original or a symlink; refusing to replace it.':
      'Das Ziel ist ein Original oder eine symbolische Verknüpfung; es wird nicht ersetzt.',
    'The document changed since it was redacted. Redact it again.':
      'Das Dokument wurde seit der Anonymisierung geändert. Anonymisieren Sie es erneut.',
    'A word or phrase to redact can have at most {count} characters.':
      'Ein Begriff zum Anonymisieren darf höchstens {count} Zeichen haben.',
    'Choose the kind of each word or phrase to redact: PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP or ORG.':
      'Wählen Sie die Art jedes Begriffs zum Anonymisieren: PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP oder ORG.',
    'Type the word or phrase to redact: it cannot be empty.':
      'Geben Sie den Begriff zum Anonymisieren ein: Das Feld darf nicht leer sein.',
    'This PDF is damaged or is not a PDF document.':
      'Diese PDF-Datei ist beschädigt oder kein PDF-Dokument.',
    'This PDF needs a password to open. Remove the password in the program that made it and try again.':
      'Diese PDF-Datei lässt sich nur mit Passwort öffnen. Entfernen Sie das Passwort in dem Programm, mit dem sie erstellt wurde, und versuchen Sie es erneut.',
    'This PDF has no pages.':
      'Diese PDF-Datei hat keine Seiten.',
    'The files attached to this PDF are removed from the copy.':
      'Die an diese PDF-Datei angehängten Dateien werden aus der Kopie entfernt.',
    'The scripts and launch actions of this PDF are removed from the copy.':
      'Die Skripte und Startaktionen dieser PDF-Datei werden aus der Kopie entfernt.',
    'The page thumbnails of this PDF are removed from the copy.':
      'Die Seitenminiaturen dieser PDF-Datei werden aus der Kopie entfernt.',
    'The earlier revisions saved in this PDF are removed from the copy.':
      'Die in dieser PDF-Datei gespeicherten früheren Fassungen werden aus der Kopie entfernt.',
    'Any text in the images of this PDF is kept unchanged in the copy: check it before sharing.':
      'Text in den Bildern dieser PDF-Datei bleibt in der Kopie unverändert: Prüfen Sie ihn vor der Weitergabe.',
    'Some text of this PDF is in a font without a text mapping: it cannot be read and is kept unchanged in the copy: check it before sharing.':
      'Ein Teil des Texts dieser PDF-Datei steht in einer Schrift ohne Textzuordnung: Er ist nicht lesbar und bleibt in der Kopie unverändert: Prüfen Sie ihn vor der Weitergabe.',
    'The address of each web link or linked file of this PDF is kept unchanged in the copy: check it before sharing.':
      'Die Adresse jedes Weblinks und jeder verknüpften Datei dieser PDF-Datei bleibt in der Kopie unverändert: Prüfen Sie sie vor der Weitergabe.',
    'Page {page} is an image: any text in it is kept unchanged in the copy: check it before sharing.':
      'Seite {page} ist ein Bild: Text darin bleibt in der Kopie unverändert: Prüfen Sie ihn vor der Weitergabe.',
    'Pages {pages} are images: any text in them is kept unchanged in the copy: check them before sharing.':
      'Die Seiten {pages} sind Bilder: Text darin bleibt in der Kopie unverändert: Prüfen Sie sie vor der Weitergabe.',
    'The DOCX thumbnail, a small picture of the first page that file managers show, is left out of the copy: your word processor makes a new one when it saves the document.':
      'Die Miniatur der DOCX-Datei, ein kleines Bild der ersten Seite für Dateimanager, fehlt in der Kopie: Ihre Textverarbeitung erstellt beim Speichern eine neue.',
    'Repair cancelled. The installation is as it was.':
      'Reparatur abgebrochen. Die Installation ist unverändert.',
    'The repair did not finish, and the installation is as it was. {reason}':
      'Die Reparatur wurde nicht abgeschlossen; die Installation ist unverändert. {reason}',
    'Deza will download about 350 MB, everything it needs to redact documents on your device.':
      'Deza lädt etwa 350 MB herunter, alles, was es braucht, um Dokumente auf Ihrem Gerät zu anonymisieren.',
    'Language pipelines':
      'Sprachmodelle',
    '{language}: {package} {version}, {licence}':
      '{language}: {package} {version}, {licence}',
    'licence not stated by its package':
      'Lizenz im Paket nicht angegeben',
    'None is installed yet.':
      'Noch keines ist installiert.',
    'Their licences differ: check that yours allows your use, commercial use in particular.':
      'Ihre Lizenzen unterscheiden sich: Prüfen Sie, ob Ihre Nutzung erlaubt ist, vor allem eine kommerzielle.',
    'The redacted copy has not been saved. Starting over discards it.':
      'Die anonymisierte Kopie wurde nicht gespeichert. Ein Neuanfang verwirft sie.',
    'Values found':
      'Gefundene Werte',
    '“{text}” is in “Redact another word or phrase”: choose its kind, then Add.':
      '„{text}“ steht jetzt unter „Weiteren Begriff anonymisieren“: Wählen Sie die Art, dann „Hinzufügen“.',
    'Names, places and other details are found best in the language a document is written in.':
      'Namen, Orte und andere Angaben werden am besten in der Sprache erkannt, in der ein Dokument geschrieben ist.',
    'Of the documents looked at, {counts}. Redact them all as {language}?':
      'Von den geprüften Dokumenten scheinen {counts} verfasst zu sein. Alle auf {language} anonymisieren?',
    'The redacted copy of {name} has not been saved. Removing it from the set discards it.':
      'Die anonymisierte Kopie von {name} wurde nicht gespeichert. Wenn Sie das Dokument aus der Gruppe entfernen, wird sie verworfen.',
    'Remove':
      'Entfernen',
    '{name} from the set':
      '{name} aus der Gruppe',
    'Hidden files are left out.': 'Versteckte Dateien werden ausgelassen.',
    'Hidden folders are not opened.': 'Versteckte Ordner werden nicht geöffnet.',
  },
  plurals: {
    '{count} personal details redacted': {
      one: '{count} persönliche Angabe anonymisiert',
      other: '{count} persönliche Angaben anonymisiert',
    },
    '{count} documents': { one: '{count} Dokument', other: '{count} Dokumente' },
    'Redact {count} documents': { one: '{count} Dokument anonymisieren', other: '{count} Dokumente anonymisieren' },
    '{count} occurrences': { one: '{count} Vorkommen', other: '{count} Vorkommen' },
    'Show all {count} occurrences': { one: '{count} Vorkommen anzeigen', other: 'Alle {count} Vorkommen anzeigen' },
    '{count} files skipped': { one: '{count} Datei übersprungen', other: '{count} Dateien übersprungen' },
    '{count} of {total} redacted': { one: '{count} von {total} anonymisiert', other: '{count} von {total} anonymisiert' },
    '{count} failed': { one: '{count} fehlgeschlagen', other: '{count} fehlgeschlagen' },
    '{count} saved': { one: '{count} gespeichert', other: '{count} gespeichert' },
    '{count} values kept as written': {
      one: '{count} Wert unverändert gelassen',
      other: '{count} Werte unverändert gelassen',
    },
    '{count} values kept as written, {added} added': {
      one: '{count} Wert unverändert gelassen, {added} hinzugefügt',
      other: '{count} Werte unverändert gelassen, {added} hinzugefügt',
    },
    '{count} values added': { one: '{count} Wert hinzugefügt', other: '{count} Werte hinzugefügt' },
    '{count} refused': { one: '{count} abgelehnt', other: '{count} abgelehnt' },
    '{count} look {language}': { one: '{count} auf {language}', other: '{count} auf {language}' },
  },
  languages: {
    en: { label: 'Englisch', inSentence: 'Englisch' },
    de: { label: 'Deutsch', inSentence: 'Deutsch' },
    es: { label: 'Spanisch', inSentence: 'Spanisch' },
    fr: { label: 'Französisch', inSentence: 'Französisch' },
    it: { label: 'Italienisch', inSentence: 'Italienisch' },
  },
  kinds: {
    PERSON: { label: 'Person', heading: 'Personen', keepAll: 'Alle Personen behalten', keepAllShown: 'Alle angezeigten Personen behalten' },
    LOCATION: { label: 'Ort', heading: 'Orte', keepAll: 'Alle Orte behalten', keepAllShown: 'Alle angezeigten Orte behalten' },
    ORG: { label: 'Organisation', heading: 'Organisationen', keepAll: 'Alle Organisationen behalten', keepAllShown: 'Alle angezeigten Organisationen behalten' },
    DATE: { label: 'Datum', heading: 'Daten', keepAll: 'Alle Daten behalten', keepAllShown: 'Alle angezeigten Daten behalten' },
    EMAIL: { label: 'E-Mail-Adresse', heading: 'E-Mail-Adressen', keepAll: 'Alle E-Mail-Adressen behalten', keepAllShown: 'Alle angezeigten E-Mail-Adressen behalten' },
    PHONE: { label: 'Telefonnummer', heading: 'Telefonnummern', keepAll: 'Alle Telefonnummern behalten', keepAllShown: 'Alle angezeigten Telefonnummern behalten' },
    GPS: { label: 'GPS-Koordinaten', heading: 'GPS-Koordinaten', keepAll: 'Alle GPS-Koordinaten behalten', keepAllShown: 'Alle angezeigten GPS-Koordinaten behalten' },
    IBAN: { label: 'IBAN', heading: 'IBANs', keepAll: 'Alle IBANs behalten', keepAllShown: 'Alle angezeigten IBANs behalten' },
    CARD: { label: 'Kartennummer', heading: 'Kartennummern', keepAll: 'Alle Kartennummern behalten', keepAllShown: 'Alle angezeigten Kartennummern behalten' },
    ID: { label: 'Identifikationsnummer', heading: 'Identifikationsnummern', keepAll: 'Alle Identifikationsnummern behalten', keepAllShown: 'Alle angezeigten Identifikationsnummern behalten' },
    PLATE: { label: 'Kfz-Kennzeichen', heading: 'Kfz-Kennzeichen', keepAll: 'Alle Kfz-Kennzeichen behalten', keepAllShown: 'Alle angezeigten Kfz-Kennzeichen behalten' },
    IP: { label: 'IP-Adresse', heading: 'IP-Adressen', keepAll: 'Alle IP-Adressen behalten', keepAllShown: 'Alle angezeigten IP-Adressen behalten' },
  },
};
