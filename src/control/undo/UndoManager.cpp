#include "control/undo/UndoManager.h"

#include <utility>

#include "tavo/list_stream.h"
#include "tavo/stream_objects.h"

namespace drafel {

const com::InterfaceEntry* UndoManager::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<UndoManager, IUndoManager>(),
                                              com::entry<UndoManager, IUndoHistory>(), com::endOfMap()};
    return map;
}

// The members go in reverse order: the child links, the open step, both lists and
// last the parent link.
UndoManager::~UndoManager() {
    // A child the host forgot to detach keeps its link: cut it, so that the child
    // stands alone instead of reaching a manager that is gone.
    for (const auto& entry : childLinks_) entry.second->cut();
}

IUndoManager* UndoManager::parentManager() const {
    if (!parentLink_) return nullptr;
    const auto link = tavo::queryInterface<IUndoParentLink>(parentLink_.get());
    return link ? link->getManager() : nullptr;
}

void UndoManager::notifyParentOfFirstRecord() {
    if (!openTransaction_ || !openTransaction_->isEmpty()) return;
    if (IUndoManager* parent = parentManager()) parent->addChildRecord(getHistory());
}

void UndoManager::beginTransaction(const char16_t* name) {
    if (nestingDepth_++ != 0) return;
    openTransaction_ = UndoTransactionPtr(new UndoTransaction(name ? orsa::BasicString(name) : orsa::BasicString()));
    if (IUndoManager* parent = parentManager()) parent->beginTransaction(name);
}

void UndoManager::endTransaction(const char16_t* newName) {
    // An end without its begin would leave the depth below zero for good.
    if (nestingDepth_ == 0) return;
    if (--nestingDepth_ != 0) return;
    if (openTransaction_ && !openTransaction_->isEmpty()) {
        // A saved state in the redo part is about to go with it.
        if (savePoint_ > stepCount()) savePoint_ = kUnreachableSavePoint;
        discardRedo();
        if (newName) openTransaction_->setName(orsa::BasicString(newName));
        undoList_.push_back(openTransaction_);
    }
    // The parent closes its mirrored step also when this one was dropped.
    if (IUndoManager* parent = parentManager()) parent->endTransaction(newName);
    openTransaction_.reset();
}

void UndoManager::addRecord(UndoRecordPtr record) {
    if (!openTransaction_ || !record) return;
    notifyParentOfFirstRecord();
    openTransaction_->addRecord(std::move(record));
}

void UndoManager::addChildRecord(IUndoHistory* child) {
    if (!openTransaction_) return;
    notifyParentOfFirstRecord();
    openTransaction_->addRecord(UndoRecordPtr(new DelegatingUndoRecord(*this, undoChildId(child))));
}

void UndoManager::getUndoName(orsa::BasicString& out) {
    out = undoList_.empty() ? orsa::BasicString() : undoList_.back()->name();
}

void UndoManager::getRedoName(orsa::BasicString& out) {
    out = redoList_.empty() ? orsa::BasicString() : redoList_.back()->name();
}

bool UndoManager::isBusy() {
    if (IUndoManager* parent = parentManager(); parent && parent->isBusy()) return true;
    return nestingDepth_ != 0;
}

void UndoManager::attachChild(IUndoHistory* child) {
    if (!child) return;
    const auto key = reinterpret_cast<std::uintptr_t>(child);
    if (childLinks_.contains(key)) return;
    tavo::InterfacePtr<UndoParentLink> link =
        tavo::InterfacePtr<UndoParentLink>::adopt(com::makeObject<UndoParentLink>(this, child));
    childLinks_.emplace(key, link);
    child->setParentLink(static_cast<IUndoParentLink*>(link.get()));
}

void UndoManager::detachChild(IUndoHistory* child) {
    const auto found = childLinks_.find(reinterpret_cast<std::uintptr_t>(child));
    if (found == childLinks_.end()) return;
    found->second->cut();
    childLinks_.erase(found);
    child->setParentLink(nullptr);
}

void UndoManager::createUndoRecord(UndoRecord** out, std::int32_t kind) {
    if (!out) return;
    *out = nullptr;
    if (kind != kDelegatingUndoRecordKind) return;
    *out = new DelegatingUndoRecord(*this, 0);
    (*out)->AddRef();
}

void UndoManager::markSaved() { savePoint_ = stepCount(); }

void UndoManager::historyMoved() {
    onHistoryChanged();
    if (savePoint_ == stepCount()) onSavedStateReached();
}

void UndoManager::undo() {
    if (undoList_.empty()) return;
    // Held here: applying the records may reach back into this history.
    const UndoTransactionPtr step = undoList_.back();
    step->undo(owner_);
    undoList_.pop_back();
    redoList_.push_back(step);
    historyMoved();
}

void UndoManager::redo() {
    if (redoList_.empty()) return;
    const UndoTransactionPtr step = redoList_.back();
    step->redo(owner_);
    redoList_.pop_back();
    undoList_.push_back(step);
    historyMoved();
}

void UndoManager::discardRedo() {
    for (const UndoTransactionPtr& step : redoList_) step->discard(owner_);
    redoList_.clear();
}

void UndoManager::dropOldestStep() {
    if (undoList_.empty()) return;
    undoList_.pop_front();
    // A save point of 0 lay before the dropped step and can no longer be reached.
    if (savePoint_ != kUnreachableSavePoint) --savePoint_;
}

void UndoManager::writeSteps(IListOutStreamHolder& out, const std::deque<UndoTransactionPtr>& steps) {
    out.getStream().put(static_cast<std::uint32_t>(steps.size()));
    for (const UndoTransactionPtr& step : steps) step->write(out);
}

void UndoManager::saveHistory(IListOutStreamHolder* out) {
    if (!out) return;
    tavo::ListOutStream& stream = out->getStream();
    stream.putBeginOfList();
    writeSteps(*out, undoList_);
    writeSteps(*out, redoList_);
    stream.putEndOfList();
}

std::deque<UndoTransactionPtr> UndoManager::readSteps(IListInStreamHolder& in) {
    std::deque<UndoTransactionPtr> steps;
    // Read back as signed: a count of 0 or less reads no steps.
    const std::int32_t count = in.getStream().getInt32();
    for (std::int32_t i = 0; i < count; ++i) {
        UndoTransactionPtr step(new UndoTransaction());
        step->read(in, *this);
        steps.push_back(std::move(step));
    }
    return steps;
}

void UndoManager::loadHistory(IListInStreamHolder* in) {
    if (!in) return;
    tavo::ListInStream& stream = in->getStream();
    // Everything is read before anything is appended, so that damaged input leaves
    // the history as it was.
    stream.getBeginOfList();
    std::deque<UndoTransactionPtr> undoSteps = readSteps(*in);
    std::deque<UndoTransactionPtr> redoSteps = readSteps(*in);
    stream.finishList();
    // A step that could never be undone or redone would block the steps behind it.
    for (const auto* steps : {&undoSteps, &redoSteps})
        for (const UndoTransactionPtr& step : *steps) step->check(owner_);
    for (UndoTransactionPtr& step : undoSteps) undoList_.push_back(std::move(step));
    for (UndoTransactionPtr& step : redoSteps) redoList_.push_back(std::move(step));
}

}  // namespace drafel
