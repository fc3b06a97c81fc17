// What an undo step that keeps one element takes from the object whose history it
// belongs to, and gives back: the stored form of one element of the object's shown
// schema, found by its id. Beside UndoSnapshotTarget, which gives the selection,
// the current item and the scroll position.
#pragma once

#include <cstdint>

struct IListOutStreamHolder;
struct IMemoryBlock;

namespace drafel {

class ItemStateSource {
  public:
    // Writes the stored form of the element with this id, as the schema's own stored
    // form holds it; false, with nothing written, when no element carries the id.
    virtual bool saveItemState(std::uint32_t id, IListOutStreamHolder& out) = 0;
    // Loads the stored form `stored` holds, written by saveItemState, into the
    // element with this id; false, with nothing changed, when no element carries the
    // id or the element is of another kind than the stored one. Damaged input throws
    // tavo::Exception, and then the element is as it was.
    virtual bool restoreItemState(std::uint32_t id, IMemoryBlock& stored) = 0;
    // Reads the stored form `stored` holds as restoreItemState would and keeps none
    // of it: throws tavo::Exception where the input is damaged.
    virtual void checkItemState(IMemoryBlock& stored) = 0;

  protected:
    ~ItemStateSource() = default;
};

}  // namespace drafel
