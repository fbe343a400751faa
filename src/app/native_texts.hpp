#pragma once

#include <string>
#include <string_view>

namespace app {

// The texts the window shows outside the page: the file dialogs and the question asked
// before closing.
enum class NativeText {
    openTitle,
    documentsFilter,
    open,
    folderTitle,
    choose,
    saveAllTitle,
    saveHere,
    saveTitle,
    documentFilter,
    save,
    cancel,
    stopQuestion,
    stopDetail,
    stop,
    discardOneQuestion,
    discardOneDetail,
    discardManyQuestion,
    discardManyDetail,  // holds "{count}"
    discard,
    saveOne,  // the close question's button that saves the one copy first
    saveAll,
    nameTaken,  // holds "{name}"
};

inline constexpr int nativeTextCount = static_cast<int>(NativeText::nameTaken) + 1;

// `text` in the interface language `language`; English for any other code.
std::string nativeText(NativeText text, std::string_view language);

}  // namespace app
