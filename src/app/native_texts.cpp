/*
 * Looks up the window's own texts in a table fixed at compile time: the NativeText value picks the
 * row and the language code picks the column. The table has no keys of its own, so its order must
 * follow two lists kept elsewhere, the NativeText enumeration and interfaceLanguages. The texts
 * come back as they stand in the table, with "{count}" and "{name}" still in place for the caller
 * to fill in.
 */
#include "app/native_texts.hpp"

#include <array>
#include <cstddef>

#include "app/interface_language.hpp"

namespace app {

namespace {

// One row a text, one column a language, in the order of interfaceLanguages. A dialog
// button's "_" marks its access key; the close question adds its agreeing button's.
using Row = std::array<std::string_view, interfaceLanguages.size()>;

// Rows stand in the order of NativeText, from openTitle to nameTaken, so a new text needs its row
// at the same position as its enumerator. The count is taken from nameTaken, which therefore has
// to stay the last one. One row or column too many does not compile, but a missing one does: it
// leaves empty texts at the end, and a row left out in the middle also shifts all the rows after
// it. A translation has to keep the placeholder of its row, spelled exactly as in English.
constexpr std::array<Row, nativeTextCount> table{{
    {"Choose a file to redact", "Datei zum Anonymisieren wählen", "Elija un archivo para anonimizar",
     "Choisissez un fichier à anonymiser", "Scegli un file da anonimizzare"},
    {"Documents", "Dokumente", "Documentos", "Documents", "Documenti"},
    {"_Open", "Ö_ffnen", "_Abrir", "_Ouvrir", "_Apri"},
    {"Choose a folder of documents to redact", "Ordner mit Dokumenten zum Anonymisieren wählen",
     "Elija una carpeta de documentos para anonimizar", "Choisissez un dossier de documents à anonymiser",
     "Scegli una cartella di documenti da anonimizzare"},
    {"_Choose", "_Wählen", "_Elegir", "_Choisir", "_Scegli"},
    {"Choose where to save the redacted copies", "Speicherort für die anonymisierten Kopien wählen",
     "Elija dónde guardar las copias anonimizadas", "Choisissez où enregistrer les copies anonymisées",
     "Scegli dove salvare le copie anonimizzate"},
    {"_Save here", "_Hier speichern", "_Guardar aquí", "_Enregistrer ici", "_Salva qui"},
    {"Save redacted file", "Anonymisierte Datei speichern", "Guardar el archivo anonimizado",
     "Enregistrer le fichier anonymisé", "Salva il file anonimizzato"},
    {"Document", "Dokument", "Documento", "Document", "Documento"},
    {"_Save", "_Speichern", "_Guardar", "_Enregistrer", "_Salva"},
    {"_Cancel", "_Abbrechen", "_Cancelar", "_Annuler", "_Annulla"},
    {"Stop the redaction?", "Anonymisierung stoppen?", "¿Detener la anonimización?",
     "Interrompre l’anonymisation ?", "Interrompere l’anonimizzazione?"},
    {"The document is still being redacted. Closing the window stops it.",
     "Das Dokument wird noch anonymisiert. Wenn Sie das Fenster schließen, wird der Vorgang gestoppt.",
     "El documento todavía se está anonimizando. Al cerrar la ventana, se detiene.",
     "Le document est encore en cours d’anonymisation. Fermer la fenêtre l’interrompt.",
     "Il documento è ancora in fase di anonimizzazione. Chiudendo la finestra si interrompe."},
    {"Stop", "Stoppen", "Detener", "Interrompre", "Interrompi"},
    {"Discard the redacted copy?", "Anonymisierte Kopie verwerfen?", "¿Descartar la copia anonimizada?",
     "Supprimer la copie anonymisée ?", "Eliminare la copia anonimizzata?"},
    {"The redacted copy has not been saved. Closing the window discards it.",
     "Die anonymisierte Kopie wurde nicht gespeichert. Wenn Sie das Fenster schließen, wird sie verworfen.",
     "La copia anonimizada no se ha guardado. Al cerrar la ventana, se descarta.",
     "La copie anonymisée n’a pas été enregistrée. Fermer la fenêtre la supprime.",
     "La copia anonimizzata non è stata salvata. Chiudendo la finestra viene eliminata."},
    {"Discard the redacted copies?", "Anonymisierte Kopien verwerfen?", "¿Descartar las copias anonimizadas?",
     "Supprimer les copies anonymisées ?", "Eliminare le copie anonimizzate?"},
    {"{count} redacted copies have not been saved. Closing the window discards them.",
     "{count} anonymisierte Kopien wurden nicht gespeichert. Wenn Sie das Fenster schließen, werden sie verworfen.",
     "{count} copias anonimizadas no se han guardado. Al cerrar la ventana, se descartan.",
     "{count} copies anonymisées n’ont pas été enregistrées. Fermer la fenêtre les supprime.",
     "{count} copie anonimizzate non sono state salvate. Chiudendo la finestra vengono eliminate."},
    {"Discard", "Verwerfen", "Descartar", "Supprimer", "Elimina"},
    {"Save\u2026", "Speichern\u2026", "Guardar\u2026", "Enregistrer\u2026", "Salva\u2026"},
    {"Save all\u2026", "Kopien speichern\u2026", "Guardar todas\u2026", "Tout enregistrer\u2026", "Salva tutte\u2026"},
    {"\u201C{name}\u201D already exists. Choose another name.",
     "\u201E{name}\u201C gibt es schon. W\u00E4hlen Sie einen anderen Namen.",
     "\u00AB{name}\u00BB ya existe. Elija otro nombre.",
     "\u00AB {name} \u00BB existe d\u00E9j\u00E0. Choisissez un autre nom.",
     "\u00AB{name}\u00BB esiste gi\u00E0. Scegli un altro nome."},
}};

}  // namespace

// Returns a string of its own, so the caller can replace a placeholder without touching the table.
std::string nativeText(NativeText text, std::string_view language) {
    // Column 0 is English, and it stays chosen when no code matches, as for "" or "pt".
    std::size_t column = 0;
    // A code's index in interfaceLanguages is its column: "fr" is at 3, so NativeText::cancel, row
    // 10, gives "_Annuler". The match is exact, so a desktop name such as "fr_FR" gets English;
    // desktopLanguage cuts such a name down to its code first.
    for (std::size_t i = 0; i < interfaceLanguages.size(); ++i)
        if (interfaceLanguages[i] == language) column = i;
    // The enumerator is the row index itself, so `text` has to be one of the named values.
    return std::string(table[static_cast<std::size_t>(text)][column]);
}

}  // namespace app
