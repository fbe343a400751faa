/*
 * Prints the manager's status as one JSON line and turns its Ready flag into the exit status, so a
 * script need not read the JSON.
 */
#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/commands.hpp"
#include "engine/json_bytes.hpp"

namespace cli {

int status(const Invocation& invocation) {
    if (!invocation.arguments.empty()) {
        invocation.err << "status takes no arguments\n";
        return misused;
    }
    auto answer = invocation.manager.Status(invocation.context);
    invocation.out << engine::dumpBytes(answer) << '\n';
    return answer.Ready ? succeeded : failed;
}

}  // namespace cli
