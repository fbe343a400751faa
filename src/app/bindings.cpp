#include "app/bindings.hpp"

#include <array>
#include <functional>

namespace app {

namespace {

using Arguments = std::vector<std::string>;
using Invoke = std::function<engine::Outcome<nlohmann::json>(App&, const Arguments&)>;

// Wraps a method's outcome into the JSON the page receives.
template <class T>
engine::Outcome<nlohmann::json> answer(engine::Outcome<T> outcome) {
    if (!outcome) return std::unexpected(outcome.error());
    if constexpr (std::is_void_v<T>)
        return nlohmann::json();
    else
        return nlohmann::json(*outcome);
}

struct Method {
    std::string_view name;
    std::size_t arity;  // every argument is a text
    Invoke invoke;
};

const std::array<Method, 15>& methods() {
    static const std::array<Method, 15> table{{
        {"Status", 0, [](App& app, const Arguments&) { return answer(app.Status()); }},
        {"Setup", 0, [](App& app, const Arguments&) { return answer(app.Setup()); }},
        {"CancelSetup", 0,
         [](App& app, const Arguments&) -> engine::Outcome<nlohmann::json> {
             app.CancelSetup();
             return nlohmann::json();
         }},
        {"SelectDocument", 0, [](App& app, const Arguments&) { return answer(app.SelectDocument()); }},
        {"SelectOutput", 1, [](App& app, const Arguments& a) { return answer(app.SelectOutput(a[0])); }},
        {"DetectLanguage", 1,
         [](App& app, const Arguments& a) -> engine::Outcome<nlohmann::json> {
             return nlohmann::json(app.DetectLanguage(a[0]));
         }},
        {"Redact", 2, [](App& app, const Arguments& a) { return answer(app.Redact(a[0], a[1])); }},
        {"ReviewRedaction", 1, [](App& app, const Arguments& a) { return answer(app.ReviewRedaction(a[0])); }},
        {"PrepareEngine", 1, [](App& app, const Arguments& a) { return answer(app.PrepareEngine(a[0])); }},
        {"CancelRedaction", 0,
         [](App& app, const Arguments&) -> engine::Outcome<nlohmann::json> {
             app.CancelRedaction();
             return nlohmann::json();
         }},
        {"SaveRedactedFile", 1,
         [](App& app, const Arguments& a) { return answer(app.SaveRedactedFile(a[0])); }},
        {"DiscardRedaction", 0,
         [](App& app, const Arguments&) -> engine::Outcome<nlohmann::json> {
             app.DiscardRedaction();
             return nlohmann::json();
         }},
        {"RevealDocument", 0, [](App& app, const Arguments&) { return answer(app.RevealDocument()); }},
        {"About", 0, [](App& app, const Arguments&) { return answer(engine::Outcome<ProgramInfo>(app.About())); }},
        {"OpenUserGuide", 0, [](App& app, const Arguments&) { return answer(app.OpenUserGuide()); }},
    }};
    return table;
}

}  // namespace

std::vector<std::string> methodNames() {
    std::vector<std::string> names;
    for (const auto& method : methods()) names.emplace_back(method.name);
    return names;
}

engine::Outcome<nlohmann::json> call(App& app, std::string_view name, const nlohmann::json& arguments) {
    const Method* method = nullptr;
    for (const auto& candidate : methods())
        if (candidate.name == name) method = &candidate;
    const std::string label = "App." + std::string(name);
    if (!method) return std::unexpected(label + " is not a method of the application.");
    if (!arguments.is_array() || arguments.size() != method->arity)
        return std::unexpected(label + " takes " + std::to_string(method->arity) + " arguments, got " +
                               std::to_string(arguments.is_array() ? arguments.size() : 0) + ".");
    Arguments texts;
    for (const auto& argument : arguments) {
        if (!argument.is_string())
            return std::unexpected("Argument " + std::to_string(texts.size() + 1) + " of " + label +
                                   " must be a text.");
        texts.push_back(argument.get<std::string>());
    }
    return method->invoke(app, texts);
}

}  // namespace app
