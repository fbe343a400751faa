#pragma once

namespace engine::messages {

// The answer of every long operation that finds another one running.
inline constexpr char wait[] = "Please wait for the current task to finish.";

}  // namespace engine::messages
