#pragma once

#include <filesystem>
#include <string>

namespace app {

// Where the dialogs last were, kept between starts in the data folder: where a document was
// last chosen and where a copy was last saved; "" for none.
struct RememberedFolders {
    std::string documents;
    std::string copies;
};

// The folders kept in `dataFolder`; none when it holds none, or not in the form written.
RememberedFolders readFolders(const std::filesystem::path& dataFolder);

// Keeps `folders` in `dataFolder` in a file only the user can read, replacing the one before
// whole. Nothing is written while the data folder does not exist: choosing a document
// creates no folder. False when it could not be written.
bool writeFolders(const std::filesystem::path& dataFolder, const RememberedFolders& folders);

}  // namespace app
