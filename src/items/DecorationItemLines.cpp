// DecorationItem: the ports decorative lines attach to, and what becomes of the
// attached lines when the frame changes or the decoration is removed.
#include "items/DecorationItem.h"
#include "items/DecorationPorts.h"
#include "interfaces/ILineItem.h"

namespace drafel {

namespace {

constexpr std::uint32_t kNoLine = ~std::uint32_t{0};

}  // namespace

std::int32_t DecorationItem::hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) {
    ItemHost* host = owner();
    if (!host) return kNoPort;
    // Connection lines never attach to a decoration.
    if (auto line = tavo::queryInterface<ILineItem>(host->findItemById(static_cast<std::int32_t>(lineId)).get()))
        if (!line->isDecorative()) return kNoPort;
    tavo::Rect frame;
    getRect(frame);
    return decorationPortAt(frame, point,
                            [&](std::int32_t port) { return isPortTakenByOtherEnd(port, lineId, endFlag); });
}

void DecorationItem::setRect(const tavo::Rect& rect) {
    ItemHost* host = owner();
    tavo::Rect frame;
    if (host) {
        getRect(frame);
        host->markLinesInRect(frame);
    }
    auto model = itemModel();
    if (model) model->setRect(rect);
    if (!model || !host) return;
    noteChanged();
    markAttachedLinesForUpdate();
    getRect(frame);
    host->markLinesInRect(frame);
}

void DecorationItem::detachLines() {
    ItemHost* host = owner();
    if (!host) return;
    tavo::Rect frame;
    getRect(frame);
    host->markLinesInRect(frame);
    const std::int32_t id = getId();
    std::vector<AttachedLine> records;
    collectOwnLines(records);
    for (const AttachedLine& record : records) {
        if (record.lineId == kNoLine) continue;
        const auto lineId = static_cast<std::int32_t>(record.lineId);
        auto line = tavo::queryInterface<ILineItem>(host->findItemById(lineId).get());
        if (!line) continue;
        line->detachItem(id);
        // A line goes with the decoration it starts from; a line that only ends
        // here goes too when nothing holds its begin any more.
        const bool startsHere = record.endFlag == kLineBeginEnd;
        if (startsHere || (record.endFlag == kLineEndEnd && line->getEndItemId(0) == -1)) host->removeItemById(lineId);
    }
}

}  // namespace drafel
