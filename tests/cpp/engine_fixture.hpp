#pragma once

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include "engine/manager.hpp"
#include "engine/redaction/run_folder.hpp"
#include "scratch_folder.hpp"

namespace testing_support {

// The test environment's real engine runtime (scripts/engine-env.sh), if it was built.
inline std::optional<std::filesystem::path> realEngineEnvironment() {
    auto environment = std::filesystem::path(DEZA_SOURCE_DIR) / "build" / "engine-env";
    if (!std::filesystem::exists(environment / "bin" / "python")) return std::nullopt;
    return environment;
}

// Shell lines for a stand-in engine: they read the request that the Manager writes to the
// engine's standard input into $REQUEST, and its names into $INPUT and $OUTPUT (as they
// stand in the JSON: names of ASCII letters, digits and punctuation other than quotes and
// backslashes come out unchanged).
inline const std::string readRequest = R"sh(read -r REQUEST
field() { printf '%s\n' "$REQUEST" | sed -n "s/.*\"$1\": \"\([^\"]*\)\".*/\1/p"; }
INPUT=$(field input)
OUTPUT=$(field output)
)sh";

// Shell lines that serve requests until the input ends: each start notes "start PID" and
// "arguments ARGS..." in $LOG; a prepare line is answered ready; a redaction runs `during` after its first
// progress line ($INPUT names the document), writes the copy and answers. A file $LOG.dies
// makes the engine end without answering (once: it removes the file).
inline std::string servingEngine(const std::string& during = "") {
    return "echo \"start $$\" >> \"$LOG\"\n"
           "echo \"arguments $*\" >> \"$LOG\"\n"
           "field() { printf '%s\\n' \"$REQUEST\" | sed -n \"s/.*\\\"$1\\\": *\\\"\\([^\\\"]*\\)\\\".*/\\1/p\"; }\n"
           "while read -r REQUEST; do\n"
           "  case \"$REQUEST\" in\n"
           "    *'\"prepare\"'*) echo \"prepare $(field prepare)\" >> \"$LOG\"; echo '{\"ready\": true}' ;;\n"
           "    *) if [ -e \"$LOG.dies\" ]; then rm \"$LOG.dies\"; exit 1; fi\n"
           "       OUTPUT=$(field output); INPUT=$(field input)\n"
           "       echo '{\"progress\": [0, 4]}'\n" +
           during +
           "       echo '{\"progress\": [4, 4]}'\n"
           "       printf 'redacted copy' > \"$OUTPUT\"\n"
           "       printf '{\"output\": \"%s\", \"counts\": {\"PERSON\": 2}, \"warnings\": []}\\n' \"$OUTPUT\" ;;\n"
           "  esac\n"
           "done\n";
}

// Waits (bounded) until `path` exists.
inline bool appears(const std::filesystem::path& path) {
    using namespace std::chrono_literals;
    for (int i = 0; i < 2000 && !std::filesystem::exists(path); ++i) std::this_thread::sleep_for(5ms);
    return std::filesystem::exists(path);
}

// True once `pid` has gone or is only a zombie left to its new parent (bounded wait).
inline bool gone(pid_t pid) {
    using namespace std::chrono_literals;
    for (int i = 0; i < 2000; ++i) {
        std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
        if (stat.empty()) return true;
        auto state = stat.substr(stat.rfind(')') + 2, 1);
        if (state == "Z" || state == "X") return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

inline std::vector<std::string> entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// What a host killed midway leaves, beside what a live process holds: a run folder with the
// run's findings, and a save's transient file with the note that names it.
class Leftovers {
public:
    Leftovers(const std::filesystem::path& root, const std::filesystem::path& temporary,
              const std::filesystem::path& folder)
        : live(engine::RunFolder::create(temporary).value()), stale(temporary / "zara-deroru-Kill9d"),
          transient(folder / ".zara-deroru-Kill9s") {
        std::filesystem::create_directories(stale);
        writeFile(stale / "findings.json", R"({"values": [{"value": "John Smith"}]})");
        writeFile(live.path() / "findings.json", "in use");
        writeFile(transient, "[PERSON_1]");
        std::filesystem::create_directories(root / "saving");
        writeFile(root / "saving" / "save-Kill9n", transient.string());
    }

    void expectOnlyTheLiveFolderStays() const {
        EXPECT_FALSE(std::filesystem::exists(stale));
        EXPECT_FALSE(std::filesystem::exists(transient));
        EXPECT_EQ(readFile(live.path() / "findings.json"), "in use");
    }

private:
    engine::RunFolder live;
    std::filesystem::path stale;
    std::filesystem::path transient;
};

// A data folder in a scratch folder, a private TMPDIR and a folder for documents; the
// interpreter is whatever a test puts at environment/bin/python.
class EngineFixture : public testing::Test {
protected:
    ScratchFolder scratch;
    std::filesystem::path root = scratch.path() / "data";
    std::filesystem::path temporary = scratch.path() / "tmp";
    std::filesystem::path documents = scratch.path() / "documents";
    engine::Manager manager{root, {}};

    void SetUp() override {
        std::filesystem::create_directories(temporary);
        std::filesystem::create_directories(documents);
        if (const char* previous = std::getenv("TMPDIR")) savedTmpdir = previous;
        ::setenv("TMPDIR", temporary.c_str(), 1);
    }

    void TearDown() override {
        if (savedTmpdir) ::setenv("TMPDIR", savedTmpdir->c_str(), 1);
        else ::unsetenv("TMPDIR");
    }

    // environment/bin/python becomes a shell script with this body. It gets the arguments
    // that the Manager passes; $LOG names a file beside it for the script's own notes.
    void fakePython(const std::string& body) {
        auto python = root / "environment" / "bin" / "python";
        std::filesystem::create_directories(python.parent_path());
        writeFile(python, "#!/bin/sh\nLOG='" + (scratch.path() / "log").string() + "'\n" + body + "\n");
        ::chmod(python.c_str(), 0700);
    }

    // A set-up installation whose engine reads its request (see readRequest), runs
    // `before`, writes the redacted copy and answers like the real one.
    void fakeEngine(const std::string& before = "") {
        writeMarker();
        fakePython(readRequest + before + "\nprintf 'redacted copy' > \"$OUTPUT\"\n"
                   "printf '{\"output\": \"%s\", \"counts\": {\"PERSON\": 2}, \"warnings\": [\"w\"]}\\n' \"$OUTPUT\"");
    }

    void useRealEngine(const std::filesystem::path& environment) {
        std::filesystem::create_directories(root);
        std::filesystem::create_directory_symlink(environment, root / "environment");
    }

    void writeMarker(const std::string& content = engine::readyMarker) {
        std::filesystem::create_directories(root);
        writeFile(root / "ready", content);
    }

    std::filesystem::path document(const std::string& name, const std::string& content = "text\n") {
        writeFile(documents / name, content);
        return documents / name;
    }

    std::filesystem::path log() const { return scratch.path() / "log"; }

private:
    std::optional<std::string> savedTmpdir;
};

}  // namespace testing_support
