import type { Catalogue } from './catalogue';

export const es: Catalogue = {
  texts: {
    'Your documents stay on your device.': 'Sus documentos se quedan en su dispositivo.',
    'Repair setup': 'Reparar la instalación',
    About: 'Acerca de',
    'Repair the installation?': '¿Reparar la instalación?',
    "This downloads the engine's packages and the five language pipelines again, about 300 MB, and needs an internet connection.":
      'Se descargarán de nuevo los paquetes del motor de documentos y los cinco modelos de idioma, unos 300 MB. Hace falta conexión a internet.',
    Repair: 'Reparar',
    'Repair Deza Redact': 'Reparar Deza Redact',
    'Set up Deza Redact': 'Instalar Deza Redact',
    Cancel: 'Cancelar',
    Close: 'Cerrar',
    'Setting up…': 'Instalando…',
    'Retry setup': 'Reintentar la instalación',
    'Repair the installation': 'Reparar la instalación',
    'Resume setup': 'Reanudar la instalación',
    'Download and set up': 'Descargar e instalar',
    'Checking language support…': 'Comprobando los idiomas…',
    'The installation is damaged': 'La instalación está dañada',
    'Repairing downloads what is missing again and needs an internet connection. Your documents are not affected.':
      'Al reparar se descarga de nuevo lo que falta, y hace falta conexión a internet. Sus documentos no se ven afectados.',
    'Includes English, German, Spanish, French, and Italian. The first setup needs an internet connection and may take several minutes. After that, redaction works offline.':
      'Incluye inglés, alemán, español, francés e italiano. La primera instalación necesita conexión a internet y puede tardar unos minutos. Después, la anonimización funciona sin conexión.',
    'Setup progress': 'Progreso de la instalación',
    'Cancel setup': 'Cancelar la instalación',
    '{done} of {total} MB': '{done} de {total} MB',
    '{done} MB': '{done} MB',
    'Preparing setup': 'Preparando la instalación',
    'Open the desktop app to set up local redaction.':
      'Abra la aplicación de escritorio para instalar la anonimización local.',
    'Could not cancel setup. Close the app to stop it.':
      'No se pudo cancelar la instalación. Cierre la aplicación para detenerla.',
    'About Deza Redact': 'Acerca de Deza Redact',
    'Version {version}': 'Versión {version}',
    'Version unknown': 'Versión desconocida',
    Language: 'Idioma',
    'The desktop’s ({language})': 'El del escritorio ({language})',
    'The desktop’s': 'El del escritorio',
    'Data folder': 'Carpeta de datos',
    'Not available': 'No disponible',
    'Holds the private Python runtime and the language pipelines that setup installed.':
      'Contiene el entorno de Python privado y los modelos de idioma que instaló la instalación.',
    Licences: 'Licencias',
    'Deza Redact: all rights reserved by its developers.': 'Deza Redact: todos los derechos reservados por sus desarrolladores.',
    'React, Mantine, Tabler Icons, JSON for Modern C++ and the smaller libraries built in: MIT licence.':
      'React, Mantine, Tabler Icons, JSON for Modern C++ y las bibliotecas menores incluidas: licencia MIT.',
    'The IBM Plex Sans font: SIL Open Font License 1.1.': 'La fuente IBM Plex Sans: SIL Open Font License 1.1.',
    'The Python runtime, the engine’s packages and the language pipelines are downloaded by setup, each under its own licence.':
      'El entorno de Python, los paquetes del motor y los modelos de idioma se descargan durante la instalación, cada uno con su propia licencia.',
    'The full texts are in {path}.': 'Los textos completos están en {path}.',
    'The licence file was not found.': 'No se encontró el archivo de licencias.',
    'User guide': 'Guía del usuario',
    'Open the desktop app to see its version and data folder.':
      'Abra la aplicación de escritorio para ver su versión y su carpeta de datos.',
    'Open the desktop app to change its language.': 'Abra la aplicación de escritorio para cambiar su idioma.',

    Document: 'Documento',
    'Drop your document here': 'Suelte aquí su documento',
    'Ready to redact': 'Listo para anonimizar',
    'DOCX, PDF, Markdown, TXT, SRT, or VTT': 'DOCX, PDF, Markdown, TXT, SRT o VTT',
    'Several files or a folder': 'Varios archivos o una carpeta',
    'Choose another file': 'Elegir otro archivo',
    'Select file': 'Elegir archivo',
    'Choose a folder': 'Elegir una carpeta',
    'Document language': 'Idioma del documento',
    'Choose the language used in your document.': 'Elija el idioma en que está escrito su documento.',
    'Redacting document…': 'Anonimizando el documento…',
    'Redact document': 'Anonimizar documento',
    'Redaction progress': 'Progreso de la anonimización',
    'Processing locally: {percent} done.': 'Procesando en local: {percent} hecho.',
    'Processing locally. This may take a moment.': 'Procesando en local. Puede tardar un momento.',
    'Redact your document, then choose where to save the copy.':
      'Anonimice su documento y luego elija dónde guardar la copia.',
    'Cancel redaction': 'Cancelar la anonimización',
    'This document looks {detected}. Redact it as {chosen} anyway?':
      'Este documento parece estar en {detected}. ¿Anonimizarlo igualmente en {chosen}?',
    'Names, places and other details are found best in the language the document is written in.':
      'Los nombres, lugares y otros datos se encuentran mejor en el idioma en que está escrito el documento.',
    'Redact as {language}': 'Anonimizar en {language}',
    'Discard the redacted copy?': '¿Descartar la copia anonimizada?',
    'The redacted copy has not been saved. Starting over with {name} discards it.':
      'La copia anonimizada no se ha guardado. Empezar de nuevo con {name} la descarta.',
    Discard: 'Descartar',
    'Choose one document at a time.': 'Elija un documento cada vez.',
    'None of these is a DOCX, PDF, Markdown, TXT, SRT, or VTT document.':
      'Ninguno de ellos es un documento DOCX, PDF, Markdown, TXT, SRT o VTT.',
    'Open the desktop app to choose a document.': 'Abra la aplicación de escritorio para elegir un documento.',
    'Could not open the folder. The saved document path is shown above.':
      'No se pudo abrir la carpeta. La ruta del documento guardado aparece arriba.',
    'Could not discard the temporary copy. Try again.': 'No se pudo descartar la copia temporal. Inténtelo de nuevo.',
    'Drag and drop is unavailable. Use Select file.':
      'Arrastrar y soltar no está disponible. Use «Elegir archivo».',

    'Redact another document': 'Anonimizar otro documento',
    'Your review: {changes}.': 'Su revisión: {changes}.',
    'Your original is unchanged.': 'Su original no cambia.',
    'Saved to {name}': 'Guardado como {name}',
    'Some content needs review': 'Hay contenido que revisar',
    'Review the redacted copy before sharing it.': 'Revise la copia anonimizada antes de compartirla.',
    'Go to document folder': 'Ir a la carpeta del documento',
    'Save redacted file': 'Guardar el archivo anonimizado',
    'Review the replacements': 'Revisar los reemplazos',
    'Updating the copy…': 'Actualizando la copia…',
    'Preparing the review…': 'Preparando la revisión…',
    'Try again': 'Intentar de nuevo',
    'Redact another word or phrase': 'Anonimizar otra palabra o frase',
    Kind: 'Tipo',
    Add: 'Añadir',
    Search: 'Buscar',
    Show: 'Mostrar',
    'All kinds': 'Todos los tipos',
    'No value matches.': 'Ningún valor coincide.',
    'Kept as written': 'Se deja como está',
    'added by you': 'añadido por usted',
    'Stop redacting {value}': 'Dejar de anonimizar {value}',
    'Stop redacting': 'Dejar de anonimizar',
    Keep: 'Conservar',
    'Keep {value}': 'Conservar {value}',
    'Always and never redact': 'Anonimizar siempre y nunca',
    'Lists that apply to every document': 'Listas que valen para cada documento',
    'Always redact': 'Anonimizar siempre',
    'Never redact': 'No anonimizar nunca',
    'One word or phrase a line, redacted in every document; add =LOCATION, =ORG or another kind after it (a person when left out).': 'Una palabra o expresión por línea, anonimizada en cada documento; añada =LOCATION, =ORG u otro tipo detrás (una persona si no se indica).',
    'One value a line, left as written in every document.': 'Un valor por línea, que se deja tal cual en cada documento.',
    'Save always redact': 'Guardar «Anonimizar siempre»',
    'Save never redact': 'Guardar «No anonimizar nunca»',
    'Import…': 'Importar…',
    'Export always redact': 'Exportar «Anonimizar siempre»',
    'Export never redact': 'Exportar «No anonimizar nunca»',
    "A document's own review still decides for it. The lists are kept in the data folder, readable by you alone.": 'La propia revisión de un documento sigue decidiendo por él. Las listas se guardan en la carpeta de datos, legibles solo por usted.',
    'Open the desktop app to edit the lists.': 'Abra la aplicación de escritorio para editar las listas.',
    'from your lists': 'de sus listas',
    'Always redact this': 'Anonimizar siempre',
    'Never redact this': 'No anonimizar nunca',
    'Always redact {value}': 'Anonimizar siempre {value}',
    'Never redact {value}': 'No anonimizar nunca {value}',
    'The list of values is too large.': 'La lista de valores es demasiado grande.',
    'Line {line}: a value to redact ends with =KIND, with KIND one of PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP or ORG.': 'Línea {line}: un valor que anonimizar termina en =TIPO, con TIPO uno de PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP u ORG.',
    'Line {line}: a value has 1 to 200 characters.': 'Línea {line}: un valor tiene de 1 a 200 caracteres.',
    'Could not read the list of values always to redact.': 'No se pudo leer la lista de valores que anonimizar siempre.',
    'Could not save the list of values always to redact.': 'No se pudo guardar la lista de valores que anonimizar siempre.',
    'The list of values always to redact needs mending.': 'La lista de valores que anonimizar siempre necesita corrección.',
    'Could not read the list of values never to redact.': 'No se pudo leer la lista de valores que no anonimizar nunca.',
    'Could not save the list of values never to redact.': 'No se pudo guardar la lista de valores que no anonimizar nunca.',
    'The list of values never to redact needs mending.': 'La lista de valores que no anonimizar nunca necesita corrección.',
    'Choose the list of values always or never to redact.': 'Elija la lista de valores que anonimizar siempre o nunca.',
    'Show fewer': 'Mostrar menos',
    'Redacted copy': 'Copia anonimizada',
    'Select a word or phrase here to redact it too.': 'Seleccione aquí una palabra o frase para anonimizarla también.',
    'Show more': 'Mostrar más',
    '{kind} kept as written': '{kind}, se deja como está',
    'Type the word or phrase to redact.': 'Escriba la palabra o frase que quiere anonimizar.',
    'A word or phrase to redact can be at most {count} characters long.':
      'Una palabra o frase para anonimizar puede tener como máximo {count} caracteres.',
    '“{value}” is already added.': '«{value}» ya está añadido.',
    'Open the desktop app to review the redaction.': 'Abra la aplicación de escritorio para revisar la anonimización.',

    'One language for every document of the set.': 'Un solo idioma para todos los documentos del grupo.',
    'Use the same placeholders in every document': 'Usar los mismos marcadores en todos los documentos',
    'The same person then has the same placeholder, such as [PERSON_3], in every file.':
      'Así, una misma persona tiene el mismo marcador, por ejemplo [PERSON_3], en todos los archivos.',
    'Redacting documents…': 'Anonimizando los documentos…',
    'Save all': 'Guardar todo',
    'Redact other documents': 'Anonimizar otros documentos',
    Documents: 'Documentos',
    Review: 'Revisar',
    Waiting: 'En espera',
    'Redacting… {percent}': 'Anonimizando… {percent}',
    'Redacting…': 'Anonimizando…',
    'Redacting {name}': 'Anonimizando {name}',
    'Skipped files': 'Archivos omitidos',
    'Back to all documents': 'Volver a todos los documentos',
    'Discard the redacted copies?': '¿Descartar las copias anonimizadas?',
    'Some redacted copies have not been saved. Starting over discards them.':
      'Algunas copias anonimizadas no se han guardado. Empezar de nuevo las descarta.',
    'Some redacted copies have not been saved. Starting over with {name} discards them.':
      'Algunas copias anonimizadas no se han guardado. Empezar de nuevo con {name} las descarta.',
    'Open the desktop app to redact documents.': 'Abra la aplicación de escritorio para anonimizar documentos.',
    'Could not discard the temporary copies. Try again.':
      'No se pudieron descartar las copias temporales. Inténtelo de nuevo.',
    'Could not open the folder. The saved documents are listed above.':
      'No se pudo abrir la carpeta. Los documentos guardados aparecen arriba.',

    'Could not find your application data folder.': 'No se encontró la carpeta de datos de la aplicación.',
    'Redact a document first.': 'Primero anonimice un documento.',
    'Could not find the saved document.': 'No se encontró el documento guardado.',
    'Could not find the saved document. It may have been moved or deleted.':
      'No se encontró el documento guardado. Puede que se haya movido o eliminado.',
    'Could not open the document folder. The saved path is shown in the app.':
      'No se pudo abrir la carpeta del documento. La ruta guardada aparece en la aplicación.',
    "default directory '{folder}' does not exist": 'La carpeta «{folder}» no existe.',
    'Could not open the user guide. It is at {path}.': 'No se pudo abrir la guía del usuario. Está en {path}.',
    'The user guide is not installed. The package puts it in /usr/share/doc/deza-redact.':
      'La guía del usuario no está instalada. El paquete la coloca en /usr/share/doc/deza-redact.',
    'Choose one of the languages offered.': 'Elija uno de los idiomas ofrecidos.',
    'Could not keep the language setting. Check the permissions of the data folder.':
      'No se pudo guardar el idioma elegido. Compruebe los permisos de la carpeta de datos.',
    'The documents could not be read.': 'No se pudieron leer los documentos.',
    'Argument {number} of {method} must be a {kind}': 'El argumento {number} de {method} debe ser de tipo {kind}',
    '{method} is not a method of the application.': '{method} no es un método de la aplicación.',
    'The call could not be read.': 'No se pudo leer la llamada.',
    "Only the window's page may call the App.": 'Solo la página de la ventana puede llamar a la aplicación.',
    "the instance listening at {socket} is not this user's":
      'La instancia que escucha en {socket} no pertenece a este usuario.',
    'Linked files are not supported.': 'Los archivos enlazados no se admiten.',
    'Linked folders are not opened.': 'Las carpetas enlazadas no se abren.',
    'Not a DOCX, PDF, Markdown, TXT, SRT, or VTT document.': 'No es un documento DOCX, PDF, Markdown, TXT, SRT o VTT.',
    'Only the first {count} documents of a set are taken.': 'Solo se toman los primeros {count} documentos de un grupo.',
    'Part of this folder could not be read.': 'No se pudo leer parte de esta carpeta.',
    'This file could not be found.': 'No se encontró este archivo.',
    'This folder could not be read.': 'No se pudo leer esta carpeta.',
    'This folder holds too many files; only part of it was looked at.':
      'Esta carpeta contiene demasiados archivos; solo se revisó una parte.',
    'Language support for {languages} is missing.': 'Falta la compatibilidad con estos idiomas: {languages}.',
    "The document engine's packages are damaged.": 'Los paquetes del motor de documentos están dañados.',
    'The installation check did not finish in time.': 'La comprobación de la instalación no terminó a tiempo.',
    'The installation check gave an answer it could not read.':
      'La comprobación de la instalación dio una respuesta que no se pudo leer.',
    'The installation check was stopped.': 'La comprobación de la instalación se detuvo.',
    'The private Python runtime could not be started.': 'No se pudo iniciar el entorno de Python privado.',
    'The private Python runtime is missing.': 'Falta el entorno de Python privado.',
    'A file already exists at this location. Choose a different name or folder.':
      'Ya existe un archivo en esta ubicación. Elija otro nombre u otra carpeta.',
    'Could not save the redacted file. Check folder permissions and available disk space, then retry.':
      'No se pudo guardar el archivo anonimizado. Compruebe los permisos de la carpeta y el espacio libre en disco, y vuelva a intentarlo.',
    'Please wait for the current task to finish.': 'Espere a que termine la tarea en curso.',
    'Redaction needs the one-time setup. Run the setup, then redact the document again.':
      'La anonimización necesita la instalación única. Ejecute la instalación y vuelva a anonimizar el documento.',
    'Could not process the document. Check setup and file permissions.':
      'No se pudo procesar el documento. Compruebe la instalación y los permisos del archivo.',
    'Redaction cancelled. You can start it again at any time.':
      'Anonimización cancelada. Puede volver a iniciarla en cualquier momento.',
    'The document engine returned an invalid response.': 'El motor de documentos devolvió una respuesta no válida.',
    'Choose a file to redact.': 'Elija un archivo para anonimizar.',
    'Choose a supported document language.': 'Elija un idioma de documento compatible.',
    'Could not create a temporary document in the temporary folder {folder}. Check the space available there.':
      'No se pudo crear un documento temporal en la carpeta temporal {folder}. Compruebe el espacio libre que queda allí.',
    'Could not prepare the document engine.': 'No se pudo preparar el motor de documentos.',
    'No redacted document was produced.': 'No se generó ningún documento anonimizado.',
    "The review's decisions could not be read.": 'No se pudieron leer las decisiones de la revisión.',
    'Could not save the findings. Check folder permissions and available disk space, then retry.':
      'No se pudieron guardar los hallazgos. Compruebe los permisos de la carpeta y el espacio libre en disco, y vuelva a intentarlo.',
    'Choose where to save the redacted document.': 'Elija dónde guardar el documento anonimizado.',
    'Could not access the save location. Choose another folder.':
      'No se pudo acceder a la ubicación elegida. Elija otra carpeta.',
    'Save the redacted document with the same file extension as the original.':
      'Guarde el documento anonimizado con la misma extensión que el original.',
    'Download verification failed. Retry setup.': 'La comprobación de la descarga falló. Reintente la instalación.',
    'This platform is not supported yet.': 'Este sistema todavía no es compatible.',
    'Setup tool download exceeds the size limit.': 'La descarga de la herramienta de instalación supera el tamaño permitido.',
    'Check your internet connection and retry setup.': 'Compruebe su conexión a internet y reintente la instalación.',
    'Download server returned status {status}. Retry setup.':
      'El servidor de descarga respondió con el estado {status}. Reintente la instalación.',
    'Could not create the app data folder.': 'No se pudo crear la carpeta de datos de la aplicación.',
    'Could not download setup tools: {reason}': 'No se pudieron descargar las herramientas de instalación: {reason}',
    'Could not download {language} support. Check your internet connection and retry setup.':
      'No se pudo descargar el modelo de idioma ({language}). Compruebe su conexión a internet y reintente la instalación.',
    'Could not install Python. Check your internet connection and retry setup.':
      'No se pudo instalar Python. Compruebe su conexión a internet y reintente la instalación.',
    'Could not install the document engine files.': 'No se pudieron instalar los archivos del motor de documentos.',
    'Could not install the document engine. Check your internet connection and retry setup.':
      'No se pudo instalar el motor de documentos. Compruebe su conexión a internet y reintente la instalación.',
    'Could not verify the {language} support download. Retry setup.':
      'No se pudo comprobar el modelo de idioma descargado ({language}). Reintente la instalación.',
    'Installation verification failed. Retry setup to repair it.':
      'La comprobación de la instalación falló. Reintente la instalación para repararla.',
    'Language support verification failed. Retry setup to repair it.':
      'La comprobación de los idiomas falló. Reintente la instalación para repararla.',
    'Setup cancelled. You can resume it at any time.': 'Instalación cancelada. Puede reanudarla en cualquier momento.',
    'The setup tool ended with status {status}.': 'La herramienta de instalación terminó con el estado {status}.',
    'Invalid setup executable size.': 'El programa de instalación tiene un tamaño no válido.',
    'The setup archive could not be read.': 'No se pudo leer el archivo de instalación.',
    'The setup archive does not contain the expected executable.':
      'El archivo de instalación no contiene el programa esperado.',
    'The setup archive is not gzip-compressed.': 'El archivo de instalación no está comprimido con gzip.',
    'Installing private Python runtime': 'Instalando el entorno de Python privado',
    'Installing the document engine': 'Instalando el motor de documentos',
    'Downloading {language} language support': 'Descargando el modelo de idioma ({language})',
    'Checking the installation': 'Comprobando la instalación',

    'Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.': 'Elija un documento DOCX, PDF, Markdown, TXT, SRT o VTT.',
    'Choose an existing document file. Linked files are not supported.':
      'Elija un archivo de documento existente. Los archivos enlazados no se admiten.',
    'Could not process this document. Check its format and folder permissions.':
      'No se pudo procesar este documento. Compruebe su formato y los permisos de la carpeta.',
    'There is not enough free space in the temporary folder {folder} to redact the document. Free some space there and try again.':
      'No hay espacio libre suficiente en la carpeta temporal {folder} para anonimizar el documento. Libere espacio allí y vuelva a intentarlo.',
    'The document engine could not start. Run setup to repair it.':
      'El motor de documentos no pudo iniciarse. Ejecute la instalación para repararlo.',
    'The findings of this redaction could not be read. Redact the document again.':
      'No se pudieron leer los hallazgos de esta anonimización. Vuelva a anonimizar el documento.',
    'This document is too large to redact. Split it into smaller documents and try again.':
      'Este documento es demasiado grande para anonimizarlo. Divídalo en documentos más pequeños y vuelva a intentarlo.',
    'Unsupported phone region; use an ISO country code such as AT or US.':
      'Región telefónica no compatible; use un código de país ISO como AT o US.',
    'Unsupported file format.': 'Formato de archivo no compatible.',
    'Any text in DOCX images and embedded objects is kept unchanged in the copy: check it in your word processor before sharing.':
      'El texto de las imágenes y objetos incrustados de DOCX se mantiene sin cambios en la copia: revíselo en su procesador de textos antes de compartir.',
    'DOCX imported alternative-format content is kept unchanged in the copy: check it in your word processor before sharing.':
      'El contenido importado en otro formato en DOCX se mantiene sin cambios en la copia: revíselo en su procesador de textos antes de compartir.',
    'The address of each DOCX web link, linked file or template is kept unchanged in the copy: check it in your word processor before sharing.':
      'La dirección de cada enlace web, archivo vinculado o plantilla de DOCX se mantiene sin cambios en la copia: revísela en su procesador de textos antes de compartir.',
    'The code behind each DOCX field (its displayed text is scanned) is kept unchanged in the copy: check it in your word processor before sharing.':
      'El código de cada campo de DOCX (se analiza su texto visible) se mantiene sin cambios en la copia: revíselo en su procesador de textos antes de compartir.',
    'The content of DOCX custom document properties is kept unchanged in the copy: check it in your word processor before sharing.':
      'El contenido de las propiedades personalizadas del documento DOCX se mantiene sin cambios en la copia: revíselo en su procesador de textos antes de compartir.',
    'Read as Western European (ISO-8859-1) text.': 'Leído como texto de Europa occidental (ISO-8859-1).',
    'Read as Western European (Windows-1252) text.': 'Leído como texto de Europa occidental (Windows-1252).',
    'Invalid subtitle cue: expected an identifier and timestamp line.':
      'Subtítulo no válido: se esperaba un identificador y una línea de tiempos.',
    'VTT input must start with WEBVTT.': 'Un archivo VTT debe empezar por WEBVTT.',
    'VTT style and region blocks are kept unchanged in the copy: check them in a text editor before sharing.':
      'Los bloques de estilo y de región de VTT se mantienen sin cambios en la copia: revíselos en un editor de texto antes de compartir.',
    'This Word document is damaged or is not a Word document.':
      'Este documento de Word está dañado o no es un documento de Word.',
    'This document is empty.': 'Este documento está vacío.',
    "This document's text encoding is not supported. Save it as UTF-8 and try again.":
      'La codificación de texto de este documento no es compatible. Guárdelo como UTF-8 y vuelva a intentarlo.',
    'Output points to an original or a symlink; refusing to replace it.':
      'El destino es un original o un enlace simbólico; no se reemplaza.',
    'The document changed since it was redacted. Redact it again.':
      'El documento cambió desde que se anonimizó. Vuelva a anonimizarlo.',
    'A word or phrase to redact can have at most {count} characters.':
      'Una palabra o frase para anonimizar puede tener como máximo {count} caracteres.',
    'Choose the kind of each word or phrase to redact: PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP or ORG.':
      'Elija el tipo de cada palabra o frase para anonimizar: PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP u ORG.',
    'Type the word or phrase to redact: it cannot be empty.':
      'Escriba la palabra o frase para anonimizar: no puede estar vacía.',
    'This PDF is damaged or is not a PDF document.':
      'Este PDF está dañado o no es un documento PDF.',
    'This PDF needs a password to open. Remove the password in the program that made it and try again.':
      'Este PDF necesita una contraseña para abrirse. Quite la contraseña en el programa con que se creó y vuelva a intentarlo.',
    'This PDF has no pages.':
      'Este PDF no tiene páginas.',
    'The files attached to this PDF are removed from the copy.':
      'Los archivos adjuntos a este PDF se quitan de la copia.',
    'The scripts and launch actions of this PDF are removed from the copy.':
      'Los scripts y las acciones de ejecución de este PDF se quitan de la copia.',
    'The page thumbnails of this PDF are removed from the copy.':
      'Las miniaturas de página de este PDF se quitan de la copia.',
    'The earlier revisions saved in this PDF are removed from the copy.':
      'Las revisiones anteriores guardadas en este PDF se quitan de la copia.',
    'Any text in the images of this PDF is kept unchanged in the copy: check it before sharing.':
      'El texto de las imágenes de este PDF se mantiene sin cambios en la copia: revíselo antes de compartir.',
    'Some text of this PDF is in a font without a text mapping: it cannot be read and is kept unchanged in the copy: check it before sharing.':
      'Parte del texto de este PDF usa una fuente sin correspondencia de texto: no se puede leer y se mantiene sin cambios en la copia: revíselo antes de compartir.',
    'The address of each web link or linked file of this PDF is kept unchanged in the copy: check it before sharing.':
      'La dirección de cada enlace web o archivo vinculado de este PDF se mantiene sin cambios en la copia: revísela antes de compartir.',
    'Page {page} is an image: any text in it is kept unchanged in the copy: check it before sharing.':
      'La página {page} es una imagen: el texto que contenga se mantiene sin cambios en la copia: revíselo antes de compartir.',
    'Pages {pages} are images: any text in them is kept unchanged in the copy: check them before sharing.':
      'Las páginas {pages} son imágenes: el texto que contengan se mantiene sin cambios en la copia: revíselas antes de compartir.',
    'The DOCX thumbnail, a small picture of the first page that file managers show, is left out of the copy: your word processor makes a new one when it saves the document.':
      'La miniatura del DOCX, una pequeña imagen de la primera página que muestran los gestores de archivos, no se incluye en la copia: su procesador de textos crea una nueva al guardar el documento.',
    'Repair cancelled. The installation is as it was.':
      'Reparación cancelada. La instalación sigue como estaba.',
    'The repair did not finish, and the installation is as it was. {reason}':
      'La reparación no terminó y la instalación sigue como estaba. {reason}',
    'Deza will download about 350 MB, everything it needs to redact documents on your device.':
      'Deza descargará unos 350 MB, todo lo que necesita para anonimizar documentos en su dispositivo.',
    'Language pipelines':
      'Modelos de idioma',
    '{language}: {package} {version}, {licence}':
      '{language}: {package} {version}, {licence}',
    'licence not stated by its package':
      'licencia no indicada por el paquete',
    'None is installed yet.':
      'Todavía no hay ninguno instalado.',
    'Their licences differ: check that yours allows your use, commercial use in particular.':
      'Sus licencias son distintas: compruebe que la suya permite el uso que hará, sobre todo el comercial.',
    'The redacted copy has not been saved. Starting over discards it.':
      'La copia anonimizada no se ha guardado. Empezar de nuevo la descarta.',
    'Values found':
      'Valores encontrados',
    '“{text}” is in “Redact another word or phrase”: choose its kind, then Add.':
      '«{text}» está en «Anonimizar otra palabra o frase»: elija su tipo y pulse «Añadir».',
    'Names, places and other details are found best in the language a document is written in.':
      'Los nombres, lugares y otros datos se encuentran mejor en el idioma en que está escrito cada documento.',
    'Of the documents looked at, {counts}. Redact them all as {language}?':
      'De los documentos revisados, {counts}. ¿Anonimizarlos todos en {language}?',
    'The redacted copy of {name} has not been saved. Removing it from the set discards it.':
      'La copia anonimizada de {name} no se ha guardado. Quitarlo del grupo la descarta.',
    'Remove':
      'Quitar',
    '{name} from the set':
      '{name} del grupo',
    'Hidden files are left out.': 'Los archivos ocultos se omiten.',
    'Hidden folders are not opened.': 'Las carpetas ocultas no se abren.',
  },
  plurals: {
    '{count} personal details redacted': {
      one: '{count} dato personal anonimizado',
      many: '{count} de datos personales anonimizados',
      other: '{count} datos personales anonimizados',
    },
    '{count} documents': { one: '{count} documento', many: '{count} de documentos', other: '{count} documentos' },
    'Redact {count} documents': {
      one: 'Anonimizar {count} documento',
      many: 'Anonimizar {count} de documentos',
      other: 'Anonimizar {count} documentos',
    },
    '{count} occurrences': { one: '{count} aparición', many: '{count} de apariciones', other: '{count} apariciones' },
    'Show all {count} occurrences': {
      one: 'Mostrar {count} aparición',
      many: 'Mostrar las {count} de apariciones',
      other: 'Mostrar las {count} apariciones',
    },
    '{count} files skipped': {
      one: '{count} archivo omitido',
      many: '{count} de archivos omitidos',
      other: '{count} archivos omitidos',
    },
    '{count} of {total} redacted': {
      one: '{count} de {total} anonimizado',
      many: '{count} de {total} anonimizados',
      other: '{count} de {total} anonimizados',
    },
    '{count} failed': { one: '{count} con error', many: '{count} con error', other: '{count} con error' },
    '{count} saved': { one: '{count} guardado', many: '{count} guardados', other: '{count} guardados' },
    '{count} values kept as written': {
      one: '{count} valor se deja como está',
      many: '{count} de valores se dejan como están',
      other: '{count} valores se dejan como están',
    },
    '{count} values kept as written, {added} added': {
      one: '{count} valor se deja como está, añadidos: {added}',
      many: '{count} de valores se dejan como están, añadidos: {added}',
      other: '{count} valores se dejan como están, añadidos: {added}',
    },
    '{count} values added': {
      one: '{count} valor añadido',
      many: '{count} de valores añadidos',
      other: '{count} valores añadidos',
    },
    '{count} refused': { one: '{count} rechazado', many: '{count} rechazados', other: '{count} rechazados' },
    '{count} look {language}': { one: '{count} parece estar en {language}', many: '{count} parecen estar en {language}', other: '{count} parecen estar en {language}' },
  },
  languages: {
    en: { label: 'Inglés', inSentence: 'inglés' },
    de: { label: 'Alemán', inSentence: 'alemán' },
    es: { label: 'Español', inSentence: 'español' },
    fr: { label: 'Francés', inSentence: 'francés' },
    it: { label: 'Italiano', inSentence: 'italiano' },
  },
  kinds: {
    PERSON: { label: 'Persona', heading: 'Personas', keepAll: 'Conservar todas las personas', keepAllShown: 'Conservar todas las personas mostradas' },
    LOCATION: { label: 'Lugar', heading: 'Lugares', keepAll: 'Conservar todos los lugares', keepAllShown: 'Conservar todos los lugares mostrados' },
    ORG: { label: 'Organización', heading: 'Organizaciones', keepAll: 'Conservar todas las organizaciones', keepAllShown: 'Conservar todas las organizaciones mostradas' },
    DATE: { label: 'Fecha', heading: 'Fechas', keepAll: 'Conservar todas las fechas', keepAllShown: 'Conservar todas las fechas mostradas' },
    EMAIL: {
      label: 'Correo electrónico',
      heading: 'Correos electrónicos',
      keepAll: 'Conservar todos los correos electrónicos',
      keepAllShown: 'Conservar todos los correos electrónicos mostrados',
    },
    PHONE: { label: 'Teléfono', heading: 'Teléfonos', keepAll: 'Conservar todos los teléfonos', keepAllShown: 'Conservar todos los números de teléfono mostrados' },
    GPS: { label: 'Coordenadas GPS', heading: 'Coordenadas GPS', keepAll: 'Conservar todas las coordenadas GPS', keepAllShown: 'Conservar todas las coordenadas GPS mostradas' },
    IBAN: { label: 'IBAN', heading: 'IBAN', keepAll: 'Conservar todos los IBAN', keepAllShown: 'Conservar todos los IBAN mostrados' },
    CARD: { label: 'Número de tarjeta', heading: 'Números de tarjeta', keepAll: 'Conservar todos los números de tarjeta', keepAllShown: 'Conservar todos los números de tarjeta mostrados' },
    ID: { label: 'Número de identificación', heading: 'Números de identificación', keepAll: 'Conservar todos los números de identificación', keepAllShown: 'Conservar todos los números de identidad mostrados' },
    PLATE: { label: 'Matrícula', heading: 'Matrículas', keepAll: 'Conservar todas las matrículas', keepAllShown: 'Conservar todas las matrículas mostradas' },
    IP: { label: 'Dirección IP', heading: 'Direcciones IP', keepAll: 'Conservar todas las direcciones IP', keepAllShown: 'Conservar todas las direcciones IP mostradas' },
  },
};
