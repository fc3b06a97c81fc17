/*
 * Carries out one script line against a control: finds the member by name, turns the remaining
 * words into values, makes the call and logs the outcome. Failures go two ways. A line that cannot
 * be carried out returns false with a reason before any member is read, set or called, while a
 * refusal or a script exception from the member itself is logged and still returns true. Values
 * are logged in much the same notation as the lines use, so output and input can be compared.
 */
#include "ScriptActions.h"

#include <cstdlib>
#include <vector>

#include "SessionLog.h"
#include "orsa/string.h"
#include "process/process.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/context_exception.h"
#include "tavo/interface_ptr.h"
#include "tavo/script_context.h"
#include "tavo/script_errors.h"
#include "tavo/value_objects.h"
#include "tavo/value_type.h"

namespace host {
namespace {

// The platform's value factory, for the enumeration values a line names.
constexpr GUID kValueFactoryClass = com::guid("1B98D45F-784E-47F1-A33F-02D9C0B4A73B");

// std::to_string gives six decimals, so 2.5 arrives as "2.500000" and is cut to "2.5", and 3
// becomes "3." and then "3". The point stops the trimming, which keeps the zeros of 100. Values
// that round to zero at six decimals show no digits of their own.
std::string numberText(double n) {
    std::string text = std::to_string(n);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Reads PREFIX=N: for "output=2" the number starts after the seven characters of "output=". The
// value is made by the platform's factory, so this also returns false when there is no current
// process or the factory cannot be created.
bool enumerationOf(const std::string& word, const char* prefix, const GUID& type, tavo::Value& value) {
    const std::string start = std::string(prefix) + "=";
    if (word.rfind(start, 0) != 0) return false;
    char* end = nullptr;
    const long code = std::strtol(word.c_str() + start.size(), &end, 10);
    // Refuses both trailing characters ("output=2x") and a missing number ("output=").
    if (!end || *end || end == word.c_str() + start.size()) return false;
    tavo::InterfacePtr<IValueFactory> factory;
    TIKO_Process* process = tavo::current_process();
    if (!process || !process->createObject(kValueFactoryClass, IValueFactory::iid, factory.putVoid())) return false;
    tavo::IValue* made = nullptr;
    factory->makeValue(&made, type, static_cast<std::int32_t>(code));
    // Takes over the reference that makeValue returned, so it is released when this function ends.
    auto held = tavo::InterfacePtr<tavo::IValue>::adopt(made);
    value = tavo::Value(static_cast<IUnknown*>(held.get()));
    return true;
}

// A value as a line writes it; false for a word that is none.
bool valueOf(const std::string& word, tavo::Value& value) {
    if (word == "true" || word == "false") {
        value = tavo::Value(word == "true");
        return true;
    }
    // Only the opening quote marks a text and is removed; everything after it is kept as it
    // stands. Testing this before the numbers keeps "5 a text.
    if (!word.empty() && word[0] == '"') {
        value = tavo::Value(orsa::fromUtf8(word.substr(1)));
        return true;
    }
    // A failed enumeration falls through to the number test, which refuses it because the word
    // starts with letters.
    if (enumerationOf(word, "output", tavo::kOutputSettingTypeId, value)) return true;
    if (enumerationOf(word, "print-dialog", tavo::kPrintDialogTypeId, value)) return true;
    char* end = nullptr;
    const double n = std::strtod(word.c_str(), &end);
    // An empty word needs its own test: strtod stops at its terminator, which would otherwise look
    // like a complete number.
    if (word.empty() || *end) return false;
    value = tavo::Value(n);
    return true;
}

// A value as the log shows it.
std::string describe(const tavo::Value& value) {
    // The plain kinds are tested first, since getObject is meant only for what remains. The object
    // is then identified by the interfaces it answers, and the first match decides the text.
    if (value.isEmpty()) return "(no value)";
    if (value.isBoolean()) return value.getBoolean() ? "true" : "false";
    if (value.isNumber()) return numberText(value.getNumber());
    if (value.isString()) {
        std::string text = "\"";
        text += orsa::toUtf8(value.getString());
        text += '"';
        return text;
    }
    IUnknown* object = value.getObject();
    if (auto e = tavo::queryInterface<IEnumerationValue>(object)) {
        auto typed = tavo::queryInterface<tavo::IValue>(object);
        // Both enumerations answer the same interface, so only the type id tells them apart.
        const bool output = typed && typed->getTypeId() && *typed->getTypeId() == tavo::kOutputSettingTypeId;
        return std::string(output ? "output=" : "print-dialog=") + std::to_string(e->getCode());
    }
    if (auto border = tavo::queryInterface<IBorderValue>(object)) {
        tavo::TqBorder b;
        border->getBorder(b);
        return "border type " + std::to_string(b.descriptor.kind) + " width " + std::to_string(b.descriptor.variant);
    }
    if (tavo::queryInterface<IColorValue>(object)) return "a colour";
    if (auto schemaValue = tavo::queryInterface<IGraphicalSchemaValue>(object)) {
        tavo::InterfacePtr<IGraphicalSchema> schema;
        schemaValue->getSchema(schema.put());
        return schema ? "a schema of " + std::to_string(schema->getElementCount()) + " elements" : "an empty value";
    }
    return "an object";
}

std::string scriptErrorText(const tavo::ScriptError& e) {
    // An id outside these three is still reported, under the general name. A negative parameter
    // index means that no parameter is named.
    const char* what = e.id() == tavo::kPropertyTypeMismatchId    ? "property type mismatch"
                       : e.id() == tavo::kParameterTypeMismatchId  ? "parameter type mismatch"
                       : e.id() == tavo::kParameterValueMismatchId ? "parameter value mismatch"
                                                                   : "script error";
    return e.parameterIndex() >= 0 ? std::string(what) + " (parameter " + std::to_string(e.parameterIndex()) + ")"
                                   : what;
}

// Lists the numbers of the set bits, lowest first: 0x5 gives "0, 2", and no bits give "none".
std::string categoriesText(std::uint32_t categories) {
    std::string text;
    for (int c = 0; c < 32; ++c)
        if (categories & (1u << c)) text += (text.empty() ? "" : ", ") + std::to_string(c);
    return text.empty() ? "none" : text;
}

}  // namespace

// The line must have at least two words, the verb and the member name, because both are read
// without a size check.
bool performScript(IUnknown* control, const SessionAction& action, SessionLog& log, std::string& reason) {
    auto script = tavo::queryInterface<IScriptContext>(control);
    if (!script) {
        reason = "the control has no script context";
        return false;
    }
    const std::string& verb = action.words[0];
    const std::string& name = action.words[1];
    const orsa::BasicString member = orsa::fromUtf8(name);
    const std::vector<std::string> rest(action.words.begin() + 2, action.words.end());
    if (verb != "get" && verb != "set" && verb != "call") {
        reason = "a script line gets, sets or calls, not \"" + verb + "\"";
        return false;
    }
    const bool isProperty = verb != "call";
    // Properties and methods are looked up separately, each with its own numbering, so the index
    // must be used only with calls of the same kind.
    const std::int32_t index = isProperty ? script->findProp(member.c_str()) : script->findMethod(member.c_str());
    if (index < 0) {
        reason = std::string("the field has no ") + (isProperty ? "property" : "method") + " \"" + name + "\"";
        return false;
    }
    // A get takes no value and a set exactly one; the last test limits a call to one argument.
    if ((verb == "get" && !rest.empty()) || (verb == "set" && rest.size() != 1) || rest.size() > 1) {
        reason = "\"script " + verb + "\" takes " + (verb == "get" ? "no value" : verb == "set" ? "one value" : "at most one argument");
        return false;
    }
    // Every argument is converted before the control is called, so an unreadable word has no
    // effect on it.
    std::vector<tavo::Value> arguments(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (!valueOf(rest[i], arguments[i])) {
            reason = "not a value: " + rest[i];
            return false;
        }
    try {
        if (verb == "get") {
            tavo::Value value;
            const bool read = script->getPropVal(index, &value);
            log.write("script", name + " = " + (read ? describe(value) : "(not read)"));
        } else if (verb == "set") {
            const bool written = script->setPropVal(index, &arguments[0]);
            log.write("script", name + " set to " + describe(arguments[0]) + (written ? "" : " (refused)"));
        } else {
            // The method takes pointers, so `arguments` must keep its size and outlive the call.
            // It is passed on even when empty.
            std::vector<tavo::Value*> pointers;
            for (auto& a : arguments) pointers.push_back(&a);
            tavo::Value result;
            const bool called = script->callMethod(index, &result, pointers);
            std::string text = name + " called";
            if (!called) text += " (refused)";
            // The result is logged only for methods that declare one; for others it would read as
            // "(no value)".
            if (script->hasRetVal(index)) text += ": " + describe(result);
            log.write("script", text);
        }
    } catch (const tavo::ScriptError& e) {
        // Handlers are tried in order, so the general tavo::Exception stands last, after the two
        // that can log more detail. Other exceptions pass through to the caller.
        log.write("script error", name + ": " + scriptErrorText(e));
    } catch (const tavo::ContextException& e) {
        log.write("script error", name + ": " + orsa::toUtf8(e.text()) + " (category " + categoriesText(e.categories()) + ")");
    } catch (const tavo::Exception& e) {
        log.write("script error", name + ": " + orsa::toUtf8(e.text()));
    }
    return true;
}

}  // namespace host
