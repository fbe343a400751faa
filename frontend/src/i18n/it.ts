import type { Catalogue } from './catalogue';

export const it: Catalogue = {
  texts: {
    'Your documents stay on your device.': 'I tuoi documenti restano sul tuo dispositivo.',
    'Repair setup': 'Ripara l’installazione',
    About: 'Informazioni',
    'Repair the installation?': 'Riparare l’installazione?',
    "This downloads the engine's packages and the five language pipelines again, about 300 MB, and needs an internet connection.":
      'Verranno scaricati di nuovo i pacchetti del motore dei documenti e i cinque modelli linguistici, circa 300 MB. Serve una connessione a internet.',
    Repair: 'Ripara',
    'Repair Deza Redact': 'Ripara Deza Redact',
    'Set up Deza Redact': 'Installa Deza Redact',
    Cancel: 'Annulla',
    Close: 'Chiudi',
    'Setting up…': 'Installazione…',
    'Retry setup': 'Riprova l’installazione',
    'Repair the installation': 'Ripara l’installazione',
    'Resume setup': 'Riprendi l’installazione',
    'Download and set up': 'Scarica e installa',
    'Checking language support…': 'Verifica delle lingue…',
    'The installation is damaged': 'L’installazione è danneggiata',
    'Repairing downloads what is missing again and needs an internet connection. Your documents are not affected.':
      'La riparazione scarica di nuovo ciò che manca e richiede una connessione a internet. I tuoi documenti non vengono toccati.',
    'Includes English, German, Spanish, French, and Italian. The first setup needs an internet connection and may take several minutes. After that, redaction works offline.':
      'Comprende inglese, tedesco, spagnolo, francese e italiano. La prima installazione richiede una connessione a internet e può durare alcuni minuti. Dopo, l’anonimizzazione funziona offline.',
    'Setup progress': 'Avanzamento dell’installazione',
    'Cancel setup': 'Annulla l’installazione',
    '{done} of {total} MB': '{done} di {total} MB',
    '{done} MB': '{done} MB',
    'Preparing setup': 'Preparazione dell’installazione',
    'Open the desktop app to set up local redaction.':
      'Apri l’applicazione desktop per installare l’anonimizzazione locale.',
    'Could not cancel setup. Close the app to stop it.':
      'Impossibile annullare l’installazione. Chiudi l’applicazione per interromperla.',
    'About Deza Redact': 'Informazioni su Deza Redact',
    'Version {version}': 'Versione {version}',
    'Version unknown': 'Versione sconosciuta',
    Language: 'Lingua',
    'The desktop’s ({language})': 'Quella del desktop ({language})',
    'The desktop’s': 'Quella del desktop',
    'Data folder': 'Cartella dei dati',
    'Not available': 'Non disponibile',
    'Holds the private Python runtime and the language pipelines that setup installed.':
      'Contiene l’ambiente Python privato e i modelli linguistici installati durante l’installazione.',
    Licences: 'Licenze',
    'Deza Redact: all rights reserved by its developers.': 'Deza Redact: tutti i diritti riservati ai suoi sviluppatori.',
    'React, Mantine, Tabler Icons, JSON for Modern C++ and the smaller libraries built in: MIT licence.':
      'React, Mantine, Tabler Icons, JSON for Modern C++ e le librerie minori incluse: licenza MIT.',
    'The IBM Plex Sans font: SIL Open Font License 1.1.': 'Il carattere IBM Plex Sans: SIL Open Font License 1.1.',
    'The Python runtime, the engine’s packages and the language pipelines are downloaded by setup, each under its own licence.':
      'L’ambiente Python, i pacchetti del motore e i modelli linguistici vengono scaricati durante l’installazione, ciascuno con la propria licenza.',
    'The full texts are in {path}.': 'I testi completi si trovano in {path}.',
    'The licence file was not found.': 'Il file delle licenze non è stato trovato.',
    'User guide': 'Guida per l’utente',
    'Open the desktop app to see its version and data folder.':
      'Apri l’applicazione desktop per vederne la versione e la cartella dei dati.',
    'Open the desktop app to change its language.': 'Apri l’applicazione desktop per cambiarne la lingua.',

    Document: 'Documento',
    'Drop your document here': 'Trascina qui il tuo documento',
    'Ready to redact': 'Pronto per l’anonimizzazione',
    'DOCX, PDF, Markdown, TXT, SRT, or VTT': 'DOCX, PDF, Markdown, TXT, SRT o VTT',
    'Several files or a folder': 'Più file o una cartella',
    'Choose another file': 'Scegli un altro file',
    'Select file': 'Scegli un file',
    'Choose a folder': 'Scegli una cartella',
    'Document language': 'Lingua del documento',
    'Choose the language used in your document.': 'Scegli la lingua in cui è scritto il documento.',
    'Redacting document…': 'Anonimizzazione del documento…',
    'Redact document': 'Anonimizza il documento',
    'Redaction progress': 'Avanzamento dell’anonimizzazione',
    'Processing locally: {percent} done.': 'Elaborazione locale: {percent} completato.',
    'Processing locally. This may take a moment.': 'Elaborazione locale. Può richiedere un momento.',
    'Redact your document, then choose where to save the copy.':
      'Anonimizza il documento, poi scegli dove salvare la copia.',
    'Cancel redaction': 'Annulla l’anonimizzazione',
    'This document looks {detected}. Redact it as {chosen} anyway?':
      'Questo documento sembra scritto in {detected}. Anonimizzarlo comunque in {chosen}?',
    'Names, places and other details are found best in the language the document is written in.':
      'Nomi, luoghi e altri dati si trovano meglio nella lingua in cui è scritto il documento.',
    'Redact as {language}': 'Anonimizza in {language}',
    'Discard the redacted copy?': 'Eliminare la copia anonimizzata?',
    'The redacted copy has not been saved. Starting over with {name} discards it.':
      'La copia anonimizzata non è stata salvata. Ricominciando con {name} viene eliminata.',
    Discard: 'Elimina',
    'Choose one document at a time.': 'Scegli un documento alla volta.',
    'None of these is a DOCX, PDF, Markdown, TXT, SRT, or VTT document.':
      'Nessuno di questi è un documento DOCX, PDF, Markdown, TXT, SRT o VTT.',
    'Open the desktop app to choose a document.': 'Apri l’applicazione desktop per scegliere un documento.',
    'Could not open the folder. The saved document path is shown above.':
      'Impossibile aprire la cartella. Il percorso del documento salvato è indicato sopra.',
    'Could not discard the temporary copy. Try again.': 'Impossibile eliminare la copia temporanea. Riprova.',
    'Drag and drop is unavailable. Use Select file.': 'Il trascinamento non è disponibile. Usa «Scegli un file».',

    'Redact another document': 'Anonimizza un altro documento',
    'Your review: {changes}.': 'La tua revisione: {changes}.',
    'Your original is unchanged.': 'Il tuo originale resta invariato.',
    'Saved to {name}': 'Salvato come {name}',
    'Some content needs review': 'Alcuni contenuti vanno controllati',
    'Review the redacted copy before sharing it.': 'Controlla la copia anonimizzata prima di condividerla.',
    'Go to document folder': 'Vai alla cartella del documento',
    'Save redacted file': 'Salva il file anonimizzato',
    'Review the replacements': 'Rivedi le sostituzioni',
    'Updating the copy…': 'Aggiornamento della copia…',
    'Preparing the review…': 'Preparazione della revisione…',
    'Try again': 'Riprova',
    'Redact another word or phrase': 'Anonimizza un’altra parola o frase',
    Kind: 'Tipo',
    Add: 'Aggiungi',
    Search: 'Cerca',
    Show: 'Mostra',
    'All kinds': 'Tutti i tipi',
    'No value matches.': 'Nessun valore corrisponde.',
    'Kept as written': 'Lasciato com’è',
    'added by you': 'aggiunto da te',
    'Stop redacting {value}': 'Non anonimizzare più {value}',
    'Stop redacting': 'Non anonimizzare più',
    Keep: 'Mantieni',
    'Keep {value}': 'Mantieni {value}',
    'Always and never redact': 'Anonimizzare sempre e mai',
    'Lists that apply to every document': 'Elenchi validi per ogni documento',
    'Always redact': 'Anonimizza sempre',
    'Never redact': 'Non anonimizzare mai',
    'One word or phrase a line, redacted in every document; add =LOCATION, =ORG or another kind after it (a person when left out).': 'Una parola o frase per riga, anonimizzata in ogni documento; aggiungere =LOCATION, =ORG o un altro tipo dopo (una persona se omesso).',
    'One value a line, left as written in every document.': 'Un valore per riga, lasciato com’è in ogni documento.',
    'Save always redact': 'Salva «Anonimizza sempre»',
    'Save never redact': 'Salva «Non anonimizzare mai»',
    'Import…': 'Importa…',
    'Export always redact': 'Esporta «Anonimizza sempre»',
    'Export never redact': 'Esporta «Non anonimizzare mai»',
    "A document's own review still decides for it. The lists are kept in the data folder, readable by you alone.": 'La revisione propria di un documento decide ancora per esso. Gli elenchi sono conservati nella cartella dei dati, leggibili solo da lei.',
    'Open the desktop app to edit the lists.': 'Aprire l’applicazione desktop per modificare gli elenchi.',
    'from your lists': 'dai suoi elenchi',
    'Always redact this': 'Anonimizza sempre',
    'Never redact this': 'Non anonimizzare mai',
    'Always redact {value}': 'Anonimizza sempre {value}',
    'Never redact {value}': 'Non anonimizzare mai {value}',
    'The list of values is too large.': 'L’elenco dei valori è troppo grande.',
    'Line {line}: a value to redact ends with =KIND, with KIND one of PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP or ORG.': 'Riga {line}: un valore da anonimizzare termina con =TIPO, con TIPO uno tra PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP o ORG.',
    'Line {line}: a value has 1 to 200 characters.': 'Riga {line}: un valore ha da 1 a 200 caratteri.',
    'Could not read the list of values always to redact.': 'Impossibile leggere l’elenco dei valori da anonimizzare sempre.',
    'Could not save the list of values always to redact.': 'Impossibile salvare l’elenco dei valori da anonimizzare sempre.',
    'The list of values always to redact needs mending.': 'L’elenco dei valori da anonimizzare sempre va corretto.',
    'Could not read the list of values never to redact.': 'Impossibile leggere l’elenco dei valori da non anonimizzare mai.',
    'Could not save the list of values never to redact.': 'Impossibile salvare l’elenco dei valori da non anonimizzare mai.',
    'The list of values never to redact needs mending.': 'L’elenco dei valori da non anonimizzare mai va corretto.',
    'Choose the list of values always or never to redact.': 'Scegliere l’elenco dei valori da anonimizzare sempre o mai.',
    'Show fewer': 'Mostra meno',
    'Redacted copy': 'Copia anonimizzata',
    'Select a word or phrase here to redact it too.': 'Seleziona qui una parola o una frase per anonimizzare anche quella.',
    'Show more': 'Mostra altro',
    '{kind} kept as written': '{kind}, lasciato com’è',
    'Type the word or phrase to redact.': 'Scrivi la parola o la frase da anonimizzare.',
    'A word or phrase to redact can be at most {count} characters long.':
      'Una parola o frase da anonimizzare può avere al massimo {count} caratteri.',
    '“{value}” is already added.': '«{value}» è già aggiunto.',
    'Open the desktop app to review the redaction.': 'Apri l’applicazione desktop per rivedere l’anonimizzazione.',

    'One language for every document of the set.': 'Una sola lingua per tutti i documenti del gruppo.',
    'Use the same placeholders in every document': 'Usa gli stessi segnaposto in tutti i documenti',
    'The same person then has the same placeholder, such as [PERSON_3], in every file.':
      'Così la stessa persona ha lo stesso segnaposto, per esempio [PERSON_3], in ogni file.',
    'Redacting documents…': 'Anonimizzazione dei documenti…',
    'Save all': 'Salva tutto',
    'Redact other documents': 'Anonimizza altri documenti',
    Documents: 'Documenti',
    Review: 'Rivedi',
    Waiting: 'In attesa',
    'Redacting… {percent}': 'Anonimizzazione… {percent}',
    'Redacting…': 'Anonimizzazione…',
    'Redacting {name}': 'Anonimizzazione di {name}',
    'Skipped files': 'File saltati',
    'Back to all documents': 'Torna a tutti i documenti',
    'Discard the redacted copies?': 'Eliminare le copie anonimizzate?',
    'Some redacted copies have not been saved. Starting over discards them.':
      'Alcune copie anonimizzate non sono state salvate. Ricominciando vengono eliminate.',
    'Some redacted copies have not been saved. Starting over with {name} discards them.':
      'Alcune copie anonimizzate non sono state salvate. Ricominciando con {name} vengono eliminate.',
    'Open the desktop app to redact documents.': 'Apri l’applicazione desktop per anonimizzare i documenti.',
    'Could not discard the temporary copies. Try again.': 'Impossibile eliminare le copie temporanee. Riprova.',
    'Could not open the folder. The saved documents are listed above.':
      'Impossibile aprire la cartella. I documenti salvati sono elencati sopra.',

    'Could not find your application data folder.': 'La cartella dei dati dell’applicazione non è stata trovata.',
    'Redact a document first.': 'Prima anonimizza un documento.',
    'Could not find the saved document.': 'Il documento salvato non è stato trovato.',
    'Could not find the saved document. It may have been moved or deleted.':
      'Il documento salvato non è stato trovato. Forse è stato spostato o eliminato.',
    'Could not open the document folder. The saved path is shown in the app.':
      'Impossibile aprire la cartella del documento. Il percorso salvato è indicato nell’applicazione.',
    "default directory '{folder}' does not exist": 'La cartella «{folder}» non esiste.',
    'Could not open the user guide. It is at {path}.': 'Impossibile aprire la guida per l’utente. Si trova in {path}.',
    'The user guide is not installed. The package puts it in /usr/share/doc/deza-redact.':
      'La guida per l’utente non è installata. Il pacchetto la mette in /usr/share/doc/deza-redact.',
    'Choose one of the languages offered.': 'Scegli una delle lingue proposte.',
    'Could not keep the language setting. Check the permissions of the data folder.':
      'Impossibile salvare la scelta della lingua. Controlla i permessi della cartella dei dati.',
    'The documents could not be read.': 'Impossibile leggere i documenti.',
    'Argument {number} of {method} must be a {kind}': 'L’argomento {number} di {method} deve essere di tipo {kind}',
    '{method} is not a method of the application.': '{method} non è un metodo dell’applicazione.',
    'The call could not be read.': 'Impossibile leggere la chiamata.',
    "Only the window's page may call the App.": 'Solo la pagina della finestra può chiamare l’applicazione.',
    "the instance listening at {socket} is not this user's":
      'L’istanza in ascolto su {socket} non appartiene a questo utente.',
    'Linked files are not supported.': 'I file collegati non sono supportati.',
    'Linked folders are not opened.': 'Le cartelle collegate non vengono aperte.',
    'Not a DOCX, PDF, Markdown, TXT, SRT, or VTT document.': 'Non è un documento DOCX, PDF, Markdown, TXT, SRT o VTT.',
    'Only the first {count} documents of a set are taken.': 'Vengono presi solo i primi {count} documenti di un gruppo.',
    'Part of this folder could not be read.': 'Non è stato possibile leggere una parte di questa cartella.',
    'This file could not be found.': 'Questo file non è stato trovato.',
    'This folder could not be read.': 'Impossibile leggere questa cartella.',
    'This folder holds too many files; only part of it was looked at.':
      'Questa cartella contiene troppi file; ne è stata esaminata solo una parte.',
    'Language support for {languages} is missing.': 'Manca il supporto per queste lingue: {languages}.',
    "The document engine's packages are damaged.": 'I pacchetti del motore dei documenti sono danneggiati.',
    'The installation check did not finish in time.': 'La verifica dell’installazione non è terminata in tempo.',
    'The installation check gave an answer it could not read.':
      'La verifica dell’installazione ha dato una risposta illeggibile.',
    'The installation check was stopped.': 'La verifica dell’installazione è stata interrotta.',
    'The private Python runtime could not be started.': 'Impossibile avviare l’ambiente Python privato.',
    'The private Python runtime is missing.': 'Manca l’ambiente Python privato.',
    'A file already exists at this location. Choose a different name or folder.':
      'In questa posizione esiste già un file. Scegli un altro nome o un’altra cartella.',
    'Could not save the redacted file. Check folder permissions and available disk space, then retry.':
      'Impossibile salvare il file anonimizzato. Controlla i permessi della cartella e lo spazio libero sul disco, poi riprova.',
    'Please wait for the current task to finish.': 'Attendi la fine dell’attività in corso.',
    'Redaction needs the one-time setup. Run the setup, then redact the document again.':
      'L’anonimizzazione richiede l’installazione iniziale. Esegui l’installazione, poi anonimizza di nuovo il documento.',
    'Could not process the document. Check setup and file permissions.':
      'Impossibile elaborare il documento. Controlla l’installazione e i permessi del file.',
    'Redaction cancelled. You can start it again at any time.':
      'Anonimizzazione annullata. Puoi riavviarla in qualsiasi momento.',
    'The document engine returned an invalid response.': 'Il motore dei documenti ha dato una risposta non valida.',
    'Choose a file to redact.': 'Scegli un file da anonimizzare.',
    'Choose a supported document language.': 'Scegli una lingua del documento supportata.',
    'Could not create a temporary document in the temporary folder {folder}. Check the space available there.':
      'Impossibile creare un documento temporaneo nella cartella temporanea {folder}. Controlla lo spazio libero in quella cartella.',
    'Could not prepare the document engine.': 'Impossibile preparare il motore dei documenti.',
    'No redacted document was produced.': 'Non è stato prodotto alcun documento anonimizzato.',
    "The review's decisions could not be read.": 'Impossibile leggere le decisioni della revisione.',
    'Could not save the findings. Check folder permissions and available disk space, then retry.':
      'Impossibile salvare i risultati trovati. Controlla i permessi della cartella e lo spazio libero sul disco, poi riprova.',
    'Choose where to save the redacted document.': 'Scegli dove salvare il documento anonimizzato.',
    'Could not access the save location. Choose another folder.':
      'Impossibile accedere alla posizione scelta. Scegli un’altra cartella.',
    'Save the redacted document with the same file extension as the original.':
      'Salva il documento anonimizzato con la stessa estensione dell’originale.',
    'Download verification failed. Retry setup.': 'La verifica del download non è riuscita. Riprova l’installazione.',
    'This platform is not supported yet.': 'Questo sistema non è ancora supportato.',
    'Setup tool download exceeds the size limit.': 'Il download dello strumento di installazione supera la dimensione ammessa.',
    'Check your internet connection and retry setup.': 'Controlla la connessione a internet e riprova l’installazione.',
    'Download server returned status {status}. Retry setup.':
      'Il server di download ha risposto con lo stato {status}. Riprova l’installazione.',
    'Could not create the app data folder.': 'Impossibile creare la cartella dei dati dell’applicazione.',
    'Could not download setup tools: {reason}': 'Impossibile scaricare gli strumenti di installazione: {reason}',
    'Could not download {language} support. Check your internet connection and retry setup.':
      'Impossibile scaricare il modello linguistico ({language}). Controlla la connessione a internet e riprova l’installazione.',
    'Could not install Python. Check your internet connection and retry setup.':
      'Impossibile installare Python. Controlla la connessione a internet e riprova l’installazione.',
    'Could not install the document engine files.': 'Impossibile installare i file del motore dei documenti.',
    'Could not install the document engine. Check your internet connection and retry setup.':
      'Impossibile installare il motore dei documenti. Controlla la connessione a internet e riprova l’installazione.',
    'Could not verify the {language} support download. Retry setup.':
      'Impossibile verificare il modello linguistico scaricato ({language}). Riprova l’installazione.',
    'Installation verification failed. Retry setup to repair it.':
      'La verifica dell’installazione non è riuscita. Riprova l’installazione per ripararla.',
    'Language support verification failed. Retry setup to repair it.':
      'La verifica delle lingue non è riuscita. Riprova l’installazione per ripararla.',
    'Setup cancelled. You can resume it at any time.': 'Installazione annullata. Puoi riprenderla in qualsiasi momento.',
    'The setup tool ended with status {status}.': 'Lo strumento di installazione è terminato con lo stato {status}.',
    'Invalid setup executable size.': 'Il programma di installazione ha una dimensione non valida.',
    'The setup archive could not be read.': 'Impossibile leggere l’archivio di installazione.',
    'The setup archive does not contain the expected executable.':
      'L’archivio di installazione non contiene il programma previsto.',
    'The setup archive is not gzip-compressed.': 'L’archivio di installazione non è compresso con gzip.',
    'Installing private Python runtime': 'Installazione dell’ambiente Python privato',
    'Installing the document engine': 'Installazione del motore dei documenti',
    'Downloading {language} language support': 'Download del modello linguistico ({language})',
    'Checking the installation': 'Verifica dell’installazione',

    'Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.': 'Scegli un documento DOCX, PDF, Markdown, TXT, SRT o VTT.',
    'Choose an existing document file. Linked files are not supported.':
      'Scegli un file di documento esistente. I file collegati non sono supportati.',
    'Could not process this document. Check its format and folder permissions.':
      'Impossibile elaborare questo documento. Controlla il formato e i permessi della cartella.',
    'There is not enough free space in the temporary folder {folder} to redact the document. Free some space there and try again.':
      'Non c’è abbastanza spazio libero nella cartella temporanea {folder} per anonimizzare il documento. Libera spazio in quella cartella e riprova.',
    'The document engine could not start. Run setup to repair it.':
      'Il motore dei documenti non si è avviato. Esegui l’installazione per ripararlo.',
    'The findings of this redaction could not be read. Redact the document again.':
      'Impossibile leggere i risultati di questa anonimizzazione. Anonimizza di nuovo il documento.',
    'This document is too large to redact. Split it into smaller documents and try again.':
      'Questo documento è troppo grande da anonimizzare. Dividilo in documenti più piccoli e riprova.',
    'Unsupported phone region; use an ISO country code such as AT or US.':
      'Regione telefonica non supportata; usa un codice paese ISO come AT o US.',
    'Unsupported file format.': 'Formato di file non supportato.',
    'Any text in DOCX images and embedded objects is kept unchanged in the copy: check it in your word processor before sharing.':
      'Il testo nelle immagini e negli oggetti incorporati DOCX resta invariato nella copia: controllalo nel tuo programma di videoscrittura prima di condividere.',
    'DOCX imported alternative-format content is kept unchanged in the copy: check it in your word processor before sharing.':
      'Il contenuto importato in un altro formato nel DOCX resta invariato nella copia: controllalo nel tuo programma di videoscrittura prima di condividere.',
    'The address of each DOCX web link, linked file or template is kept unchanged in the copy: check it in your word processor before sharing.':
      'L’indirizzo di ogni collegamento web, file collegato o modello DOCX resta invariato nella copia: controllalo nel tuo programma di videoscrittura prima di condividere.',
    'The code behind each DOCX field (its displayed text is scanned) is kept unchanged in the copy: check it in your word processor before sharing.':
      'Il codice di ogni campo DOCX (il testo visualizzato viene analizzato) resta invariato nella copia: controllalo nel tuo programma di videoscrittura prima di condividere.',
    'The content of DOCX custom document properties is kept unchanged in the copy: check it in your word processor before sharing.':
      'Il contenuto delle proprietà personalizzate del documento DOCX resta invariato nella copia: controllalo nel tuo programma di videoscrittura prima di condividere.',
    'Read as Western European (ISO-8859-1) text.': 'Letto come testo dell’Europa occidentale (ISO-8859-1).',
    'Read as Western European (Windows-1252) text.': 'Letto come testo dell’Europa occidentale (Windows-1252).',
    'Invalid subtitle cue: expected an identifier and timestamp line.':
      'Sottotitolo non valido: erano attesi un identificativo e una riga con i tempi.',
    'VTT input must start with WEBVTT.': 'Un file VTT deve iniziare con WEBVTT.',
    'VTT style and region blocks are kept unchanged in the copy: check them in a text editor before sharing.':
      'I blocchi di stile e di regione VTT restano invariati nella copia: controllali in un editor di testo prima di condividere.',
    'This Word document is damaged or is not a Word document.':
      'Questo documento Word è danneggiato o non è un documento Word.',
    'This document is empty.': 'Questo documento è vuoto.',
    "This document's text encoding is not supported. Save it as UTF-8 and try again.":
      'La codifica del testo di questo documento non è supportata. Salvalo come UTF-8 e riprova.',
    'Output points to an original or a symlink; refusing to replace it.':
      'La destinazione è un originale o un collegamento simbolico; non viene sostituita.',
    'The document changed since it was redacted. Redact it again.':
      'Il documento è cambiato dopo l’anonimizzazione. Anonimizzalo di nuovo.',
    'A word or phrase to redact can have at most {count} characters.':
      'Una parola o frase da anonimizzare può avere al massimo {count} caratteri.',
    'Choose the kind of each word or phrase to redact: PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP or ORG.':
      'Scegli il tipo di ogni parola o frase da anonimizzare: PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP o ORG.',
    'Type the word or phrase to redact: it cannot be empty.':
      'Scrivi la parola o la frase da anonimizzare: non può essere vuota.',
    'This PDF is damaged or is not a PDF document.':
      'Questo PDF è danneggiato o non è un documento PDF.',
    'This PDF needs a password to open. Remove the password in the program that made it and try again.':
      'Questo PDF richiede una password per aprirsi. Togli la password nel programma che lo ha creato e riprova.',
    'This PDF has no pages.':
      'Questo PDF non ha pagine.',
    'The files attached to this PDF are removed from the copy.':
      'I file allegati a questo PDF vengono tolti dalla copia.',
    'The scripts and launch actions of this PDF are removed from the copy.':
      'Gli script e le azioni di avvio di questo PDF vengono tolti dalla copia.',
    'The page thumbnails of this PDF are removed from the copy.':
      'Le miniature delle pagine di questo PDF vengono tolte dalla copia.',
    'The earlier revisions saved in this PDF are removed from the copy.':
      'Le revisioni precedenti salvate in questo PDF vengono tolte dalla copia.',
    'Any text in the images of this PDF is kept unchanged in the copy: check it before sharing.':
      'Il testo nelle immagini di questo PDF resta invariato nella copia: controllalo prima di condividere.',
    'Some text of this PDF is in a font without a text mapping: it cannot be read and is kept unchanged in the copy: check it before sharing.':
      'Parte del testo di questo PDF usa un carattere senza corrispondenza testuale: non si può leggere e resta invariata nella copia: controllala prima di condividere.',
    'The address of each web link or linked file of this PDF is kept unchanged in the copy: check it before sharing.':
      'L’indirizzo di ogni collegamento web o file collegato di questo PDF resta invariato nella copia: controllalo prima di condividere.',
    'Page {page} is an image: any text in it is kept unchanged in the copy: check it before sharing.':
      'La pagina {page} è un’immagine: il testo che contiene resta invariato nella copia: controllalo prima di condividere.',
    'Pages {pages} are images: any text in them is kept unchanged in the copy: check them before sharing.':
      'Le pagine {pages} sono immagini: il testo che contengono resta invariato nella copia: controllale prima di condividere.',
    'The DOCX thumbnail, a small picture of the first page that file managers show, is left out of the copy: your word processor makes a new one when it saves the document.':
      'La miniatura del DOCX, una piccola immagine della prima pagina mostrata dai gestori di file, non è inclusa nella copia: il tuo programma di videoscrittura ne crea una nuova quando salva il documento.',
    'Repair cancelled. The installation is as it was.':
      'Riparazione annullata. L’installazione è rimasta com’era.',
    'The repair did not finish, and the installation is as it was. {reason}':
      'La riparazione non è terminata e l’installazione è rimasta com’era. {reason}',
    'Deza will download about 350 MB, everything it needs to redact documents on your device.':
      'Deza scaricherà circa 350 MB, tutto ciò che serve per anonimizzare i documenti sul tuo dispositivo.',
    'Language pipelines':
      'Modelli linguistici',
    '{language}: {package} {version}, {licence}':
      '{language}: {package} {version}, {licence}',
    'licence not stated by its package':
      'licenza non indicata dal pacchetto',
    'None is installed yet.':
      'Nessuno è ancora installato.',
    'Their licences differ: check that yours allows your use, commercial use in particular.':
      'Le loro licenze sono diverse: verifica che la tua consenta il tuo uso, in particolare quello commerciale.',
    'The redacted copy has not been saved. Starting over discards it.':
      'La copia anonimizzata non è stata salvata. Ricominciando viene eliminata.',
    'Values found':
      'Valori trovati',
    '“{text}” is in “Redact another word or phrase”: choose its kind, then Add.':
      '«{text}» è in «Anonimizza un’altra parola o frase»: scegli il tipo, poi «Aggiungi».',
    'Names, places and other details are found best in the language a document is written in.':
      'Nomi, luoghi e altri dati si trovano meglio nella lingua in cui è scritto ciascun documento.',
    'Of the documents looked at, {counts}. Redact them all as {language}?':
      'Dei documenti esaminati, {counts}. Anonimizzarli tutti in {language}?',
    'The redacted copy of {name} has not been saved. Removing it from the set discards it.':
      'La copia anonimizzata di {name} non è stata salvata. Togliendolo dal gruppo viene eliminata.',
    'Remove':
      'Togli',
    '{name} from the set':
      '{name} dal gruppo',
    'Hidden files are left out.': 'I file nascosti vengono esclusi.',
    'Hidden folders are not opened.': 'Le cartelle nascoste non vengono aperte.',
  },
  plurals: {
    '{count} personal details redacted': {
      one: '{count} dato personale anonimizzato',
      many: '{count} di dati personali anonimizzati',
      other: '{count} dati personali anonimizzati',
    },
    '{count} documents': { one: '{count} documento', many: '{count} di documenti', other: '{count} documenti' },
    'Redact {count} documents': {
      one: 'Anonimizza {count} documento',
      many: 'Anonimizza {count} di documenti',
      other: 'Anonimizza {count} documenti',
    },
    '{count} occurrences': { one: '{count} occorrenza', many: '{count} di occorrenze', other: '{count} occorrenze' },
    'Show all {count} occurrences': {
      one: 'Mostra {count} occorrenza',
      many: 'Mostra tutte le {count} di occorrenze',
      other: 'Mostra tutte le {count} occorrenze',
    },
    '{count} files skipped': { one: '{count} file saltato', many: '{count} di file saltati', other: '{count} file saltati' },
    '{count} of {total} redacted': {
      one: '{count} di {total} anonimizzato',
      many: '{count} di {total} anonimizzati',
      other: '{count} di {total} anonimizzati',
    },
    '{count} failed': { one: '{count} non riuscito', many: '{count} non riusciti', other: '{count} non riusciti' },
    '{count} saved': { one: '{count} salvato', many: '{count} salvati', other: '{count} salvati' },
    '{count} values kept as written': {
      one: '{count} valore lasciato com’è',
      many: '{count} di valori lasciati come sono',
      other: '{count} valori lasciati come sono',
    },
    '{count} values kept as written, {added} added': {
      one: '{count} valore lasciato com’è, aggiunte: {added}',
      many: '{count} di valori lasciati come sono, aggiunte: {added}',
      other: '{count} valori lasciati come sono, aggiunte: {added}',
    },
    '{count} values added': {
      one: '{count} valore aggiunto',
      many: '{count} di valori aggiunti',
      other: '{count} valori aggiunti',
    },
    '{count} refused': { one: '{count} rifiutato', many: '{count} rifiutati', other: '{count} rifiutati' },
    '{count} look {language}': { one: '{count} sembra scritto in {language}', many: '{count} sembrano scritti in {language}', other: '{count} sembrano scritti in {language}' },
  },
  languages: {
    en: { label: 'Inglese', inSentence: 'inglese' },
    de: { label: 'Tedesco', inSentence: 'tedesco' },
    es: { label: 'Spagnolo', inSentence: 'spagnolo' },
    fr: { label: 'Francese', inSentence: 'francese' },
    it: { label: 'Italiano', inSentence: 'italiano' },
  },
  kinds: {
    PERSON: { label: 'Persona', heading: 'Persone', keepAll: 'Mantieni tutte le persone', keepAllShown: 'Mantieni tutte le persone mostrate' },
    LOCATION: { label: 'Luogo', heading: 'Luoghi', keepAll: 'Mantieni tutti i luoghi', keepAllShown: 'Mantieni tutti i luoghi mostrati' },
    ORG: { label: 'Organizzazione', heading: 'Organizzazioni', keepAll: 'Mantieni tutte le organizzazioni', keepAllShown: 'Mantieni tutte le organizzazioni mostrate' },
    DATE: { label: 'Data', heading: 'Date', keepAll: 'Mantieni tutte le date', keepAllShown: 'Mantieni tutte le date mostrate' },
    EMAIL: { label: 'Indirizzo email', heading: 'Indirizzi email', keepAll: 'Mantieni tutti gli indirizzi email', keepAllShown: 'Mantieni tutti gli indirizzi email mostrati' },
    PHONE: {
      label: 'Numero di telefono',
      heading: 'Numeri di telefono',
      keepAll: 'Mantieni tutti i numeri di telefono',
      keepAllShown: 'Mantieni tutti i numeri di telefono mostrati',
    },
    GPS: { label: 'Coordinate GPS', heading: 'Coordinate GPS', keepAll: 'Mantieni tutte le coordinate GPS', keepAllShown: 'Mantieni tutte le coordinate GPS mostrate' },
    IBAN: { label: 'IBAN', heading: 'IBAN', keepAll: 'Mantieni tutti gli IBAN', keepAllShown: 'Mantieni tutti gli IBAN mostrati' },
    CARD: { label: 'Numero di carta', heading: 'Numeri di carta', keepAll: 'Mantieni tutti i numeri di carta', keepAllShown: 'Mantieni tutti i numeri di carta mostrati' },
    ID: { label: 'Numero identificativo', heading: 'Numeri identificativi', keepAll: 'Mantieni tutti i numeri identificativi', keepAllShown: 'Mantieni tutti i numeri di identità mostrati' },
    PLATE: { label: 'Targa', heading: 'Targhe', keepAll: 'Mantieni tutte le targhe', keepAllShown: 'Mantieni tutte le targhe mostrate' },
    IP: { label: 'Indirizzo IP', heading: 'Indirizzi IP', keepAll: 'Mantieni tutti gli indirizzi IP', keepAllShown: 'Mantieni tutti gli indirizzi IP mostrati' },
  },
};
