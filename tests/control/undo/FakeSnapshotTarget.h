// An editor's state without the editor, for the undo history: a document text
// stored as one list, the selection, the current item and the scroll position. It
// logs every call that gives a state back, in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "control/undo/UndoSnapshotTarget.h"
#include "orsa/string.h"
#include "tavo/exception.h"
#include "tavo/list_stream.h"
#include "tavo/stream_objects.h"

namespace drafel::test {

class FakeSnapshotTarget final : public UndoSnapshotTarget {
  public:
    static constexpr std::uint32_t kNoItem = 0xFFFFFFFFu;

    void saveState(IListOutStreamHolder& out) override {
        tavo::ListOutStream& stream = out.getStream();
        stream.putBeginOfList();
        stream.put(orsa::fromUtf8(document));
        stream.putEndOfList();
    }
    void getSelectedItemIds(std::vector<std::uint32_t>& ids) const override { ids = selection; }
    std::uint32_t currentId() const override { return current; }
    tavo::Point scrollPosition() const override { return scroll; }

    // A refused state is read to its end and then rejected, the way a load that
    // finds damage goes back to the present state and throws.
    void restoreState(IListInStreamHolder& in, IMemoryBlock&) override {
        calls.push_back("state");
        tavo::ListInStream& stream = in.getStream();
        stream.getBeginOfList();
        const std::string loaded = orsa::toUtf8(stream.getString());
        stream.getEndOfList();
        if (refuseRestore) throw tavo::StreamException(u"refused");
        document = loaded;
    }
    // Reads as restoreState does; only a damaged list fails.
    void checkState(IListInStreamHolder& in) override {
        tavo::ListInStream& stream = in.getStream();
        stream.getBeginOfList();
        stream.getString();
        stream.getEndOfList();
    }
    void selectItemsByIds(const std::vector<std::uint32_t>& ids) override {
        calls.push_back("select");
        selection = ids;
        current = kNoItem;
    }
    void restoreCurrentId(std::uint32_t id) override {
        calls.push_back("current");
        current = id;
    }
    void restoreScroll(tavo::Point position) override {
        calls.push_back("scroll");
        scroll = position;
    }
    void showRestoredState() override { calls.push_back("show"); }

    std::string document;
    std::vector<std::uint32_t> selection;
    std::uint32_t current = kNoItem;
    tavo::Point scroll{};
    bool refuseRestore = false;
    std::vector<std::string> calls;
};

}  // namespace drafel::test
