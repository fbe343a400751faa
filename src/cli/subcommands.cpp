/*
 * Holds the table that ties each command's name to its usage, its summary and the function that
 * runs it. main searches it by name to choose what to run, and printHelp walks it in order to list
 * the commands. A new row therefore makes a command both runnable and documented, with no change
 * in main.
 */
#include "cli/commands.hpp"

namespace cli {

// The texts carry their own layout: printHelp indents only the first line of a summary, by six
// spaces, and ends it with a line feed. Each later line in a row therefore begins with its own
// spaces, and the last one has no line feed. An empty usage, as for setup, is left out together
// with the space before it.
std::span<const Subcommand> subcommands() {
    // One row per subcommand; each is implemented in a file of its own.
    static constexpr Subcommand table[] = {
        {"setup", "",
         "Download and install the private Python runtime, the engine's packages and the five\n"
         "      language pipelines into the data folder (repairs a damaged installation).",
         setup},
        {"status", "",
         "Print the installation's readiness as JSON; exit 0 when ready, 1 when not.", status},
        {"redact",
         "DOCUMENT [--language CODE] [--output PATH] [--findings FILE]\n"
         "      [--keep VALUE]... [--also VALUE[=KIND]]... [--keep-file FILE]... [--also-file FILE]...\n"
         "      | [--decisions FILE]\n"
         "       redact DOCUMENT... [--language CODE] [--output-dir DIR] [--jobs N] [--same-placeholders]",
         "Redact DOCUMENT (language en, de, es, fr or it; default en) and save the copy at PATH\n"
         "      (default: beside the document, named NAME_pii.EXT, where the personal details found\n"
         "      in the document are replaced in NAME too, and numbered \"NAME_pii (2).EXT\" when taken);\n"
         "      prints the result as JSON.\n"
         "      --findings writes what the run found (values, kinds, occurrences) to FILE, mode 0600.\n"
         "      --keep leaves a found value as written; --also redacts every whole-word occurrence\n"
         "      of VALUE in any case as KIND (default PERSON); --keep-file and --also-file read such\n"
         "      values from FILE, one a line, and - reads them from standard input, so that values\n"
         "      never need to be on a command line; --decisions reads both from a JSON file.\n"
         "      The data folder's lists of values always and never to redact apply to every document\n"
         "      beneath these decisions.\n"
         "      Several documents are saved beside each or in DIR the same way, one after another,\n"
         "      with one JSON line each, its \"error\" when it failed; exit 1 once all ran if any failed.\n"
         "      --jobs runs the one language pipeline on N workers that share its memory and each\n"
         "      document's pieces (default: the cores, as far as free memory holds a worker for each;\n"
         "      one, said on standard error, when it cannot hold a second).\n"
         "      --same-placeholders numbers across the set, so that the same person has the same\n"
         "      placeholder in every copy.\n"
         "      After --, every argument is a DOCUMENT, even one that begins with --.",
         redact},
    };
    // The span only points at the rows, which stay valid after the return because the table is
    // static.
    return table;
}

}  // namespace cli
