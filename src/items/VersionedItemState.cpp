/*
 * Writes and reads one nested-list form in matching order; reading only moves the stream past it
 * and hands nothing back, not even the version.
 */
#include "items/VersionedItemState.h"

namespace drafel {

void saveVersionedItemState(tavo::ListOutStream& stream, std::optional<std::uint32_t> version) {
    stream.putBeginOfList();
    stream.putBeginOfList();
    stream.putEndOfList();
    if (version) stream.put(*version);
    stream.putEndOfList();
}

void loadVersionedItemState(tavo::ListInStream& stream) {
    stream.getBeginOfList();
    stream.getBeginOfList();
    stream.finishList();
    // A form without a version ends here, so the end is tested before the kind.
    if (!stream.atEndOfList() && stream.peekKind() == tavo::ListToken::Integer) stream.getUInt32();
    stream.finishList();
}

}  // namespace drafel
