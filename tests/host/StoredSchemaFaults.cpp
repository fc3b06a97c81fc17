/*
 * Loads a stored schema text into a fresh process and checks where its lines end. `faultsOf`
 * writes the text into a memory block, binds a stream reader to it and lets the schema object load
 * itself from there. `faultsOfSchema` then sorts the elements into items and lines, and compares
 * the ends of each line with the frames of the items they name through `touches`. The interface
 * pointers have to be released before the process that made them goes away, which is why they live
 * in an inner block.
 */
#include "StoredSchemaFaults.h"

#include <cstdlib>
#include <map>
#include <memory>

#include "platform/catalog.h"
#include "process/process.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/interfaces.h"
#include "tavo/exception.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"

namespace storedschema {
namespace {

// Creates an object of the class and returns it as interface `I`. The outcome of the creation is
// not looked at here, so the caller must test the pointer before using it.
template <class I>
tavo::InterfacePtr<I> make(TIKO_Process& process, const GUID& clsid) {
    tavo::InterfacePtr<I> made;
    process.createObject(clsid, I::iid, made.putVoid());
    return made;
}

// What the check keeps of an element that is not a line, stored under the element's id.
struct Item {
    std::int32_t kind = 0;
    tavo::Rect frame{};
};

std::string pointText(const tavo::Point& p) { return '(' + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// Allows one unit of difference on each axis, so a diagonal neighbour still counts as near.
bool near(const tavo::Point& a, const tavo::Point& b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

// A decoration's line ends lie on the middle of a side: the right and bottom ones on
// the frame's edge or the last column and row inside it. A port of 1 to 4 names its
// side; the item as a whole (5) takes whichever side faces the line. Other items take
// their lines anywhere on the edge of their frame.
bool touches(const Item& item, const tavo::Point& end, std::int32_t port) {
    const tavo::Rect& f = item.frame;
    if (item.kind != schemamodel::kDecoration) {
        // The two tests leave a band around the edge, one unit wide on either side. With a frame
        // of 0, 0, 100, 40 an end at x = 101 or x = 1 and y = 20 touches, while x = 102 is out of
        // reach and x = 2 is inside.
        const bool inReach = end.x >= f.left - 1 && end.x <= f.right + 1 && end.y >= f.top - 1 && end.y <= f.bottom + 1;
        const bool inside = end.x > f.left + 1 && end.x < f.right - 1 && end.y > f.top + 1 && end.y < f.bottom - 1;
        return inReach && !inside;
    }
    const tavo::Point centre = f.center();
    // The order left, top, right, bottom must match ports 1 to 4, since the port picks the entry.
    // A frame of 0, 0, 100, 40 has its right point at x = 99; with the tolerance of `near`, 98 to
    // 100 pass, which covers both the edge and the last column.
    const tavo::Point sides[4] = {{f.left, centre.y}, {centre.x, f.top}, {f.right - 1, centre.y}, {centre.x, f.bottom - 1}};
    if (port >= 1 && port <= 4) return near(end, sides[port - 1]);
    for (const tavo::Point& side : sides)
        if (near(end, side)) return true;
    return false;
}

std::vector<std::string> faultsOfSchema(IGraphicalSchema& schema) {
    std::map<std::int32_t, Item> items;
    std::vector<tavo::InterfacePtr<IItemModel>> lines;
    for (std::int32_t i = 0; i < schema.getElementCount(); ++i) {
        tavo::InterfacePtr<IItemModel> element;
        schema.getElement(element.put(), i);
        if (!element) continue;
        if (element->getKind() == schemamodel::kLine) {
            // Lines are set aside until the items are known, because a line may come before the
            // item it names.
            lines.push_back(element);
            continue;
        }
        Item& item = items[element->getId()];
        item.kind = element->getKind();
        element->getRect(item.frame);
    }
    std::vector<std::string> faults;
    for (const auto& element : lines) {
        const std::string name = "line " + std::to_string(element->getId());
        auto line = tavo::queryInterface<ILineModel>(element.get());
        std::vector<tavo::Point> points;
        line->getPoints(points);
        // Ends the check of this line with one fault; the code below takes the first and last
        // point and needs them to exist.
        if (points.size() < 2) {
            faults.push_back(name + " has " + std::to_string(points.size()) + " points");
            continue;
        }
        schemamodel::LineBeginAnchor begin;
        line->getBeginLink(begin);
        const std::int32_t ids[2] = {begin.itemId, line->getEndItemId()};
        const std::int32_t ports[2] = {line->getBeginPort(), line->getEndPort()};
        const tavo::Point ends[2] = {points.front(), points.back()};
        for (int end = 0; end < 2; ++end) {
            // An end attached to nothing may lie anywhere.
            if (ids[end] == schemamodel::kNoElementId) continue;
            const std::string which = name + (end == 0 ? " begins" : " ends");
            const auto found = items.find(ids[end]);
            if (found == items.end())
                faults.push_back(which + " at item " + std::to_string(ids[end]) + ", which the schema lacks");
            else if (!touches(found->second, ends[end], ports[end]))
                faults.push_back(which + " at " + pointText(ends[end]) + ", off item " + std::to_string(ids[end]));
        }
    }
    return faults;
}

}  // namespace

std::vector<std::string> faultsOf(const std::string& stored) {
    std::unique_ptr<TIKO_Process> process = platform::createStandardProcess();
    std::vector<std::string> faults;
    {
        auto schema = make<IGraphicalSchema>(*process, schemamodel::kGraphicalSchemaClass);
        auto block = make<IMemoryBlock>(*process, platform::kScratchMemoryBlockClass);
        auto reader = make<IStreamBinding>(*process, platform::kListStreamReaderClass);
        auto persist = tavo::queryInterface<IListStreamPersist>(schema.get());
        auto holder = tavo::queryInterface<IListInStreamHolder>(reader.get());
        if (!schema || !block || !reader || !persist || !holder) return {"the process makes no schema and reader"};
        block->write(stored.data(), stored.size());
        // The block is at its end after the write; the reader has to start at the first byte.
        block->rewind();
        reader->bind(block.get());
        try {
            persist->load(holder.get());
            faults = faultsOfSchema(*schema);
        } catch (const tavo::Exception& error) {
            // Replaces the whole list, so a text that cannot be read gives this single fault.
            faults = {std::string("not a stored schema: ") + error.what()};
        }
        reader->close();
    }
    // By now the pointers are released. The current process is cleared before `process` is
    // destroyed on return, so that it does not refer to an object that is gone.
    tavo::set_current_process(nullptr);
    return faults;
}

}  // namespace storedschema
