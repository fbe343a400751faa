/*
 * Turns a call by name with JSON arguments into a call on App, and its result back into JSON. One
 * table pairs each method's name with its argument kinds and a function; methodNames and call both
 * read it, so a name that is listed can also be called. call checks the number and kinds of the
 * arguments before the function runs, which is why the functions index their arguments without
 * checks of their own.
 */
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
    // Decided at compile time: an outcome of void has no value to convert, so the other branch
    // would not compile for it.
    if constexpr (std::is_void_v<T>)
        return nlohmann::json();
    else
        return nlohmann::json(*outcome);
}

// The kinds of a method's arguments, one letter each: 't' a text, 'f' a flag, which
// reaches the method as "true" or "false".
struct Method {
    std::string_view name;
    // Its length is also the number of arguments, so it has to cover each index that `invoke`
    // reads: "ttf" allows a[0] to a[2].
    std::string_view arguments;
    Invoke invoke;
};

const std::array<Method, 26>& methods() {
    // Built on the first call and kept until the program ends, so pointers to its entries stay
    // valid. The size in the type has to follow the entries: one too many does not compile, one
    // too few leaves an entry with an empty name and no function.
    static const std::array<Method, 26> table{{
        {"Status", "", [](App& app, const Arguments&) { return answer(app.Status()); }},
        {"Setup", "", [](App& app, const Arguments&) { return answer(app.Setup()); }},
        {"CancelSetup", "",
         [](App& app, const Arguments&) -> engine::Outcome<nlohmann::json> {
             // There is neither a value nor a failure to pass on, so the answer is null.
             app.CancelSetup();
             return nlohmann::json();
         }},
        {"SelectDocuments", "", [](App& app, const Arguments&) { return answer(app.SelectDocuments()); }},
        {"SelectFolder", "", [](App& app, const Arguments&) { return answer(app.SelectFolder()); }},
        {"ListDocuments", "t", [](App& app, const Arguments& a) { return answer(app.ListDocuments(a[0])); }},
        {"SelectOutput", "t", [](App& app, const Arguments& a) { return answer(app.SelectOutput(a[0])); }},
        {"CheckDocument", "t",
         [](App& app, const Arguments& a) -> engine::Outcome<nlohmann::json> {
             // CheckDocument returns a plain value, with no outcome for `answer` to unwrap, so it
             // is converted here.
             return nlohmann::json(app.CheckDocument(a[0]));
         }},
        {"DetectSetLanguage", "t", [](App& app, const Arguments& a) { return answer(app.DetectSetLanguage(a[0])); }},
        {"Redact", "tt", [](App& app, const Arguments& a) { return answer(app.Redact(a[0], a[1])); }},
        {"RedactInSet", "ttf",
         [](App& app, const Arguments& a) { return answer(app.RedactInSet(a[0], a[1], a[2] == "true")); }},
        {"OpenFromSet", "t", [](App& app, const Arguments& a) { return answer(app.OpenFromSet(a[0])); }},
        {"RemoveFromSet", "t", [](App& app, const Arguments& a) { return answer(app.RemoveFromSet(a[0])); }},
        {"ReviewRedaction", "t", [](App& app, const Arguments& a) { return answer(app.ReviewRedaction(a[0])); }},
        {"ValueLists", "", [](App& app, const Arguments&) { return answer(app.ValueLists()); }},
        {"SetValueList", "tt", [](App& app, const Arguments& a) { return answer(app.SetValueList(a[0], a[1])); }},
        {"PrepareEngine", "t", [](App& app, const Arguments& a) { return answer(app.PrepareEngine(a[0])); }},
        {"CancelRedaction", "",
         [](App& app, const Arguments&) -> engine::Outcome<nlohmann::json> {
             app.CancelRedaction();
             return nlohmann::json();
         }},
        {"SaveRedactedFile", "t", [](App& app, const Arguments& a) { return answer(app.SaveRedactedFile(a[0])); }},
        {"SaveAll", "", [](App& app, const Arguments&) { return answer(app.SaveAll()); }},
        {"DiscardRedaction", "",
         [](App& app, const Arguments&) -> engine::Outcome<nlohmann::json> {
             app.DiscardRedaction();
             return nlohmann::json();
         }},
        {"RevealDocument", "", [](App& app, const Arguments&) { return answer(app.RevealDocument()); }},
        {"About", "", [](App& app, const Arguments&) { return answer(engine::Outcome<ProgramInfo>(app.About())); }},
        {"OpenUserGuide", "", [](App& app, const Arguments&) { return answer(app.OpenUserGuide()); }},
        {"InterfaceLanguage", "",
         [](App& app, const Arguments&) { return answer(engine::Outcome<LanguageSetting>(app.InterfaceLanguage())); }},
        {"SetInterfaceLanguage", "t",
         [](App& app, const Arguments& a) { return answer(app.SetInterfaceLanguage(a[0])); }},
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
    const auto kinds = method->arguments;
    // The array test comes first because a JSON object has a size too. Extra arguments are refused
    // just like missing ones.
    if (!arguments.is_array() || arguments.size() != kinds.size())
        return std::unexpected(label + " takes " + std::to_string(kinds.size()) + " arguments, got " +
                               std::to_string(arguments.is_array() ? arguments.size() : 0) + ".");
    Arguments texts;
    for (const auto& argument : arguments) {
        // Each round adds one text, so texts.size() is the index of the argument at hand.
        bool flag = kinds[texts.size()] == 'f';
        if (flag ? !argument.is_boolean() : !argument.is_string())
            return std::unexpected("Argument " + std::to_string(texts.size() + 1) + " of " + label + " must be a " +
                                   (flag ? "flag." : "text."));
        // For "ttf", `["a.pdf", "en", true]` becomes the texts "a.pdf", "en" and "true", and the
        // table's function compares the last one with "true". The text "true" in place of the flag
        // is refused above as argument 3, before anything runs.
        texts.push_back(flag ? (argument.get<bool>() ? "true" : "false") : argument.get<std::string>());
    }
    return method->invoke(app, texts);
}

}  // namespace app
