import type { Catalogue } from './catalogue';

export const fr: Catalogue = {
  texts: {
    'Your documents stay on your device.': 'Vos documents restent sur votre appareil.',
    'Repair setup': 'Réparer l’installation',
    About: 'À propos',
    'Repair the installation?': 'Réparer l’installation ?',
    "This downloads the engine's packages and the five language pipelines again, about 300 MB, and needs an internet connection.":
      'Les paquets du moteur de documents et les cinq modèles de langue seront de nouveau téléchargés, environ 300 Mo. Une connexion à Internet est nécessaire.',
    Repair: 'Réparer',
    'Repair Deza Redact': 'Réparer Deza Redact',
    'Set up Deza Redact': 'Installer Deza Redact',
    Cancel: 'Annuler',
    Close: 'Fermer',
    'Setting up…': 'Installation…',
    'Retry setup': 'Relancer l’installation',
    'Repair the installation': 'Réparer l’installation',
    'Resume setup': 'Reprendre l’installation',
    'Download and set up': 'Télécharger et installer',
    'Checking language support…': 'Vérification des langues…',
    'The installation is damaged': 'L’installation est endommagée',
    'Repairing downloads what is missing again and needs an internet connection. Your documents are not affected.':
      'La réparation télécharge de nouveau ce qui manque et demande une connexion à Internet. Vos documents ne sont pas touchés.',
    'Includes English, German, Spanish, French, and Italian. The first setup needs an internet connection and may take several minutes. After that, redaction works offline.':
      'Comprend l’anglais, l’allemand, l’espagnol, le français et l’italien. La première installation demande une connexion à Internet et peut prendre quelques minutes. Ensuite, l’anonymisation fonctionne hors ligne.',
    'Setup progress': 'Progression de l’installation',
    'Cancel setup': 'Annuler l’installation',
    '{done} of {total} MB': '{done} sur {total} Mo',
    '{done} MB': '{done} Mo',
    'Preparing setup': 'Préparation de l’installation',
    'Open the desktop app to set up local redaction.':
      'Ouvrez l’application de bureau pour installer l’anonymisation locale.',
    'Could not cancel setup. Close the app to stop it.':
      'Impossible d’annuler l’installation. Fermez l’application pour l’arrêter.',
    'About Deza Redact': 'À propos de Deza Redact',
    'Version {version}': 'Version {version}',
    'Version unknown': 'Version inconnue',
    Language: 'Langue',
    'The desktop’s ({language})': 'Celle du bureau ({language})',
    'The desktop’s': 'Celle du bureau',
    'Data folder': 'Dossier de données',
    'Not available': 'Non disponible',
    'Holds the private Python runtime and the language pipelines that setup installed.':
      'Contient l’environnement Python privé et les modèles de langue installés lors de l’installation.',
    Licences: 'Licences',
    'Deza Redact: all rights reserved by its developers.': 'Deza Redact : tous droits réservés par ses développeurs.',
    'React, Mantine, Tabler Icons, JSON for Modern C++ and the smaller libraries built in: MIT licence.':
      'React, Mantine, Tabler Icons, JSON for Modern C++ et les petites bibliothèques intégrées : licence MIT.',
    'The IBM Plex Sans font: SIL Open Font License 1.1.': 'La police IBM Plex Sans : SIL Open Font License 1.1.',
    'The Python runtime, the engine’s packages and the language pipelines are downloaded by setup, each under its own licence.':
      'L’environnement Python, les paquets du moteur et les modèles de langue sont téléchargés lors de l’installation, chacun sous sa propre licence.',
    'The full texts are in {path}.': 'Les textes complets se trouvent dans {path}.',
    'The licence file was not found.': 'Le fichier des licences est introuvable.',
    'User guide': 'Guide d’utilisation',
    'Open the desktop app to see its version and data folder.':
      'Ouvrez l’application de bureau pour voir sa version et son dossier de données.',
    'Open the desktop app to change its language.': 'Ouvrez l’application de bureau pour changer sa langue.',

    Document: 'Document',
    'Drop your document here': 'Déposez votre document ici',
    'Ready to redact': 'Prêt à anonymiser',
    'DOCX, PDF, Markdown, TXT, SRT, or VTT': 'DOCX, PDF, Markdown, TXT, SRT ou VTT',
    'Several files or a folder': 'Plusieurs fichiers ou un dossier',
    'Choose another file': 'Choisir un autre fichier',
    'Select file': 'Choisir un fichier',
    'Choose a folder': 'Choisir un dossier',
    'Document language': 'Langue du document',
    'Choose the language used in your document.': 'Choisissez la langue de votre document.',
    'Redacting document…': 'Anonymisation du document…',
    'Redact document': 'Anonymiser le document',
    'Redaction progress': 'Progression de l’anonymisation',
    'Processing locally: {percent} done.': 'Traitement local : {percent} effectués.',
    'Processing locally. This may take a moment.': 'Traitement local. Cela peut prendre un moment.',
    'Redact your document, then choose where to save the copy.':
      'Anonymisez votre document, puis choisissez où enregistrer la copie.',
    'Cancel redaction': 'Annuler l’anonymisation',
    'This document looks {detected}. Redact it as {chosen} anyway?':
      'Ce document semble rédigé en {detected}. L’anonymiser quand même en {chosen} ?',
    'Names, places and other details are found best in the language the document is written in.':
      'Les noms, les lieux et les autres données sont mieux repérés dans la langue du document.',
    'Redact as {language}': 'Anonymiser en {language}',
    'Discard the redacted copy?': 'Supprimer la copie anonymisée ?',
    'The redacted copy has not been saved. Starting over with {name} discards it.':
      'La copie anonymisée n’a pas été enregistrée. Recommencer avec {name} la supprime.',
    Discard: 'Supprimer',
    'Choose one document at a time.': 'Choisissez un seul document à la fois.',
    'None of these is a DOCX, PDF, Markdown, TXT, SRT, or VTT document.':
      'Aucun de ces fichiers n’est un document DOCX, PDF, Markdown, TXT, SRT ou VTT.',
    'Open the desktop app to choose a document.': 'Ouvrez l’application de bureau pour choisir un document.',
    'Could not open the folder. The saved document path is shown above.':
      'Impossible d’ouvrir le dossier. Le chemin du document enregistré est indiqué plus haut.',
    'Could not discard the temporary copy. Try again.': 'Impossible de supprimer la copie temporaire. Réessayez.',
    'Drag and drop is unavailable. Use Select file.':
      'Le glisser-déposer n’est pas disponible. Utilisez « Choisir un fichier ».',

    'Redact another document': 'Anonymiser un autre document',
    'Your review: {changes}.': 'Votre vérification : {changes}.',
    'Your original is unchanged.': 'Votre original n’est pas modifié.',
    'Saved to {name}': 'Enregistré sous {name}',
    'Some content needs review': 'Certains contenus sont à vérifier',
    'Review the redacted copy before sharing it.': 'Vérifiez la copie anonymisée avant de la partager.',
    'Go to document folder': 'Ouvrir le dossier du document',
    'Save redacted file': 'Enregistrer le fichier anonymisé',
    'Review the replacements': 'Vérifier les remplacements',
    'Updating the copy…': 'Mise à jour de la copie…',
    'Preparing the review…': 'Préparation de la vérification…',
    'Try again': 'Réessayer',
    'Redact another word or phrase': 'Anonymiser un autre mot ou une autre expression',
    Kind: 'Type',
    Add: 'Ajouter',
    Search: 'Rechercher',
    Show: 'Afficher',
    'All kinds': 'Tous les types',
    'No value matches.': 'Aucune valeur ne correspond.',
    'Kept as written': 'Laissé tel quel',
    'added by you': 'ajouté par vous',
    'Stop redacting {value}': 'Ne plus anonymiser {value}',
    'Stop redacting': 'Ne plus anonymiser',
    Keep: 'Garder',
    'Keep {value}': 'Garder {value}',
    'Always and never redact': 'Toujours et jamais anonymiser',
    'Lists that apply to every document': 'Listes valables pour chaque document',
    'Always redact': 'Toujours anonymiser',
    'Never redact': 'Ne jamais anonymiser',
    'One word or phrase a line, redacted in every document; add =LOCATION, =ORG or another kind after it (a person when left out).': 'Un mot ou une expression par ligne, anonymisé dans chaque document ; ajoutez =LOCATION, =ORG ou un autre type après (une personne sinon).',
    'One value a line, left as written in every document.': 'Une valeur par ligne, laissée telle quelle dans chaque document.',
    'Save always redact': 'Enregistrer « Toujours anonymiser »',
    'Save never redact': 'Enregistrer « Ne jamais anonymiser »',
    'Import…': 'Importer…',
    'Export always redact': 'Exporter « Toujours anonymiser »',
    'Export never redact': 'Exporter « Ne jamais anonymiser »',
    "A document's own review still decides for it. The lists are kept in the data folder, readable by you alone.": 'La vérification propre à un document décide toujours pour lui. Les listes sont conservées dans le dossier de données, lisibles par vous seul.',
    'Open the desktop app to edit the lists.': 'Ouvrez l’application de bureau pour modifier les listes.',
    'from your lists': 'de vos listes',
    'Always redact this': 'Toujours anonymiser',
    'Never redact this': 'Ne jamais anonymiser',
    'Always redact {value}': 'Toujours anonymiser {value}',
    'Never redact {value}': 'Ne jamais anonymiser {value}',
    'The list of values is too large.': 'La liste de valeurs est trop grande.',
    'Line {line}: a value to redact ends with =KIND, with KIND one of PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP or ORG.': 'Ligne {line} : une valeur à anonymiser se termine par =TYPE, TYPE étant PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP ou ORG.',
    'Line {line}: a value has 1 to 200 characters.': 'Ligne {line} : une valeur compte de 1 à 200 caractères.',
    'Could not read the list of values always to redact.': 'Impossible de lire la liste des valeurs à toujours anonymiser.',
    'Could not save the list of values always to redact.': 'Impossible d’enregistrer la liste des valeurs à toujours anonymiser.',
    'The list of values always to redact needs mending.': 'La liste des valeurs à toujours anonymiser doit être corrigée.',
    'Could not read the list of values never to redact.': 'Impossible de lire la liste des valeurs à ne jamais anonymiser.',
    'Could not save the list of values never to redact.': 'Impossible d’enregistrer la liste des valeurs à ne jamais anonymiser.',
    'The list of values never to redact needs mending.': 'La liste des valeurs à ne jamais anonymiser doit être corrigée.',
    'Choose the list of values always or never to redact.': 'Choisissez la liste des valeurs à toujours ou à ne jamais anonymiser.',
    'Show fewer': 'Afficher moins',
    'Redacted copy': 'Copie anonymisée',
    'Select a word or phrase here to redact it too.':
      'Sélectionnez ici un mot ou une expression pour l’anonymiser aussi.',
    'Show more': 'Afficher plus',
    '{kind} kept as written': '{kind}, laissé tel quel',
    'Type the word or phrase to redact.': 'Saisissez le mot ou l’expression à anonymiser.',
    'A word or phrase to redact can be at most {count} characters long.':
      'Un mot ou une expression à anonymiser ne peut pas dépasser {count} caractères.',
    '“{value}” is already added.': '« {value} » est déjà ajouté.',
    'Open the desktop app to review the redaction.':
      'Ouvrez l’application de bureau pour vérifier l’anonymisation.',

    'One language for every document of the set.': 'Une seule langue pour tous les documents du lot.',
    'Use the same placeholders in every document': 'Utiliser les mêmes marqueurs dans tous les documents',
    'The same person then has the same placeholder, such as [PERSON_3], in every file.':
      'Une même personne porte alors le même marqueur, par exemple [PERSON_3], dans chaque fichier.',
    'Redacting documents…': 'Anonymisation des documents…',
    'Save all': 'Tout enregistrer',
    'Redact other documents': 'Anonymiser d’autres documents',
    Documents: 'Documents',
    Review: 'Vérifier',
    Waiting: 'En attente',
    'Redacting… {percent}': 'Anonymisation… {percent}',
    'Redacting…': 'Anonymisation…',
    'Redacting {name}': 'Anonymisation de {name}',
    'Skipped files': 'Fichiers ignorés',
    'Back to all documents': 'Retour à tous les documents',
    'Discard the redacted copies?': 'Supprimer les copies anonymisées ?',
    'Some redacted copies have not been saved. Starting over discards them.':
      'Certaines copies anonymisées n’ont pas été enregistrées. Recommencer les supprime.',
    'Some redacted copies have not been saved. Starting over with {name} discards them.':
      'Certaines copies anonymisées n’ont pas été enregistrées. Recommencer avec {name} les supprime.',
    'Open the desktop app to redact documents.': 'Ouvrez l’application de bureau pour anonymiser des documents.',
    'Could not discard the temporary copies. Try again.': 'Impossible de supprimer les copies temporaires. Réessayez.',
    'Could not open the folder. The saved documents are listed above.':
      'Impossible d’ouvrir le dossier. Les documents enregistrés sont listés plus haut.',

    'Could not find your application data folder.': 'Le dossier de données de l’application est introuvable.',
    'Redact a document first.': 'Anonymisez d’abord un document.',
    'Could not find the saved document.': 'Le document enregistré est introuvable.',
    'Could not find the saved document. It may have been moved or deleted.':
      'Le document enregistré est introuvable. Il a peut-être été déplacé ou supprimé.',
    'Could not open the document folder. The saved path is shown in the app.':
      'Impossible d’ouvrir le dossier du document. Le chemin enregistré est indiqué dans l’application.',
    "default directory '{folder}' does not exist": 'Le dossier « {folder} » n’existe pas.',
    'Could not open the user guide. It is at {path}.':
      'Impossible d’ouvrir le guide d’utilisation. Il se trouve dans {path}.',
    'The user guide is not installed. The package puts it in /usr/share/doc/deza-redact.':
      'Le guide d’utilisation n’est pas installé. Le paquet le place dans /usr/share/doc/deza-redact.',
    'Choose one of the languages offered.': 'Choisissez l’une des langues proposées.',
    'Could not keep the language setting. Check the permissions of the data folder.':
      'Impossible de garder le choix de la langue. Vérifiez les droits du dossier de données.',
    'The documents could not be read.': 'Impossible de lire les documents.',
    'Argument {number} of {method} must be a {kind}': 'L’argument {number} de {method} doit être de type {kind}',
    '{method} is not a method of the application.': '{method} n’est pas une méthode de l’application.',
    'The call could not be read.': 'Impossible de lire l’appel.',
    "Only the window's page may call the App.": 'Seule la page de la fenêtre peut appeler l’application.',
    "the instance listening at {socket} is not this user's":
      'L’instance qui écoute sur {socket} n’appartient pas à cet utilisateur.',
    'Linked files are not supported.': 'Les fichiers liés ne sont pas pris en charge.',
    'Linked folders are not opened.': 'Les dossiers liés ne sont pas ouverts.',
    'Not a DOCX, PDF, Markdown, TXT, SRT, or VTT document.': 'Ce n’est pas un document DOCX, PDF, Markdown, TXT, SRT ou VTT.',
    'Only the first {count} documents of a set are taken.': 'Seuls les {count} premiers documents d’un lot sont pris.',
    'Part of this folder could not be read.': 'Une partie de ce dossier n’a pas pu être lue.',
    'This file could not be found.': 'Ce fichier est introuvable.',
    'This folder could not be read.': 'Impossible de lire ce dossier.',
    'This folder holds too many files; only part of it was looked at.':
      'Ce dossier contient trop de fichiers ; seule une partie a été examinée.',
    'Language support for {languages} is missing.': 'Langues dont la prise en charge manque : {languages}.',
    "The document engine's packages are damaged.": 'Les paquets du moteur de documents sont endommagés.',
    'The installation check did not finish in time.': 'La vérification de l’installation n’a pas abouti à temps.',
    'The installation check gave an answer it could not read.':
      'La vérification de l’installation a donné une réponse illisible.',
    'The installation check was stopped.': 'La vérification de l’installation a été arrêtée.',
    'The private Python runtime could not be started.': 'Impossible de démarrer l’environnement Python privé.',
    'The private Python runtime is missing.': 'L’environnement Python privé est absent.',
    'A file already exists at this location. Choose a different name or folder.':
      'Un fichier existe déjà à cet emplacement. Choisissez un autre nom ou un autre dossier.',
    'Could not save the redacted file. Check folder permissions and available disk space, then retry.':
      'Impossible d’enregistrer le fichier anonymisé. Vérifiez les droits du dossier et l’espace disque disponible, puis réessayez.',
    'Please wait for the current task to finish.': 'Veuillez attendre la fin de la tâche en cours.',
    'Redaction needs the one-time setup. Run the setup, then redact the document again.':
      'L’anonymisation demande une installation unique. Lancez l’installation, puis anonymisez de nouveau le document.',
    'Could not process the document. Check setup and file permissions.':
      'Impossible de traiter le document. Vérifiez l’installation et les droits du fichier.',
    'Redaction cancelled. You can start it again at any time.':
      'Anonymisation annulée. Vous pouvez la relancer à tout moment.',
    'The document engine returned an invalid response.': 'Le moteur de documents a renvoyé une réponse non valable.',
    'Choose a file to redact.': 'Choisissez un fichier à anonymiser.',
    'Choose a supported document language.': 'Choisissez une langue de document prise en charge.',
    'Could not create a temporary document in the temporary folder {folder}. Check the space available there.':
      'Impossible de créer un document temporaire dans le dossier temporaire {folder}. Vérifiez l’espace disponible à cet endroit.',
    'Could not prepare the document engine.': 'Impossible de préparer le moteur de documents.',
    'No redacted document was produced.': 'Aucun document anonymisé n’a été produit.',
    "The review's decisions could not be read.": 'Impossible de lire les décisions de la vérification.',
    'Could not save the findings. Check folder permissions and available disk space, then retry.':
      'Impossible d’enregistrer les éléments trouvés. Vérifiez les droits du dossier et l’espace disque disponible, puis réessayez.',
    'Choose where to save the redacted document.': 'Choisissez où enregistrer le document anonymisé.',
    'Could not access the save location. Choose another folder.':
      'Impossible d’accéder à l’emplacement d’enregistrement. Choisissez un autre dossier.',
    'Save the redacted document with the same file extension as the original.':
      'Enregistrez le document anonymisé avec la même extension que l’original.',
    'Download verification failed. Retry setup.': 'La vérification du téléchargement a échoué. Relancez l’installation.',
    'This platform is not supported yet.': 'Ce système n’est pas encore pris en charge.',
    'Setup tool download exceeds the size limit.': 'Le téléchargement de l’outil d’installation dépasse la taille permise.',
    'Check your internet connection and retry setup.': 'Vérifiez votre connexion à Internet et relancez l’installation.',
    'Download server returned status {status}. Retry setup.':
      'Le serveur de téléchargement a répondu avec le statut {status}. Relancez l’installation.',
    'Could not create the app data folder.': 'Impossible de créer le dossier de données de l’application.',
    'Could not download setup tools: {reason}': 'Impossible de télécharger les outils d’installation : {reason}',
    'Could not download {language} support. Check your internet connection and retry setup.':
      'Impossible de télécharger le modèle de langue ({language}). Vérifiez votre connexion à Internet et relancez l’installation.',
    'Could not install Python. Check your internet connection and retry setup.':
      'Impossible d’installer Python. Vérifiez votre connexion à Internet et relancez l’installation.',
    'Could not install the document engine files.': 'Impossible d’installer les fichiers du moteur de documents.',
    'Could not install the document engine. Check your internet connection and retry setup.':
      'Impossible d’installer le moteur de documents. Vérifiez votre connexion à Internet et relancez l’installation.',
    'Could not verify the {language} support download. Retry setup.':
      'Impossible de vérifier le modèle de langue téléchargé ({language}). Relancez l’installation.',
    'Installation verification failed. Retry setup to repair it.':
      'La vérification de l’installation a échoué. Relancez l’installation pour la réparer.',
    'Language support verification failed. Retry setup to repair it.':
      'La vérification des langues a échoué. Relancez l’installation pour la réparer.',
    'Setup cancelled. You can resume it at any time.': 'Installation annulée. Vous pouvez la reprendre à tout moment.',
    'The setup tool ended with status {status}.': 'L’outil d’installation s’est terminé avec le statut {status}.',
    'Invalid setup executable size.': 'Le programme d’installation n’a pas une taille valable.',
    'The setup archive could not be read.': 'Impossible de lire l’archive d’installation.',
    'The setup archive does not contain the expected executable.':
      'L’archive d’installation ne contient pas le programme attendu.',
    'The setup archive is not gzip-compressed.': 'L’archive d’installation n’est pas compressée avec gzip.',
    'Installing private Python runtime': 'Installation de l’environnement Python privé',
    'Installing the document engine': 'Installation du moteur de documents',
    'Downloading {language} language support': 'Téléchargement du modèle de langue ({language})',
    'Checking the installation': 'Vérification de l’installation',

    'Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.': 'Choisissez un document DOCX, PDF, Markdown, TXT, SRT ou VTT.',
    'Choose an existing document file. Linked files are not supported.':
      'Choisissez un fichier de document existant. Les fichiers liés ne sont pas pris en charge.',
    'Could not process this document. Check its format and folder permissions.':
      'Impossible de traiter ce document. Vérifiez son format et les droits du dossier.',
    'There is not enough free space in the temporary folder {folder} to redact the document. Free some space there and try again.':
      'Il n’y a pas assez d’espace libre dans le dossier temporaire {folder} pour anonymiser le document. Libérez de l’espace à cet endroit et réessayez.',
    'The document engine could not start. Run setup to repair it.':
      'Le moteur de documents n’a pas pu démarrer. Lancez l’installation pour le réparer.',
    'The findings of this redaction could not be read. Redact the document again.':
      'Impossible de lire les éléments trouvés par cette anonymisation. Anonymisez de nouveau le document.',
    'This document is too large to redact. Split it into smaller documents and try again.':
      'Ce document est trop volumineux pour être anonymisé. Découpez-le en documents plus petits et réessayez.',
    'Unsupported phone region; use an ISO country code such as AT or US.':
      'Région téléphonique non prise en charge ; utilisez un code pays ISO comme AT ou US.',
    'Unsupported file format.': 'Format de fichier non pris en charge.',
    'Any text in DOCX images and embedded objects is kept unchanged in the copy: check it in your word processor before sharing.':
      'Le texte des images et des objets incorporés DOCX reste inchangé dans la copie : vérifiez-le dans votre traitement de texte avant de partager.',
    'DOCX imported alternative-format content is kept unchanged in the copy: check it in your word processor before sharing.':
      'Le contenu DOCX importé dans un autre format reste inchangé dans la copie : vérifiez-le dans votre traitement de texte avant de partager.',
    'The address of each DOCX web link, linked file or template is kept unchanged in the copy: check it in your word processor before sharing.':
      'L’adresse de chaque lien web, fichier lié ou modèle DOCX reste inchangée dans la copie : vérifiez-la dans votre traitement de texte avant de partager.',
    'The code behind each DOCX field (its displayed text is scanned) is kept unchanged in the copy: check it in your word processor before sharing.':
      'Le code de chaque champ DOCX (son texte affiché est analysé) reste inchangé dans la copie : vérifiez-le dans votre traitement de texte avant de partager.',
    'The content of DOCX custom document properties is kept unchanged in the copy: check it in your word processor before sharing.':
      'Le contenu des propriétés personnalisées du document DOCX reste inchangé dans la copie : vérifiez-le dans votre traitement de texte avant de partager.',
    'Read as Western European (ISO-8859-1) text.': 'Lu comme un texte d’Europe occidentale (ISO-8859-1).',
    'Read as Western European (Windows-1252) text.': 'Lu comme un texte d’Europe occidentale (Windows-1252).',
    'Invalid subtitle cue: expected an identifier and timestamp line.':
      'Sous-titre non valable : un identifiant et une ligne d’horodatage étaient attendus.',
    'VTT input must start with WEBVTT.': 'Un fichier VTT doit commencer par WEBVTT.',
    'VTT style and region blocks are kept unchanged in the copy: check them in a text editor before sharing.':
      'Les blocs de style et de région VTT restent inchangés dans la copie : vérifiez-les dans un éditeur de texte avant de partager.',
    'This Word document is damaged or is not a Word document.':
      'Ce document Word est endommagé ou n’est pas un document Word.',
    'This document is empty.': 'Ce document est vide.',
    "This document's text encoding is not supported. Save it as UTF-8 and try again.":
      'L’encodage du texte de ce document n’est pas pris en charge. Enregistrez-le en UTF-8 et réessayez.',
    'Output points to an original or a symlink; refusing to replace it.':
      'La destination est un original ou un lien symbolique ; elle n’est pas remplacée.',
    'The document changed since it was redacted. Redact it again.':
      'Le document a changé depuis son anonymisation. Anonymisez-le de nouveau.',
    'A word or phrase to redact can have at most {count} characters.':
      'Un mot ou une expression à anonymiser peut compter au plus {count} caractères.',
    'Choose the kind of each word or phrase to redact: PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP or ORG.':
      'Choisissez le type de chaque mot ou expression à anonymiser : PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP ou ORG.',
    'Type the word or phrase to redact: it cannot be empty.':
      'Saisissez le mot ou l’expression à anonymiser : le champ ne peut pas être vide.',
    'This PDF is damaged or is not a PDF document.':
      'Ce PDF est endommagé ou n’est pas un document PDF.',
    'This PDF needs a password to open. Remove the password in the program that made it and try again.':
      'Ce PDF demande un mot de passe pour s’ouvrir. Retirez le mot de passe dans le programme qui l’a créé, puis réessayez.',
    'This PDF has no pages.':
      'Ce PDF n’a aucune page.',
    'The files attached to this PDF are removed from the copy.':
      'Les fichiers joints à ce PDF sont retirés de la copie.',
    'The scripts and launch actions of this PDF are removed from the copy.':
      'Les scripts et les actions de lancement de ce PDF sont retirés de la copie.',
    'The page thumbnails of this PDF are removed from the copy.':
      'Les miniatures des pages de ce PDF sont retirées de la copie.',
    'The earlier revisions saved in this PDF are removed from the copy.':
      'Les révisions antérieures enregistrées dans ce PDF sont retirées de la copie.',
    'Any text in the images of this PDF is kept unchanged in the copy: check it before sharing.':
      'Le texte des images de ce PDF reste inchangé dans la copie : vérifiez-le avant de partager.',
    'Some text of this PDF is in a font without a text mapping: it cannot be read and is kept unchanged in the copy: check it before sharing.':
      'Une partie du texte de ce PDF utilise une police sans correspondance de texte : elle ne peut pas être lue et reste inchangée dans la copie : vérifiez-la avant de partager.',
    'The address of each web link or linked file of this PDF is kept unchanged in the copy: check it before sharing.':
      'L’adresse de chaque lien web ou fichier lié de ce PDF reste inchangée dans la copie : vérifiez-la avant de partager.',
    'Page {page} is an image: any text in it is kept unchanged in the copy: check it before sharing.':
      'La page {page} est une image : le texte qu’elle contient reste inchangé dans la copie : vérifiez-le avant de partager.',
    'Pages {pages} are images: any text in them is kept unchanged in the copy: check them before sharing.':
      'Les pages {pages} sont des images : le texte qu’elles contiennent reste inchangé dans la copie : vérifiez-les avant de partager.',
    'The DOCX thumbnail, a small picture of the first page that file managers show, is left out of the copy: your word processor makes a new one when it saves the document.':
      'La miniature du DOCX, une petite image de la première page affichée par les gestionnaires de fichiers, n’est pas reprise dans la copie : votre traitement de texte en crée une nouvelle en enregistrant le document.',
    'Repair cancelled. The installation is as it was.':
      'Réparation annulée. L’installation est restée telle quelle.',
    'The repair did not finish, and the installation is as it was. {reason}':
      'La réparation n’a pas abouti et l’installation est restée telle quelle. {reason}',
    'Deza will download about 350 MB, everything it needs to redact documents on your device.':
      'Deza va télécharger environ 350 Mo, tout ce qu’il faut pour anonymiser des documents sur votre appareil.',
    'Language pipelines':
      'Modèles de langue',
    '{language}: {package} {version}, {licence}':
      '{language} : {package} {version}, {licence}',
    'licence not stated by its package':
      'licence non indiquée par le paquet',
    'None is installed yet.':
      'Aucun n’est encore installé.',
    'Their licences differ: check that yours allows your use, commercial use in particular.':
      'Leurs licences diffèrent : vérifiez que la vôtre permet votre usage, en particulier un usage commercial.',
    'The redacted copy has not been saved. Starting over discards it.':
      'La copie anonymisée n’a pas été enregistrée. Recommencer la supprime.',
    'Values found':
      'Valeurs trouvées',
    '“{text}” is in “Redact another word or phrase”: choose its kind, then Add.':
      '« {text} » est dans « Anonymiser un autre mot ou une autre expression » : choisissez son type, puis « Ajouter ».',
    'Names, places and other details are found best in the language a document is written in.':
      'Les noms, les lieux et les autres données sont mieux repérés dans la langue de chaque document.',
    'Of the documents looked at, {counts}. Redact them all as {language}?':
      'Parmi les documents examinés, {counts}. Les anonymiser tous en {language} ?',
    'The redacted copy of {name} has not been saved. Removing it from the set discards it.':
      'La copie anonymisée de {name} n’a pas été enregistrée. Le retirer du lot la supprime.',
    'Remove':
      'Retirer',
    '{name} from the set':
      '{name} du lot',
    'Hidden files are left out.': 'Les fichiers masqués sont ignorés.',
    'Hidden folders are not opened.': 'Les dossiers masqués ne sont pas ouverts.',
  },
  plurals: {
    '{count} personal details redacted': {
      one: '{count} donnée personnelle anonymisée',
      many: '{count} de données personnelles anonymisées',
      other: '{count} données personnelles anonymisées',
    },
    '{count} documents': { one: '{count} document', many: '{count} de documents', other: '{count} documents' },
    'Redact {count} documents': {
      one: 'Anonymiser {count} document',
      many: 'Anonymiser {count} de documents',
      other: 'Anonymiser {count} documents',
    },
    '{count} occurrences': { one: '{count} occurrence', many: '{count} d’occurrences', other: '{count} occurrences' },
    'Show all {count} occurrences': {
      one: 'Afficher {count} occurrence',
      many: 'Afficher les {count} d’occurrences',
      other: 'Afficher les {count} occurrences',
    },
    '{count} files skipped': {
      one: '{count} fichier ignoré',
      many: '{count} de fichiers ignorés',
      other: '{count} fichiers ignorés',
    },
    '{count} of {total} redacted': {
      one: '{count} sur {total} anonymisé',
      many: '{count} sur {total} anonymisés',
      other: '{count} sur {total} anonymisés',
    },
    '{count} failed': { one: '{count} en échec', many: '{count} en échec', other: '{count} en échec' },
    '{count} saved': { one: '{count} enregistré', many: '{count} enregistrés', other: '{count} enregistrés' },
    '{count} values kept as written': {
      one: '{count} valeur laissée telle quelle',
      many: '{count} de valeurs laissées telles quelles',
      other: '{count} valeurs laissées telles quelles',
    },
    '{count} values kept as written, {added} added': {
      one: '{count} valeur laissée telle quelle, ajouts : {added}',
      many: '{count} de valeurs laissées telles quelles, ajouts : {added}',
      other: '{count} valeurs laissées telles quelles, ajouts : {added}',
    },
    '{count} values added': {
      one: '{count} valeur ajoutée',
      many: '{count} de valeurs ajoutées',
      other: '{count} valeurs ajoutées',
    },
    '{count} refused': { one: '{count} refusé', many: '{count} refusés', other: '{count} refusés' },
    '{count} look {language}': { one: '{count} semble rédigé en {language}', many: '{count} semblent rédigés en {language}', other: '{count} semblent rédigés en {language}' },
  },
  languages: {
    en: { label: 'Anglais', inSentence: 'anglais' },
    de: { label: 'Allemand', inSentence: 'allemand' },
    es: { label: 'Espagnol', inSentence: 'espagnol' },
    fr: { label: 'Français', inSentence: 'français' },
    it: { label: 'Italien', inSentence: 'italien' },
  },
  kinds: {
    PERSON: { label: 'Personne', heading: 'Personnes', keepAll: 'Garder toutes les personnes', keepAllShown: 'Garder toutes les personnes affichées' },
    LOCATION: { label: 'Lieu', heading: 'Lieux', keepAll: 'Garder tous les lieux', keepAllShown: 'Garder tous les lieux affichés' },
    ORG: { label: 'Organisation', heading: 'Organisations', keepAll: 'Garder toutes les organisations', keepAllShown: 'Garder toutes les organisations affichées' },
    DATE: { label: 'Date', heading: 'Dates', keepAll: 'Garder toutes les dates', keepAllShown: 'Garder toutes les dates affichées' },
    EMAIL: { label: 'Adresse e-mail', heading: 'Adresses e-mail', keepAll: 'Garder toutes les adresses e-mail', keepAllShown: 'Garder toutes les adresses e-mail affichées' },
    PHONE: {
      label: 'Numéro de téléphone',
      heading: 'Numéros de téléphone',
      keepAll: 'Garder tous les numéros de téléphone',
      keepAllShown: 'Garder tous les numéros de téléphone affichés',
    },
    GPS: { label: 'Coordonnées GPS', heading: 'Coordonnées GPS', keepAll: 'Garder toutes les coordonnées GPS', keepAllShown: 'Garder toutes les coordonnées GPS affichées' },
    IBAN: { label: 'IBAN', heading: 'IBAN', keepAll: 'Garder tous les IBAN', keepAllShown: 'Garder tous les IBAN affichés' },
    CARD: { label: 'Numéro de carte', heading: 'Numéros de carte', keepAll: 'Garder tous les numéros de carte', keepAllShown: 'Garder tous les numéros de carte affichés' },
    ID: { label: 'Numéro d’identification', heading: 'Numéros d’identification', keepAll: 'Garder tous les numéros d’identification', keepAllShown: 'Garder tous les numéros d’identité affichés' },
    PLATE: { label: 'Plaque d’immatriculation', heading: 'Plaques d’immatriculation', keepAll: 'Garder toutes les plaques d’immatriculation', keepAllShown: 'Garder toutes les plaques d’immatriculation affichées' },
    IP: { label: 'Adresse IP', heading: 'Adresses IP', keepAll: 'Garder toutes les adresses IP', keepAllShown: 'Garder toutes les adresses IP affichées' },
  },
};
