// The built-in script members of a schema value: its file name, a few settings of the
// held schema, and writing and reading the schema as a stored-schema file through the
// process's file service.
#include <cmath>
#include <optional>

#include "schemamodel/class_ids.h"
#include "schemamodel/schema_interfaces.h"
#include "schemamodel/schema_value_members.h"
#include "services/file_service.h"
#include "tavo/exception.h"
#include "tavo/script_context.h"
#include "tavo/script_errors.h"
#include "tavo/stream_objects.h"

namespace schemamodel {
namespace {

using tavo::InterfacePtr;

// Script members are built here as descriptions whose lambdas get the schema value as an argument
// and look up its schema anew on each call, so a schema replaced by Read is seen by the next
// access. Property reads turn a missing schema into 0 or false, property writes return false, and
// Write throws. Write and Read settle the file name first, then move the schema through a list
// stream bound to a file, and change the value itself only after that has succeeded.
InterfacePtr<IGraphicalSchema> heldSchema(IGraphicalSchemaValue& self) {
    InterfacePtr<IGraphicalSchema> schema;
    self.getSchema(schema.put());
    return schema;
}

// Empty when no schema is held or its view does not offer IViewProperties, so callers test the
// result before using it.
InterfacePtr<IViewProperties> viewPropertiesOf(IGraphicalSchemaValue& self) {
    auto schema = heldSchema(self);
    if (!schema) return {};
    InterfacePtr<IUnknown> view;
    schema->getViewProperties(view.put());
    return tavo::queryInterface<IViewProperties>(view.get());
}

// The whole number a value holds, when it holds one within int32.
std::optional<std::int32_t> wholeNumber(const tavo::Value& value) {
    if (!value.isNumber()) return std::nullopt;
    double n = value.getNumber();
    // The range test is written negated so that NaN, which fails every comparison, is refused too.
    // It also has to come before the cast, since converting a double outside int32 is undefined.
    // So 3.0 gives 3, while 2.5 and 2147483648 give nothing.
    if (!(n >= INT32_MIN && n <= INT32_MAX) || std::trunc(n) != n) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

[[noreturn]] void fail(const char16_t* text) { throw tavo::Exception(tavo::kGeneralExceptionId, text); }

// Never returns an empty pointer: a missing process and a failed creation both end in the same
// exception, so callers use the result unchecked.
template <class I>
InterfacePtr<I> makeObject(const GUID& clsid) {
    InterfacePtr<I> object;
    if (TIKO_Process* process = tavo::current_process()) process->createObject(clsid, I::iid, object.putVoid());
    if (!object) fail(u"The process cannot make an object the schema value needs");
    return object;
}

// The file a Write or Read names: its argument, or else the value's own file name.
// A name with a protocol ("file://...") is taken as a URL, any other as a file path.
tavo::URL fileOf(IGraphicalSchemaValue& self, const tavo::Value& argument) {
    if (!argument.isString()) tavo::parameter_type_mismatch(0);
    orsa::BasicString name = argument.getString();
    // An empty argument stands for the value's own file name; when that is empty as well, the call
    // is refused as a bad first parameter.
    if (name.empty()) name = self.getFileName();
    if (name.empty()) tavo::parameter_value_mismatch(0);
    std::size_t separator = name.find(orsa::BasicString(u"://"));
    if (separator == orsa::BasicString::npos || separator == 0) return tavo::URL(u"file", name);
    return tavo::URL(name.substr(0, separator), name.substr(separator + 3));
}

IFileService& fileService() {
    TIKO_Process* process = tavo::current_process();
    auto* files = process ? static_cast<IFileService*>(process->getService(IFileService::iid)) : nullptr;
    if (!files) fail(u"The process has no file service");
    return *files;
}

// adopt takes over the reference that openStream returns, so the stream is released when the last
// pointer to it goes.
InterfacePtr<IUnknown> openFile(const tavo::URL& url, std::uint32_t flags) {
    return InterfacePtr<IUnknown>::adopt(fileService().openStream(url, flags));
}

// The file is opened before the writer is made and bound, so a failure in those later steps comes
// when the file is already open for writing.
void writeSchema(IGraphicalSchema& schema, const tavo::URL& url) {
    auto stream = openFile(url, kOpenForWriting);
    auto writer = makeObject<IStreamBinding>(platform::kListStreamWriterClass);
    auto holder = tavo::queryInterface<IListOutStreamHolder>(writer.get());
    auto persist = tavo::queryInterface<IListStreamPersist>(&schema);
    if (!holder || !persist || !writer->bind(stream.get())) fail(u"The schema cannot be written");
    persist->save(holder.get());
    // The writer is closed before the flush, so that the flush also covers anything the writer
    // passes on while closing. A stream that does not offer IFileStream skips the flush and counts
    // as written.
    writer->close();
    auto file = tavo::queryInterface<IFileStream>(stream.get());
    if (file && !file->flush()) fail(u"The schema file cannot be written");
}

// A new schema object, so that a damaged file leaves the held schema as it was.
InterfacePtr<IGraphicalSchema> readSchema(const tavo::URL& url) {
    auto stream = openFile(url, 0);
    auto schema = makeObject<IGraphicalSchema>(kGraphicalSchemaClass);
    auto reader = makeObject<IStreamBinding>(platform::kListStreamReaderClass);
    auto holder = tavo::queryInterface<IListInStreamHolder>(reader.get());
    auto persist = tavo::queryInterface<IListStreamPersist>(schema.get());
    if (!holder || !persist || !reader->bind(stream.get())) fail(u"The schema cannot be read");
    // An exception from load leaves this function before the new schema is returned, so the caller
    // never gets a half-read one.
    persist->load(holder.get());
    reader->close();
    return schema;
}

// The default value lets a script leave the argument out; fileOf then falls back to the value's
// own file name.
ScriptParameter fileNameParameter() {
    return {u"FileName", u"ИмяФайла", {{tavo::kStringTypeId}}, tavo::Value(orsa::BasicString())};
}

ScriptProperty fileNameProperty() {
    ScriptProperty p{u"FileName", u"ИмяФайла", {{tavo::kStringTypeId}}, {}, {}, {}, false};
    p.read = [](IGraphicalSchemaValue& self) { return tavo::Value(self.getFileName()); };
    p.write = [](IGraphicalSchemaValue& self, const tavo::Value& value) {
        if (!value.isString()) tavo::property_type_mismatch();
        self.setFileName(value.getString());
        return true;
    };
    return p;
}

// No write function is set, so the count can only be read; it is 0 when no schema is held.
ScriptProperty elementCountProperty() {
    ScriptProperty p{u"ElementCount", u"КоличествоЭлементов", {{tavo::kNumberTypeId}}, {}, {}, {}, false};
    p.read = [](IGraphicalSchemaValue& self) {
        auto schema = heldSchema(self);
        return tavo::Value(static_cast<double>(schema ? schema->getElementCount() : 0));
    };
    return p;
}

ScriptProperty useOutputProperty() {
    ScriptProperty p{u"UseOutput", u"ИспользованиеВывода", {{tavo::kNumberTypeId}}, {}, {}, {}, false};
    p.read = [](IGraphicalSchemaValue& self) {
        auto schema = heldSchema(self);
        return tavo::Value(static_cast<double>(schema ? schema->getOutputMode() : 0));
    };
    p.write = [](IGraphicalSchemaValue& self, const tavo::Value& value) {
        auto mode = wholeNumber(value);
        // Only 0, 1 and 2 are accepted; 3, 1.5 and a string all raise the same type mismatch. The
        // test comes before the schema is looked up, so a bad value is reported even when no
        // schema is held.
        if (!mode || *mode < 0 || *mode > 2) tavo::property_type_mismatch();
        auto schema = heldSchema(self);
        if (!schema) return false;
        schema->setUseOutput(*mode);
        return true;
    };
    return p;
}

ScriptProperty useGridProperty() {
    ScriptProperty p{u"UseGrid", u"ИспользоватьСетку", {{tavo::kBooleanTypeId}}, {}, {}, {}, false};
    p.read = [](IGraphicalSchemaValue& self) {
        auto view = viewPropertiesOf(self);
        // False stands both for a grid that is off and for a missing view.
        return tavo::Value(view && view->isGridEnabled());
    };
    p.write = [](IGraphicalSchemaValue& self, const tavo::Value& value) {
        if (!value.isBoolean()) tavo::property_type_mismatch();
        auto view = viewPropertiesOf(self);
        if (!view) return false;
        view->setGridEnabled(value.getBoolean());
        return true;
    };
    return p;
}

ScriptMethod writeMethod() {
    ScriptMethod m{u"Write", u"Записать", {fileNameParameter()}, false, {}, {}};
    m.body = [](IGraphicalSchemaValue& self, const std::vector<tavo::Value>& arguments, tavo::Value&) {
        tavo::URL url = fileOf(self, arguments[0]);
        auto schema = heldSchema(self);
        if (!schema) fail(u"The schema value holds no schema");
        writeSchema(*schema, url);
        // The name is remembered only after the write has succeeded, and only when the argument
        // gave one. With the file name "a", Write("b") makes it "b", while a failed Write("b")
        // leaves "a".
        if (!arguments[0].getString().empty()) self.setFileName(arguments[0].getString());
        return true;
    };
    return m;
}

ScriptMethod readMethod() {
    ScriptMethod m{u"Read", u"Прочитать", {fileNameParameter()}, false, {}, {}};
    m.body = [](IGraphicalSchemaValue& self, const std::vector<tavo::Value>& arguments, tavo::Value&) {
        // No held schema is needed here. If reading throws, neither the schema nor the file name
        // of the value has changed.
        auto schema = readSchema(fileOf(self, arguments[0]));
        self.setSchema(schema.get());
        if (!arguments[0].getString().empty()) self.setFileName(arguments[0].getString());
        return true;
    };
    return m;
}

ScriptMethod hasElementMethod() {
    ScriptMethod m{u"HasElement", u"ЕстьЭлемент", {}, true, {{tavo::kBooleanTypeId}}, {}};
    // Having no default, unlike the file name parameter, the id must be given.
    m.parameters.push_back({u"Id", u"Идентификатор", {{tavo::kNumberTypeId}}, std::nullopt});
    m.body = [](IGraphicalSchemaValue& self, const std::vector<tavo::Value>& arguments, tavo::Value& result) {
        if (!arguments[0].isNumber()) tavo::parameter_type_mismatch(0);
        auto id = wholeNumber(arguments[0]);
        auto schema = heldSchema(self);
        // A number that cannot be an id, such as 2.5 or one beyond int32, gives false rather than
        // an error; only an argument that is not a number is refused.
        result = tavo::Value(schema && id && schema->findElementIndex(*id) >= 0);
        return true;
    };
    return m;
}

}  // namespace

// The list is built on the first call, which C++ makes thread-safe for a static local, and later
// calls share it. One constant list can serve every schema value because the lambdas capture
// nothing. A new member takes effect only once its function is added to the lists here.
std::shared_ptr<const ScriptMemberList> builtInSchemaValueMembers() {
    static const std::shared_ptr<const ScriptMemberList> list = [] {
        auto members = std::make_shared<ScriptMemberList>();
        members->properties = {fileNameProperty(), elementCountProperty(), useOutputProperty(), useGridProperty()};
        members->methods = {writeMethod(), readMethod(), hasElementMethod()};
        return members;
    }();
    return list;
}

}  // namespace schemamodel
