// The package lock that setup installs, against the pins it was made from.
#include "engine/setup/engine_lock.hpp"
#include "engine/setup/pins.hpp"

#include "scratch_folder.hpp"
#include "test_archive.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

namespace {

// One requirement of a requirements file with the hash options of its continuation lines.
struct Requirement {
    // Only the two last characters, space and backslash, are cut, so spaces inside the line stay.
    std::string line;  // "name==version ; marker", without the trailing continuation
    std::vector<std::string> hashes;
};

// Goes line by line: text in the first column opens a new requirement, and an indented line can
// only add a hash to the requirement opened last. An indented line without a sha256 option is
// dropped, as is one that comes before any requirement.
std::vector<Requirement> requirements(std::string_view text) {
    std::vector<Requirement> found;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        if (line.ends_with(" \\")) {
            line.resize(line.size() - 2);
        }
        if (!std::isspace(static_cast<unsigned char>(line.front()))) {
            found.push_back({line, {}});
        } else if (const auto hash = line.find("--hash=sha256:"); hash != std::string::npos && !found.empty()) {
            // "--hash=sha256:" is 14 characters long, so only the digest itself is stored.
            found.back().hashes.push_back(line.substr(hash + 14));
        }
    }
    return found;
}

// Package names compare in their normal form: lower case, runs of "-", "_", "." as "-".
std::string normalName(std::string_view name) {
    std::string normal;
    for (const char c : name) {
        const bool separator = c == '-' || c == '_' || c == '.';
        if (!separator) {
            normal += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!normal.ends_with('-')) {
            // Added only when the result does not already end in "-", so "A-_.b" becomes "a-b".
            normal += '-';
        }
    }
    return normal;
}

// Maps each normal name to its version. A name that is locked on several lines keeps the version
// of the last one, and a line without "==" gets an empty version.
std::map<std::string, std::string> lockedVersions() {
    std::map<std::string, std::string> versions;
    for (const Requirement& requirement : requirements(engine::engineLock)) {
        // The pin ends at the first space, which cuts off a marker: "a==1.2 ; marker" gives
        // "a==1.2". Without a space, find returns npos and substr takes the whole line.
        const std::string pin = requirement.line.substr(0, requirement.line.find(' '));
        const auto equals = pin.find("==");
        versions[normalName(pin.substr(0, equals))] = equals == std::string::npos ? "" : pin.substr(equals + 2);
    }
    return versions;
}

TEST(EngineLockTest, PinsEveryPackageOfTheRequirementsAtItsVersion) {
    const auto locked = lockedVersions();
    for (const std::string_view pin : engine::enginePackages) {
        const auto equals = pin.find("==");
        // Stops here for a pin without "==", because npos + 2 would wrap round to 1 below and
        // compare the wrong text.
        ASSERT_NE(equals, std::string_view::npos) << pin;
        const auto entry = locked.find(normalName(pin.substr(0, equals)));
        ASSERT_NE(entry, locked.end()) << pin << " is not in scripts/engine-lock.txt; run scripts/lock-engine.sh";
        EXPECT_EQ(entry->second, pin.substr(equals + 2)) << "scripts/engine-lock.txt is older than " << pin;
    }
}

TEST(EngineLockTest, EveryLockedPackageIsPinnedExactlyAndHashed) {
    const auto found = requirements(engine::engineLock);
    // Strictly more, so a lock that holds just the pins themselves fails.
    EXPECT_GT(found.size(), engine::enginePackages.size());
    for (const Requirement& requirement : found) {
        // The version runs to the first space or semicolon and must be followed by " ;" or the end
        // of the line, so a range such as "a>=1" does not match.
        EXPECT_THAT(requirement.line, testing::ContainsRegex("^[A-Za-z0-9._-]+==[^ ;]+( ;|$)"));
        EXPECT_THAT(requirement.hashes, testing::Not(testing::IsEmpty())) << requirement.line;
        for (const std::string& hash : requirement.hashes) {
            EXPECT_THAT(hash, testing::MatchesRegex("[0-9a-f]{64}")) << requirement.line;
        }
    }
}

TEST(EngineLockTest, TheProgramCarriesTheCommittedLockAndNamesItInTheMarker) {
    const std::string committed = testing_support::readFile(std::string(DEZA_SOURCE_DIR) + "/scripts/engine-lock.txt");
    EXPECT_EQ(engine::engineLock, committed);

    const auto spacy = lockedVersions().at("spacy");
    // The marker ends in the first 12 hex digits of the lock's digest, so a changed lock needs a
    // changed marker too.
    EXPECT_EQ(std::string_view(engine::readyMarker),
              "1-spacy" + spacy + "-models3.8.0-lock" + testing_support::sha256Hex(committed).substr(0, 12));
}

}  // namespace
