// The control's stored state: the record of version 5 field by field, older versions
// with their defaults, the handlers of its script events, and loads of damaged input
// that leave the control as it was.
#include <utility>

#include "SnapshotFixture.h"
#include "com/class_factory.h"
#include "interfaces/IEventHandlerObject.h"
#include "control/undo/SnapshotUndoRecord.h"
#include "editing/print/PrintService.h"
#include "pelta/printing.h"
#include "win/global_memory.h"

namespace drafel::testing {
namespace {

// A stored handler is found again by this id, which stands as text in the record. A test swaps it
// there for another id to make the load meet a different class.
constexpr GUID kStoredHandlerClass = com::guid("D0CEC9C7-E21C-4B77-8526-F59393EB74C6");
constexpr GUID kNotAHandlerClass = com::guid("A1A7942E-4266-4D2F-9D3C-C696160507C7");

// A handler that stores one number.
class StoredHandler : public com::ComObjectRoot, public IEventHandlerObject, public IListStreamPersist {
  public:
    // Both interfaces are needed for a handler to survive storing: one makes it a handler, the
    // other gives it a stored form.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<StoredHandler, IEventHandlerObject>(),
                                                  com::entry<StoredHandler, IListStreamPersist>(), com::endOfMap()};
        return map;
    }
    const GUID& getClassId() override { return kStoredHandlerClass; }
    // Puts only the number. The event index and class id before it in the entry come from the
    // control, so an entry reads as event, class id, number.
    void save(IListOutStreamHolder* writer) override { writer->getStream().put(value); }
    void load(IListInStreamHolder* reader) override { value = reader->getStream().getInt32(); }
    std::int32_t value = 0;
};

// Stores itself but is no handler.
class NotAHandler : public com::ComObjectRoot, public IListStreamPersist {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<NotAHandler, IListStreamPersist>(), com::endOfMap()};
        return map;
    }
    const GUID& getClassId() override { return kNotAHandlerClass; }
    void save(IListOutStreamHolder* writer) override { writer->getStream().put(std::int32_t{0}); }
    // Reads one number, as many as save puts and as StoredHandler stores, so this class can stand
    // in for that one in a record without upsetting the list.
    void load(IListInStreamHolder* reader) override { reader->getStream().getInt32(); }
};

// A handler the platform keeps in memory only.
class MemoryHandler : public com::ComObjectRoot, public IEventHandlerObject {
  public:
    // Without IListStreamPersist in the map a query for it finds nothing, and the save writes a
    // null class id for this handler.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<MemoryHandler, IEventHandlerObject>(), com::endOfMap()};
        return map;
    }
};

// Makes a handler and returns it as the control's map holds it. T must implement
// IEventHandlerObject, so NotAHandler can't be made this way.
template <class T>
tavo::InterfacePtr<IUnknown> make() {
    // The cast picks one base, since StoredHandler reaches IUnknown through more than one
    // interface and a direct conversion would be ambiguous.
    auto* made = static_cast<IEventHandlerObject*>(com::makeObject<T>());
    auto held = tavo::queryInterface<IUnknown>(made);
    // Gives up the reference from makeObject; the one in held keeps the object alive.
    made->Release();
    return held;
}

class StoredStateTest : public SnapshotFixture {
  protected:
    // A load creates handlers through the process's class registry, so both classes need a factory
    // there. NotAHandler is registered as well, so that it is turned down for its missing
    // interface and not as an unknown class.
    void SetUp() override {
        SnapshotFixture::SetUp();
        for (auto [clsid, creator] : {std::pair{kStoredHandlerClass, &com::createInstance<StoredHandler>},
                                      std::pair{kNotAHandlerClass, &com::createInstance<NotAHandler>}}) {
            IClassFactory* factory = com::makeObject<com::ClassFactory>(creator);
            ClassRegistration record;
            record.clsid = clsid;
            process->registerClass(record, factory);
            factory->Release();
        }
    }
    tavo::InterfacePtr<IUnknown> storedHandler(std::int32_t value) {
        tavo::InterfacePtr<IUnknown> handler = make<StoredHandler>();
        handlerValue(handler.get()) = value;
        return handler;
    }
    // The cast holds only for a StoredHandler, so pass no other kind. The reference stays valid
    // after persist is gone, as long as the caller holds the handler.
    static std::int32_t& handlerValue(IUnknown* handler) {
        auto persist = tavo::queryInterface<IListStreamPersist>(handler);
        return static_cast<StoredHandler*>(persist.get())->value;
    }
    void load(FlowchartControl& c, const std::string& text) {
        readText(text, [&](IListInStreamHolder* reader) { c.load(reader); });
    }
    // A record of `version` with the fields that version has.
    std::string recordOf(std::uint32_t version, const std::string& schema, bool readOnlyFlag, std::int32_t output) {
        // For version 5 this gives {properties,5,{schema},{0},T,2}, for version 2 just
        // {properties,2,{0}}. The handler list is always empty, and a flag or output that the
        // version lacks is ignored. The properties are those of the test's control at the time of
        // the call, whatever the version.
        const std::string properties = propertiesText();
        return "{" + properties + "," + std::to_string(version) + (version >= 3 ? ",{" + schema + "}" : "") +
               (version >= 2 ? ",{0}" : "") + (version >= 4 ? std::string(",") + (readOnlyFlag ? "T" : "F") : "") +
               (version >= 5 ? "," + std::to_string(output) : "") + "}";
    }
};

// Walks the text by hand, so that a change in field order shows up even if save and load still
// agree with each other.
TEST_F(StoredStateTest, AVersion5RecordHoldsItsFieldsInOrderAndReadsBack) {
    auto schema = newSchema({{.rect = {5, 5, 45, 35}}, {.rect = {60, 5, 100, 35}}});
    control->owner().setSchema(schema.get());
    control->readOnly = true;
    control->useOutput = 2;
    control->eventHandlers[1] = storedHandler(42);
    const std::string text = stateText();

    tavo::ListInStream in(text);
    in.getBeginOfList();
    // Taken after the record's opening brace, so the piece cut out below is the properties list
    // with its own braces.
    const std::size_t propertiesAt = in.position();
    in.getBeginOfList();
    in.skipListContent();
    in.getEndOfList();
    EXPECT_EQ(text.substr(propertiesAt, in.position() - propertiesAt), propertiesText());
    EXPECT_EQ(in.getUInt32(), 5u);
    // The position after the version lies before the separator, which is why the expected piece
    // starts with a comma.
    const std::size_t schemaAt = in.position();
    in.getBeginOfList();
    in.skipListContent();
    in.getEndOfList();
    EXPECT_EQ(text.substr(schemaAt, in.position() - schemaAt), ",{" + schemaText(schema.get()) + "}");
    // The handler list is {1,{1,class id,42}}: a count, then for each handler a list of its event
    // index, its class id and whatever it stored itself.
    in.getBeginOfList();
    EXPECT_EQ(in.getUInt32(), 1u);
    in.getBeginOfList();
    EXPECT_EQ(in.getUInt32(), 1u);
    EXPECT_EQ(in.getGuid(), kStoredHandlerClass);
    EXPECT_EQ(in.getInt32(), 42);
    in.getEndOfList();
    in.getEndOfList();
    EXPECT_TRUE(in.getBool());
    EXPECT_EQ(in.getInt32(), 2);
    in.getEndOfList();
    EXPECT_TRUE(in.atEnd());

    // Into another control: the same schema, flags and handlers.
    tavo::InterfacePtr<IUnknown> otherUnknown = newControl();
    FlowchartControl& other = controlOf(otherUnknown.get());
    // Puts the other control into states that the load has to end: a tab order numbering and a
    // failed connection rule.
    other.tabOrder.enter();
    other.connectionRuleFailed = true;
    load(other, text);
    EXPECT_EQ(schemaText(other.getCurrentSchema()), schemaText(schema.get()));
    EXPECT_EQ(other.items.size(), 2u) << "the loaded schema is shown";
    EXPECT_TRUE(other.readOnly);
    EXPECT_EQ(other.useOutput, 2);
    ASSERT_EQ(other.eventHandlers.size(), 1u);
    EXPECT_EQ(handlerValue(other.eventHandlers.at(1).get()), 42);
    EXPECT_FALSE(other.tabOrder.isOn());
    EXPECT_EQ(other.tabOrder.nextIndex(), 1);
    EXPECT_FALSE(other.connectionRuleFailed);
    // Saving again gives the same text, so the load lost none of the stored fields.
    EXPECT_EQ(stateText(other), text);

    // A numbering under way ends with the next load as well.
    other.tabOrder.enter();
    other.items.front()->setTabIndex(1);
    other.tabOrder.assignNextIndex(other.items.front()->getId());
    // Makes sure that the numbering really has advanced; otherwise the checks after the load would
    // hold without it doing anything.
    ASSERT_EQ(other.tabOrder.nextIndex(), 2);
    load(other, text);
    EXPECT_FALSE(other.tabOrder.isOn());
    EXPECT_EQ(other.tabOrder.nextIndex(), 1);
    EXPECT_TRUE(other.tabOrder.numbered().empty());
}

TEST_F(StoredStateTest, OlderVersionsReadWithTheirDefaults) {
    auto stored = newSchema({{}, {}, {}});
    const std::string storedSchema = schemaText(stored.get());
    // What a load must leave behind. schemaRead tells whether the record's three elements replace
    // the one shown before.
    struct Case {
        std::uint32_t version;
        bool schemaRead;
        bool readOnly;
        std::int32_t useOutput;
    };
    for (const Case& test : {Case{2, false, true, 0}, Case{3, true, true, 0}, Case{4, true, false, 0},
                             Case{5, true, false, 1}}) {
        control->owner().setSchema(newSchema({{}}).get());
        // Starts from the opposite read-only flag, and below from an output that no case expects,
        // so a field the load failed to set would show.
        control->readOnly = !test.readOnly;
        control->useOutput = 2;
        // The record is asked for with read-only false and output 1. Versions 2 and 3 still end up
        // read-only, which is therefore their default, and output 1 arrives only with version 5,
        // the others giving 0.
        load(*control, recordOf(test.version, storedSchema, false, 1));
        EXPECT_EQ(control->items.size(), test.schemaRead ? 3u : 1u) << "version " << test.version;
        EXPECT_EQ(control->readOnly, test.readOnly) << "version " << test.version;
        EXPECT_EQ(control->useOutput, test.useOutput) << "version " << test.version;
    }
    // A newer writer's fields are skipped at the end of the schema list and of the record.
    std::string newer = recordOf(5, storedSchema + ",7", true, 1);
    newer.insert(newer.size() - 1, ",\"later\"");
    load(*control, newer);
    EXPECT_EQ(control->items.size(), 3u);
    EXPECT_TRUE(control->readOnly);
    // An empty schema list leaves the present schema.
    load(*control, recordOf(5, "", false, 0));
    EXPECT_EQ(control->items.size(), 3u);
}

TEST_F(StoredStateTest, OnlyHandlersThatStoreThemselvesComeBackAndUnlistedEventsAreDropped) {
    // One handler of each sort: without a stored form, with one, and on an unlisted event.
    control->eventHandlers[0] = make<MemoryHandler>();
    control->eventHandlers[1] = storedHandler(7);
    control->eventHandlers[7] = storedHandler(8);  // an event the control does not list
    const std::string text = stateText();
    // Saving is not free of side effects: it removes handlers of unlisted events from the control
    // itself.
    EXPECT_EQ(control->eventHandlers.count(7), 0u) << "pruned from the live map by the save";

    tavo::ListInStream in(text);
    in.getBeginOfList();
    in.getBeginOfList();
    in.skipListContent();
    in.getEndOfList();
    in.getUInt32();
    in.getBeginOfList();
    in.skipListContent();
    in.getEndOfList();
    in.getBeginOfList();
    // Two entries, not one: the handler in memory is counted and keeps its place, with the null
    // class id in it.
    EXPECT_EQ(in.getUInt32(), 2u);
    in.getBeginOfList();
    EXPECT_EQ(in.getUInt32(), 0u);
    EXPECT_EQ(in.getGuid(), tavo::kUUIDNull) << "a handler without a stored form";
    in.getEndOfList();

    // In the first round the map still holds the memory handler for event 0, and it is gone
    // afterwards, so a load replaces the map and does not merge into it. The second round loads
    // over the first one's result.
    for (int round = 0; round < 2; ++round) {
        load(*control, text);
        ASSERT_EQ(control->eventHandlers.size(), 1u) << "round " << round;
        EXPECT_EQ(handlerValue(control->eventHandlers.at(1).get()), 7);
    }

    // A class that stores itself but is no handler, and a class nobody registered, add nothing.
    std::string foreign = text;
    const std::string stored = com::toString(kStoredHandlerClass);
    // If the id were not in the text, find would return npos and replace would throw, so the case
    // can't pass unnoticed on an unchanged record.
    foreign.replace(foreign.find(stored), stored.size(), com::toString(kNotAHandlerClass));
    load(*control, foreign);
    EXPECT_TRUE(control->eventHandlers.empty());
    std::string unknown = text;
    unknown.replace(unknown.find(stored), stored.size(), "0EBA51D4-2B4E-4B0F-8C61-7E0F6A3B2C11");
    load(*control, unknown);
    EXPECT_TRUE(control->eventHandlers.empty());
}

TEST_F(StoredStateTest, ALoadThatFailsLeavesTheControlAsItWas) {
    auto schema = newSchema({{.rect = {5, 5, 45, 35}}, {.rect = {60, 5, 100, 35}}});
    control->owner().setSchema(schema.get());
    selectIds({2});
    control->useOutput = 1;
    // No stored form could bring this handler back, so finding the same pointer after a failed
    // load proves that the map itself was kept.
    control->eventHandlers[0] = make<MemoryHandler>();
    IUnknown* const memoryHandler = control->eventHandlers[0].get();
    const std::string before = stateText();

    auto other = newSchema({{}, {}, {}});
    // Differs from the control in its element count, read-only flag and output, so a part of it
    // taken over before the failure would change the state text.
    std::string good = recordOf(5, schemaText(other.get()), true, 2);
    // The index of the brace that closes the schema list, found from the end through the empty
    // handler list behind it. Cutting at schemaEnd + 2 keeps that brace and the comma.
    const std::size_t schemaEnd = good.rfind("},{0}");
    struct Case {
        const char* name;
        std::string text;
    };
    // The count 4000000000 still fits an unsigned 32-bit number, so it is the missing entries that
    // stop the load.
    const std::vector<Case> cases = {
        {"cut in the properties", good.substr(0, 20)},
        {"cut in the schema", good.substr(0, schemaEnd - 10)},
        {"cut after the schema", good.substr(0, schemaEnd + 2)},
        {"a handler count without its entries", good.substr(0, schemaEnd + 2) + "{4000000000}}"},
        {"a wrong type for read-only", good.substr(0, good.size() - 8) + "7,2}"},
        {"nothing at all", ""},
    };
    // The control is not set up again between cases, so each one also relies on the earlier
    // failures having left it whole.
    for (const Case& test : cases) {
        EXPECT_THROW(load(*control, test.text), tavo::Exception) << test.name;
        EXPECT_EQ(stateText(), before) << test.name;
        EXPECT_EQ(control->items.size(), 2u) << test.name;
        EXPECT_EQ(selectedIds(), (std::vector<std::uint32_t>{2})) << test.name;
        EXPECT_EQ(control->eventHandlers[0].get(), memoryHandler) << test.name;
    }
}

// Properties of older versions set fields the present record does not hold: the
// shown flag (up to version 5) and the window's frame colour (up to version 2). A
// load that fails after them keeps both as they were, and so does one that fails
// later in the schema.
TEST_F(StoredStateTest, AFailedLoadKeepsTheFieldsOnlyOlderPropertiesHold) {
    control->owner().setSchema(newSchema({{}, {}}).get());
    const std::string before = stateText();
    // Neither the frame colour nor the shown flag is in the state text, so both are compared on
    // their own.
    const COLORREF frame = control->getBorderColor();
    // A complete properties list of version 5 with the shown flag off. The load gets through it
    // and fails only later, at the schema.
    const std::string v5 = tavo::writeListString([](tavo::ListOutStream& out) {
        out.putBeginOfList();
        out.put(std::int32_t{5});
        out.put(true);              // enabled
        out.put(false);             // shown
        out.put(std::uint32_t{0});  // no groups
        out.put(false);             // transparent
        tavo::to_stream(out, tavo::TqBorder());
        out.putEndOfList();
    });
    // The first text ends right after the shown flag, the second carries a frame colour in version
    // 2 properties, and the third breaks in the schema list.
    for (const std::string& text : {std::string("{{5,T,F}}"), std::string("{{2,{0,0,0,0},T,T,{0,0,0,0,0,255}}}"),
                                    "{" + v5 + ",5,{{1,{x}}},{0},T,0}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(load(*control, text), tavo::Exception);
        EXPECT_TRUE(control->isShown());
        EXPECT_EQ(control->getBorderColor(), frame);
        EXPECT_EQ(stateText(), before);
        EXPECT_EQ(control->items.size(), 2u);
    }
}

TEST_F(StoredStateTest, OnlyAStoredFormNotASnapshotDropsThePrintDialogsRecords) {
    control->owner().setSchema(newSchema({{}}).get());
    UndoRecordPtr record;
    // The record and the text below are taken from the same state, so what differs later comes
    // from the way it is applied, not from its contents.
    control->createUndoRecord(record.put(), kSnapshotUndoRecordKind);
    const std::string text = stateText();
    PrintService* print = control->editingServices.find<PrintService>();
    ASSERT_NE(print, nullptr);
    pelta::PrinterEntry office;
    office.name = u"Office";
    // The printer is installed only while the device is made. The print service keeps its records
    // after the list of printers is cleared.
    pelta::Printers::instance().install(office);
    ASSERT_TRUE(print->createPrinterDevice(orsa::BasicString()));
    pelta::Printers::instance().clear();
    GlobalLock(print->printerDevMode().handle);  // a lock left behind goes too

    // Has to come before the load, which leaves no printer records to check.
    record->apply(*control);
    EXPECT_TRUE(print->printerDevMode()) << "undo keeps the printer the user chose";
    EXPECT_TRUE(print->printerDevNames());
    load(*control, text);
    EXPECT_FALSE(print->printerDevMode());
    EXPECT_FALSE(print->printerDevNames());
}

}  // namespace
}  // namespace drafel::testing
