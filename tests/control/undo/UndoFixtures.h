// A small world for undo histories: a document value that records change, a test
// manager that counts its hooks and nesting calls, and stream holders over strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "FakeSnapshotTarget.h"
#include "com/object.h"
#include "control/undo/UndoManager.h"
#include "control/undo/UndoRecord.h"
#include "tavo/list_stream.h"
#include "tavo/stream_objects.h"

namespace drafel::test {

// What the records of one history edit, and what happened to them.
struct Document {
    std::int32_t value = 0;
    std::vector<std::string> log;
};

// The editor that owns a history is not part of these tests: the records under test
// only compare their owner's address, so one fake target stands in for every owner.
inline UndoSnapshotTarget& standInOwner() {
    static FakeSnapshotTarget owner;
    return owner;
}

// Records alive, to check that steps release their records.
inline int liveToggleRecords = 0;

// Declared before the histories of a fixture, so that it checks after they are gone.
struct RecordLeakCheck {
    RecordLeakCheck() : before(liveToggleRecords) {}
    ~RecordLeakCheck() { EXPECT_EQ(liveToggleRecords, before) << "toggle records outlived their histories"; }
    int before;
};

// Swaps its stored value with the document's: the first apply undoes the edit that
// set the document, the next redoes it.
class ToggleRecord final : public UndoRecord {
  public:
    static constexpr std::int32_t kKind = 7;

    ToggleRecord(Document& document, std::string label, std::int32_t stored)
        : document_(document), label_(std::move(label)), stored_(stored) {
        ++liveToggleRecords;
    }
    ~ToggleRecord() override { --liveToggleRecords; }

    void apply(UndoSnapshotTarget& owner) override {
        document_.log.push_back("apply " + label_ + (&owner == &standInOwner() ? "" : " (foreign owner)"));
        std::swap(document_.value, stored_);
    }
    void discard(UndoSnapshotTarget&) override { document_.log.push_back("discard " + label_); }
    void write(IListOutStreamHolder& out) override {
        tavo::ListOutStream& stream = out.getStream();
        stream.putBeginOfList();
        stream.putString(std::u16string(label_.begin(), label_.end()));
        stream.put(stored_);
        stream.putEndOfList();
    }
    void read(IListInStreamHolder& in) override {
        tavo::ListInStream& stream = in.getStream();
        stream.getBeginOfList();
        label_ = orsa::toUtf8(stream.getString());
        stored_ = stream.getInt32();
        stream.getEndOfList();
    }
    std::int32_t kind() const override { return kKind; }

    const std::string& label() const { return label_; }

  private:
    Document& document_;
    std::string label_;
    std::int32_t stored_;
};

// A history as an owner extends it: toggle records by kind, child lookup by id, and
// a log of its hooks and of the nesting calls it receives.
class TestManager : public com::ComObjectRoot, public UndoManager {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<TestManager, UndoManager>(), com::endOfMap()};
        return map;
    }

    explicit TestManager(Document& document) : UndoManager(standInOwner()), document_(document) {}

    void findUndoChild(IUndoHistory** out, std::uint32_t childId) override {
        *out = nullptr;
        if (const auto found = children.find(childId); found != children.end()) {
            *out = found->second;
            (*out)->AddRef();
        }
    }
    std::uint32_t undoChildId(IUndoHistory* child) override {
        for (const auto& [id, history] : children) {
            if (history == child) return id;
        }
        return 3;
    }
    void createUndoRecord(UndoRecord** out, std::int32_t kind) override {
        if (kind != ToggleRecord::kKind) return UndoManager::createUndoRecord(out, kind);
        *out = new ToggleRecord(document_, "", 0);
        (*out)->AddRef();
    }
    void onSavedStateReached() override { document_.log.push_back(name + " saved state"); }
    void onHistoryChanged() override { document_.log.push_back(name + " changed"); }
    void beginTransaction(const char16_t* stepName) override {
        ++beginCalls;
        UndoManager::beginTransaction(stepName);
    }
    void endTransaction(const char16_t* newName) override {
        ++endCalls;
        UndoManager::endTransaction(newName);
    }

    // An edit records first, then changes: the record keeps the value before the
    // edit and the document takes the new one.
    void edit(const char* label, std::int32_t after) {
        addRecord(UndoRecordPtr(new ToggleRecord(document_, label, document_.value)));
        document_.value = after;
    }

    // One step of one record.
    void step(const char16_t* stepName, const char* label, std::int32_t after) {
        beginTransaction(stepName);
        edit(label, after);
        endTransaction(nullptr);
    }

    std::string undoName() {
        orsa::BasicString text;
        getUndoName(text);
        return orsa::toUtf8(text);
    }
    std::string redoName() {
        orsa::BasicString text;
        getRedoName(text);
        return orsa::toUtf8(text);
    }
    std::vector<std::string> undoNames() const { return namesOf(undoSteps()); }
    std::vector<std::string> redoNames() const { return namesOf(redoSteps()); }

    std::string name = "history";
    std::map<std::uint32_t, IUndoHistory*> children;
    int beginCalls = 0;
    int endCalls = 0;

  private:
    static std::vector<std::string> namesOf(const std::deque<UndoTransactionPtr>& steps) {
        std::vector<std::string> names;
        for (const UndoTransactionPtr& step : steps) names.push_back(orsa::toUtf8(step->name()));
        return names;
    }

    Document& document_;
};

// A manager held by one counted reference for the length of a test.
struct ManagerRef {
    explicit ManagerRef(Document& document) : manager(com::makeObject<TestManager>(document)) {}
    ~ManagerRef() { static_cast<IUndoManager*>(manager)->Release(); }
    ManagerRef(const ManagerRef&) = delete;
    ManagerRef& operator=(const ManagerRef&) = delete;
    TestManager* operator->() const { return manager; }
    TestManager& operator*() const { return *manager; }

    TestManager* manager;
};

// Stream holders over a string, on the stack: nobody keeps them, so their counts
// do nothing.
class StringOutHolder final : public IListOutStreamHolder {
  public:
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    tavo::ListOutStream& getStream() override { return stream_; }

    const std::string& text() const { return text_; }

  private:
    std::string text_;
    tavo::StringSink sink_{text_};
    tavo::ListOutStream stream_{sink_};
};

class StringInHolder final : public IListInStreamHolder {
  public:
    explicit StringInHolder(std::string text) : text_(std::move(text)) {}
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    tavo::ListInStream& getStream() override { return stream_; }

  private:
    std::string text_;
    tavo::ListInStream stream_{text_};
};

}  // namespace drafel::test
