#pragma once

namespace engine::messages {

// The answer of every long operation that finds another one running.
inline constexpr char wait[] = "Please wait for the current task to finish.";
// Saving or reviewing with no redacted copy waiting.
inline constexpr char redactFirst[] = "Redact a document first.";
// Before the first setup, and when the private runtime has gone since.
inline constexpr char needsSetup[] = "Redaction needs the one-time setup. Run the setup, then redact the document again.";

// A document that is not there, in the engine's words for it.
inline constexpr char noDocument[] = "Choose an existing document file. Linked files are not supported.";

// Saving: something is already at the chosen path, and every other failure to save.
inline constexpr char fileExists[] = "A file already exists at this location. Choose a different name or folder.";
inline constexpr char couldNotSave[] =
    "Could not save the redacted file. Check folder permissions and available disk space, then retry.";

}  // namespace engine::messages
