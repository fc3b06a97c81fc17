// The schema value's Write and Read: a stored-schema file through the process's file
// service; a successful Read leaves a new schema object in the value.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model_test_support.h"
#include "schemamodel/schema_value_members.h"
#include "services/file_service.h"
#include "tavo/script_context.h"
#include "tavo/script_errors.h"

namespace model_test {
namespace {

namespace fs = std::filesystem;
using namespace schemamodel;
using tavo::Value;

// Drives the schema value's Write and Read through callMethod, against real files. The fixture
// makes a directory for the test and points the process's file service at it, so relative names in
// the cases resolve below `base`. Cases compare the address of the held schema to tell a replaced
// schema from a kept one, and the element ids to see whether its content came through.
Value text(const char16_t* t) { return Value(orsa::BasicString(t)); }

class SchemaValueFilesTest : public SchemaModelTest {
  protected:
    // The process id and the case name go into the directory name, so cases run in parallel
    // processes do not meet in one directory. The directory is made before the file service is
    // pointed at it.
    SchemaValueFilesTest()
        : base(fs::temp_directory_path() /
               ("schema-value-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(base);
        auto* files = static_cast<IFileService*>(process->getService(IFileService::iid));
        platform::FileService::from(files)->setBaseDirectory(base);
        value = newValue();
    }
    ~SchemaValueFilesTest() override {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the whole test program.
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    InterfacePtr<IGraphicalSchemaValue> newValue() {
        InterfacePtr<IGraphicalSchemaValue> made;
        process->createObject(kGraphicalSchemaValueClass, IGraphicalSchemaValue::iid, made.putVoid());
        return made;
    }

    static bool call(IGraphicalSchemaValue& target, std::int32_t method, std::vector<Value> arguments) {
        // The script call takes pointers. They point into `arguments`, which is this function's
        // own copy and is not resized before the call returns, so they stay valid.
        std::vector<Value*> pointers;
        for (Value& a : arguments) pointers.push_back(&a);
        return tavo::queryInterface<IScriptContext>(&target)->callMethod(method, nullptr, pointers);
    }

    static InterfacePtr<IGraphicalSchema> schemaOf(IGraphicalSchemaValue& target) {
        InterfacePtr<IGraphicalSchema> schema;
        target.getSchema(schema.put());
        return schema;
    }

    // A schema of every kind, with one setting off its default, held by `value`.
    InterfacePtr<IGraphicalSchema> holdSchema() {
        auto schema = newSchema();
        addEveryKind(*schema);
        // The default is 0, so a 2 found after reading shows that settings travel through the file
        // as well as elements.
        schema->setUseOutput(2);
        value->setSchema(schema.get());
        return schema;
    }

    fs::path base;
    InterfacePtr<IGraphicalSchemaValue> value;
};

TEST_F(SchemaValueFilesTest, ReadingReplacesTheHeldSchemaByTheOneWritten) {
    auto written = holdSchema();
    ASSERT_TRUE(call(*value, kWriteMethod, {text(u"maps/order.qsh")}));
    EXPECT_EQ(value->getFileName(), orsa::BasicString(u"maps/order.qsh"));
    // The fixture made only `base`, so the write itself has to create the folder `maps`.
    EXPECT_TRUE(fs::is_regular_file(base / "maps" / "order.qsh"));

    auto reader = newValue();
    auto before = newSchema();
    reader->setSchema(before.get());
    // The prefixed name reaches the same file that was written without the prefix, yet the value
    // keeps the name exactly as it was given.
    ASSERT_TRUE(call(*reader, kReadMethod, {text(u"file://maps/order.qsh")}));
    auto read = schemaOf(*reader);
    ASSERT_TRUE(read);
    EXPECT_NE(read.get(), before.get()) << "a new schema object, which its shower must take anew";
    EXPECT_EQ(before->getElementCount(), 0) << "the schema held before is left as it was";
    EXPECT_EQ(idsOf(*read), idsOf(*written));
    EXPECT_EQ(read->getOutputMode(), 2);
    EXPECT_EQ(reader->getFileName(), orsa::BasicString(u"file://maps/order.qsh"));
}

TEST_F(SchemaValueFilesTest, ALeftOutFileNameIsTheValuesOwn) {
    auto written = holdSchema();
    value->setFileName(u"own.qsh");
    ASSERT_TRUE(call(*value, kWriteMethod, {}));
    EXPECT_TRUE(fs::is_regular_file(base / "own.qsh"));
    ASSERT_TRUE(call(*value, kReadMethod, {}));
    // The value still held `written` when Read was called, so a different address means the schema
    // was replaced and not refilled.
    EXPECT_NE(schemaOf(*value).get(), written.get());
    EXPECT_EQ(idsOf(*schemaOf(*value)), idsOf(*written));
    EXPECT_EQ(value->getFileName(), orsa::BasicString(u"own.qsh"));
}

TEST_F(SchemaValueFilesTest, AFailedReadKeepsTheSchemaAndTheFileName) {
    auto held = holdSchema();
    value->setFileName(u"kept.qsh");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before it is read. Its content opens two braces and closes neither.
    std::ofstream(base / "damaged.qsh") << "{1,{2,";
    const char16_t* names[] = {u"damaged.qsh", u"missing.qsh", u"../outside.qsh"};
    for (const char16_t* name : names) {
        // Three ways to fail: broken content, no such file, and a path that leaves the base
        // directory. Read may change the value only once loading has succeeded, or the two checks
        // below would see a half-finished change.
        EXPECT_THROW(call(*value, kReadMethod, {text(name)}), tavo::Exception) << orsa::toUtf8(name);
        EXPECT_EQ(schemaOf(*value).get(), held.get());
        EXPECT_EQ(value->getFileName(), orsa::BasicString(u"kept.qsh"));
    }
}

TEST_F(SchemaValueFilesTest, WriteAndReadCheckTheirParameter) {
    holdSchema();
    for (std::int32_t method : {kWriteMethod, kReadMethod}) {
        SCOPED_TRACE(method);
        try {
            call(*value, method, {Value(1.0)});
            ADD_FAILURE() << "a number is no file name";
        } catch (const tavo::ScriptError& e) {
            EXPECT_TRUE(e.id() == tavo::kParameterTypeMismatchId);
            EXPECT_EQ(e.parameterIndex(), 0);
        }
        try {
            // The value was given no file name in this case, so leaving out the parameter leaves
            // nothing to fall back on. That counts as a bad value, not as a wrong type.
            call(*value, method, {});
            ADD_FAILURE() << "no name given and none of its own";
        } catch (const tavo::ScriptError& e) {
            EXPECT_TRUE(e.id() == tavo::kParameterValueMismatchId);
        }
    }
    auto empty = newValue();
    EXPECT_THROW(call(*empty, kWriteMethod, {text(u"x.qsh")}), tavo::Exception) << "no schema to write";
    // The missing schema must be noticed before the file is opened, or an empty file would be left
    // behind.
    EXPECT_FALSE(fs::exists(base / "x.qsh"));
}

}  // namespace
}  // namespace model_test
