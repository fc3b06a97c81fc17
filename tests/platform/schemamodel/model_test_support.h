// A process with stand-in views for the eleven element kinds, schemas made through
// it, and the stored-form round trip through the platform's stream objects.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "com/object.h"
#include "platform/catalog.h"
#include "schemamodel/interfaces.h"
#include "tavo/interface_ptr.h"
#include "tavo/exception.h"
#include "tavo/stream_objects.h"

namespace model_test {

using tavo::InterfacePtr;

// What a test learns of a view besides IItemModelBinding.
struct ITestView : IUnknown {
    static constexpr GUID iid = com::guid("EFFC2354-7605-41C2-986A-CADEE3E4A434");
    virtual GUID viewClass() = 0;
    virtual IItemModel* boundModel() = 0;  // as stored: not counted
    virtual int bindCount() = 0;
};

// A view as the editor's item classes behave towards the model: it keeps the model
// without a reference and releases the argument of setModel.
class TestView : public com::ComObjectRoot, public IItemModelBinding, public ITestView {
  public:
    static const com::InterfaceEntry* interfaceMap();
    static std::atomic<int> live;

    explicit TestView(const GUID& viewClass) : class_(viewClass) { ++live; }
    ~TestView() override { --live; }

    void setModel(IItemModel* model) override;
    void bindTextsToMainLanguage() override {}
    void unbindTextsFromMainLanguage() override {}
    void getModel(IItemModel** model) override;

    GUID viewClass() override { return class_; }
    IItemModel* boundModel() override { return model_; }
    int bindCount() override { return binds_; }

  private:
    GUID class_;
    IItemModel* model_ = nullptr;
    int binds_ = 0;
};

// Every test runs in its own process whose view classes are the test views.
class SchemaModelTest : public ::testing::Test {
  protected:
    SchemaModelTest();
    ~SchemaModelTest() override;

    InterfacePtr<IGraphicalSchema> newSchema();
    // One element of every kind 0-10, in kind order, through createElement.
    std::vector<InterfacePtr<IItemModel>> addEveryKind(IGraphicalSchema& schema);
    InterfacePtr<IItemModel> element(IGraphicalSchema& schema, std::int32_t index);
    InterfacePtr<IUnknown> viewOf(IItemModel& model);

    // The stored form, written through a writer object bound to a memory block.
    std::string save(IUnknown& persistent);
    // Reads `text` through a reader object bound to a memory block.
    void load(IUnknown& persistent, const std::string& text);

    std::unique_ptr<TIKO_Process> process;
};

// The ids of the schema's elements in order.
std::vector<std::int32_t> idsOf(IGraphicalSchema& schema);

}  // namespace model_test
