// A platform file (a memory block) and a global memory block, each made from the
// other: the block holds the file's whole content from its start, with nothing added,
// so the two conversions are exact inverses.
#pragma once

#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"
#include "win/global_memory.h"

#define TAVO_GLOBAL_FILE_API __attribute__((visibility("default")))

namespace tavo {

// A new movable block with the file's bytes (the file's position is left at its
// start); null for an empty file or one that cannot be read.
TAVO_GLOBAL_FILE_API HGLOBAL file_to_hglobal(IMemoryBlock* file);
// A new in-memory file with the block's bytes, positioned at its start; null when the
// block cannot be locked.
TAVO_GLOBAL_FILE_API InterfacePtr<IMemoryBlock> hglobal_to_file(HGLOBAL block);

}  // namespace tavo
