#pragma once

#include <string>

#include <gtest/gtest.h>

#include "app/app.hpp"
#include "engine_fixture.hpp"
#include "fake_shell.hpp"

namespace testing_support {

inline constexpr char noDataFolder[] = "Could not find your application data folder.";
inline constexpr char redactFirst[] = "Redact a document first.";

// The bound App on a fake desktop, with a data folder for a fake engine.
class AppTest : public EngineFixture {
protected:
    FakeShell shell;
    app::App app = app::NewApp(shell);
    process::Context shellContext;

    void start() { app.startup(shellContext, root); }
    void startWithoutDataFolder() { app.startup(shellContext, std::unexpected(std::string(noDataFolder))); }

    // A redaction with the fake engine, saved to documents/saved.txt.
    std::string redactAndSave() {
        fakeEngine();
        auto result = app.Redact(document("letter.txt").string(), "en");
        EXPECT_TRUE(result) << result.error();
        auto saved = app.SaveRedactedFile((documents / "saved.txt").string());
        EXPECT_TRUE(saved) << saved.error();
        return saved.value_or("");
    }
};

}  // namespace testing_support
