#include "model_test_support.h"

#include <utility>

#include "com/class_factory.h"
#include "process/process.h"

namespace model_test {

std::atomic<int> TestView::live{0};

const com::InterfaceEntry* TestView::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<TestView, IItemModelBinding>(),
                                              com::entry<TestView, ITestView>(), com::endOfMap()};
    return map;
}

void TestView::setModel(IItemModel* model) {
    model_ = model;
    ++binds_;
    if (model) model->Release();  // the argument came with a reference
}

void TestView::getModel(IItemModel** model) {
    *model = model_;
    if (model_) model_->AddRef();
}

namespace {

template <int Kind>
class TestViewOf : public TestView {
  public:
    TestViewOf() : TestView(schemamodel::kViewClasses[Kind]) {}
};

template <int Kind>
void registerView(TIKO_Process& process) {
    IClassFactory* factory = com::makeObject<com::ClassFactory>(&com::createInstance<TestViewOf<Kind>>);
    ClassRegistration record;
    record.clsid = schemamodel::kViewClasses[Kind];
    record.moduleName = "test views";
    process.registerClass(record, factory);
    factory->Release();
}

template <int... Kinds>
void registerViews(TIKO_Process& process, std::integer_sequence<int, Kinds...>) {
    (registerView<Kinds>(process), ...);
}

template <class I>
InterfacePtr<I> make(TIKO_Process& process, const GUID& clsid) {
    InterfacePtr<I> result;
    process.createObject(clsid, I::iid, result.putVoid());
    return result;
}

}  // namespace

SchemaModelTest::SchemaModelTest() : process(platform::createStandardProcess()) {
    registerViews(*process, std::make_integer_sequence<int, schemamodel::kElementKindCount>());
}

SchemaModelTest::~SchemaModelTest() { tavo::set_current_process(nullptr); }

InterfacePtr<IGraphicalSchema> SchemaModelTest::newSchema() {
    auto schema = make<IGraphicalSchema>(*process, schemamodel::kGraphicalSchemaClass);
    EXPECT_TRUE(schema);
    return schema;
}

std::vector<InterfacePtr<IItemModel>> SchemaModelTest::addEveryKind(IGraphicalSchema& schema) {
    std::vector<InterfacePtr<IItemModel>> made;
    for (std::int32_t kind = 0; kind < schemamodel::kElementKindCount; ++kind) {
        InterfacePtr<IItemModel> model;
        EXPECT_TRUE(schema.createElement(model.put(), kind, 0, 0)) << "kind " << kind;
        made.push_back(std::move(model));
    }
    return made;
}

InterfacePtr<IItemModel> SchemaModelTest::element(IGraphicalSchema& schema, std::int32_t index) {
    InterfacePtr<IItemModel> model;
    EXPECT_TRUE(schema.getElement(model.put(), index)) << "index " << index;
    return model;
}

InterfacePtr<IUnknown> SchemaModelTest::viewOf(IItemModel& model) {
    InterfacePtr<IUnknown> view;
    model.getView(view.put());
    return view;
}

std::string SchemaModelTest::save(IUnknown& persistent) {
    auto block = make<IMemoryBlock>(*process, platform::kMemoryBlockClass);
    auto writer = make<IStreamBinding>(*process, platform::kListStreamWriterClass);
    EXPECT_TRUE(writer->bind(block.get()));
    auto holder = tavo::queryInterface<IListOutStreamHolder>(writer.get());
    tavo::queryInterface<IListStreamPersist>(&persistent)->save(holder.get());
    writer->close();
    std::string text(block->getSize(), '\0');
    block->rewind();
    block->read(text.data(), text.size());
    return text;
}

void SchemaModelTest::load(IUnknown& persistent, const std::string& text) {
    auto block = make<IMemoryBlock>(*process, platform::kScratchMemoryBlockClass);
    block->write(text.data(), text.size());
    block->seek(0, kSeekFromStart, nullptr);
    auto reader = make<IStreamBinding>(*process, platform::kListStreamReaderClass);
    EXPECT_TRUE(reader->bind(block.get()));
    auto holder = tavo::queryInterface<IListInStreamHolder>(reader.get());
    tavo::queryInterface<IListStreamPersist>(&persistent)->load(holder.get());
    reader->close();
}

std::vector<std::int32_t> idsOf(IGraphicalSchema& schema) {
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < schema.getElementCount(); ++i) {
        InterfacePtr<IItemModel> model;
        schema.getElement(model.put(), i);
        ids.push_back(model->getId());
    }
    return ids;
}

}  // namespace model_test
