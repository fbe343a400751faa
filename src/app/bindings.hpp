#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.hpp"
#include "engine/manager.hpp"

namespace app {

// The names of the page's methods, in their declared order.
std::vector<std::string> methodNames();

// Serves one call from the page: decodes the JSON arguments, runs the method and returns
// its value in JSON form (null for a method without one), or the method's failure text.
// A call to an unknown method or with the wrong arguments fails without running anything.
engine::Outcome<nlohmann::json> call(App& app, std::string_view method, const nlohmann::json& arguments);

}  // namespace app
