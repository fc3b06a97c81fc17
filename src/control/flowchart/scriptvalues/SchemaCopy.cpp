#include "control/flowchart/scriptvalues/SchemaCopy.h"

#include "control/base/StateBlocks.h"
#include "foundation/ComUtilities.h"
#include "tavo/exception.h"
#include "tavo/stream_objects.h"

namespace drafel {

tavo::InterfacePtr<IGraphicalSchema> copySchema(IGraphicalSchema* source) {
    tavo::InterfacePtr<IGraphicalSchema> copy;
    createGraphicalSchema(copy);
    const auto target = tavo::queryInterface<IListStreamPersist>(copy.get());
    if (!target)
        throw tavo::Exception(tavo::kGeneralExceptionId, orsa::BasicString(u"the platform gives no schema object"));
    // Without a source the new object stays as made: an empty block holds no stored
    // form to read.
    const auto persist = tavo::queryInterface<IListStreamPersist>(source);
    if (!persist) return copy;
    auto block = stateblocks::newBlock(platform::kScratchMemoryBlockClass);
    stateblocks::writeTo(*block, [&](IListOutStreamHolder* writer) { persist->save(writer); });
    stateblocks::readFrom(*block, [&](IListInStreamHolder* reader) { target->load(reader); });
    return copy;
}

}  // namespace drafel
