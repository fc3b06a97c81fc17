// The control's stored state: its form properties, the current schema's own stored
// form, the handlers bound to its script events, ReadOnly and UseOutput. The form
// stores it, and every undo snapshot holds a copy of it; the line tool's unplaced
// line is never part of it.
//
// Loading reads untrusted input: each count only bounds a loop over data that must
// be there, and a load that fails leaves the control as it was.
#include <map>
#include <optional>
#include <utility>

#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/StoredControlState.h"
#include "interfaces/IEventHandlerObject.h"
#include "control/base/StateBlocks.h"
#include "foundation/ComUtilities.h"
#include "tavo/exception.h"
#include "tavo/list_stream.h"

namespace drafel {

namespace {

constexpr std::uint32_t kControlStateVersion = 5;

using HandlerMap = std::map<std::uint32_t, tavo::InterfacePtr<IUnknown>>;

void requireHolder(const void* holder) {
    if (!holder) throw tavo::Exception(tavo::kArgumentExceptionId, u"the control's state needs a list stream");
}

tavo::InterfacePtr<IListStreamPersist> persistOf(IUnknown* object) {
    return tavo::queryInterface<IListStreamPersist>(object);
}

// What the record holds besides the form properties, the schema and the handlers.
struct StoredFlags {
    bool readOnly = true;
    std::int32_t useOutput = 0;
};

}  // namespace

bool enterStoredSchema(tavo::ListInStream& in) {
    in.getBeginOfList();
    in.getBeginOfList();  // the properties, passed over
    in.finishList();
    in.getUInt32();
    in.getBeginOfList();
    return !in.atEndOfList();
}

void FlowchartControl::save(IListOutStreamHolder* writer) { saveControlState(writer); }

void FlowchartControl::load(IListInStreamHolder* reader) { loadControlState(reader, false); }

void FlowchartControl::saveControlState(IListOutStreamHolder* writer) {
    requireHolder(writer);
    // The line tool's line waits unplaced in the schema, and no stored state may hold
    // it: storing ends the tool first. Every undo step, undo, redo and load stores
    // the present state before it acts, so none of them sees the line either.
    insertion.endLineTool();
    tavo::ListOutStream& out = writer->getStream();
    out.putBeginOfList();
    writeControlProperties(writer);
    out.put(kControlStateVersion);
    out.putBeginOfList();
    if (const auto persist = persistOf(getCurrentSchema())) persist->save(writer);
    out.putEndOfList();
    saveEventHandlerMap(writer);
    out.put(readOnly);
    out.put(useOutput);
    out.putEndOfList();
}

void FlowchartControl::saveEventHandlerMap(IListOutStreamHolder* writer) {
    requireHolder(writer);
    // Handlers of events the control no longer lists are dropped for good.
    HandlerMap listed;
    const std::int32_t events = eventContainerPart.getEventCount();
    for (std::int32_t i = 0; i < events; ++i) {
        const std::uint32_t key = eventContainerPart.getEventId(i);
        if (const auto found = eventHandlers.find(key); found != eventHandlers.end()) listed.emplace(*found);
    }
    if (listed.size() < eventHandlers.size()) eventHandlers = std::move(listed);

    tavo::ListOutStream& out = writer->getStream();
    out.putBeginOfList();
    out.put(static_cast<std::uint32_t>(eventHandlers.size()));
    for (const auto& [key, handler] : eventHandlers) {
        out.putBeginOfList();
        out.put(key);
        const auto persist = persistOf(handler.get());
        out.put(persist ? persist->getClassId() : tavo::kUUIDNull);
        if (persist) persist->save(writer);
        out.putEndOfList();
    }
    out.putEndOfList();
}

namespace {

// The handlers of a stored map, made and loaded; nothing of the control changes.
HandlerMap readEventHandlers(IListInStreamHolder* reader) {
    tavo::ListInStream& in = reader->getStream();
    HandlerMap loaded;
    in.getBeginOfList();
    const std::uint32_t count = in.getUInt32();
    for (std::uint32_t i = 0; i < count; ++i) {
        in.getBeginOfList();
        const std::uint32_t key = in.getUInt32();
        const GUID classId = in.getGuid();
        // A class the process cannot make, or an object that is no handler, adds no
        // entry: a null entry would be saved through a null pointer later.
        tavo::InterfacePtr<IListStreamPersist> object;
        if (!(classId == tavo::kUUIDNull)) createListPersist(object, classId);
        if (const auto handler = tavo::queryInterface<IEventHandlerObject>(object.get())) {
            object->load(reader);
            loaded[key] = tavo::queryInterface<IUnknown>(handler.get());
        }
        in.finishList();
    }
    in.finishList();
    return loaded;
}

}  // namespace

void FlowchartControl::loadEventHandlerMap(IListInStreamHolder* reader) {
    requireHolder(reader);
    eventHandlers = readEventHandlers(reader);
}

// Everything a stored state holds but the schema, which is loaded where the reader
// is told to load it.
struct FlowchartControl::ReadControlState {
    StoredProperties properties;
    std::optional<HandlerMap> handlers;
    StoredFlags flags;
};

FlowchartControl::ReadControlState FlowchartControl::readControlState(IListInStreamHolder* reader,
                                                                      const SchemaLoader& loadSchema,
                                                                      bool& schemaLoaded) {
    tavo::ListInStream& in = reader->getStream();
    in.getBeginOfList();
    ReadControlState read{readStoredProperties(in), std::nullopt, StoredFlags{}};
    const std::uint32_t version = in.getUInt32();
    if (version >= 3) {
        in.getBeginOfList();
        // An empty list stands for a control that had no schema to store: the
        // present one stays.
        if (loadSchema && !in.atEndOfList()) {
            loadSchema(reader);
            schemaLoaded = true;
        }
        in.finishList();
    }
    if (version >= 2) read.handlers = readEventHandlers(reader);
    if (version >= 4) read.flags.readOnly = in.getBool();
    if (version >= 5) read.flags.useOutput = in.getInt32();
    in.finishList();
    return read;
}

// The schema is read into a new object of the present schema's class, so that
// nothing of the control takes part.
void FlowchartControl::checkState(IListInStreamHolder& in) {
    tavo::InterfacePtr<IListStreamPersist> scratch;
    if (const auto persist = persistOf(getCurrentSchema())) createListPersist(scratch, persist->getClassId());
    bool schemaLoaded = false;
    SchemaLoader load;
    if (scratch) load = [&scratch](IListInStreamHolder* reader) { scratch->load(reader); };
    readControlState(&in, load, schemaLoaded);
}

void FlowchartControl::loadControlState(IListInStreamHolder* reader, bool fromSnapshot, IMemoryBlock* rollbackState) {
    SchemaLoader load;
    if (const auto persist = persistOf(getCurrentSchema()))
        load = [persist](IListInStreamHolder* schemaReader) { persist->load(schemaReader); };
    loadControlStateWith(reader, fromSnapshot, rollbackState, load,
                         [this] { ownerPart.setSchema(getCurrentSchema()); });
}

void FlowchartControl::loadControlStateWith(IListInStreamHolder* reader, bool fromSnapshot,
                                            IMemoryBlock* rollbackState, const SchemaLoader& loadSchema,
                                            const std::function<void()>& bindSchema) {
    requireHolder(reader);
    tavo::InterfacePtr<IMemoryBlock> rollback(rollbackState);
    if (!rollback) {
        rollback = stateblocks::newBlock(platform::kScratchMemoryBlockClass);
        stateblocks::writeTo(*rollback, [this](IListOutStreamHolder* writer) { saveControlState(writer); });
    }
    bool schemaLoaded = false;
    std::optional<ReadControlState> read;
    try {
        read = readControlState(reader, loadSchema, schemaLoaded);
    } catch (...) {
        // Nothing but the schema was taken yet. When it had been replaced already, our
        // own saved schema reads back and its views are rebuilt.
        if (schemaLoaded) {
            const std::vector<std::uint32_t> keptIds = [this] {
                std::vector<std::uint32_t> ids;
                getSelectedItemIds(ids);
                return ids;
            }();
            const std::int32_t keptCurrent = currentItemId;
            stateblocks::readFrom(*rollback, [&](IListInStreamHolder* saved) {
                const auto persist = persistOf(getCurrentSchema());
                if (enterStoredSchema(saved->getStream()) && persist) persist->load(saved);
            });
            const bool keptSuppress = suppressEvents;
            suppressEvents = true;
            ownerPart.setSchema(getCurrentSchema());
            selectItemsByIds(keptIds);
            setCurrentItem(keptCurrent);
            suppressEvents = keptSuppress;
        }
        throw;
    }

    applyStoredProperties(read->properties);
    if (read->handlers) eventHandlers = std::move(*read->handlers);
    readOnly = read->flags.readOnly;
    useOutput = read->flags.useOutput;
    bindSchema();
    // An undo or redo keeps the printer the user chose; a stored form brings none.
    if (PrinterSetup* printer = printerSetup(); printer && !fromSnapshot) printer->releasePrinterSettings();
    refittingLines = false;
    connectionRuleFailed = false;
    tabOrder.leave();
}

}  // namespace drafel
