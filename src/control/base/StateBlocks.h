// In-memory copies of stored forms: a memory block written and read through the
// platform's list-stream objects, as undo snapshots and load rollbacks keep them.
#pragma once

#include <functional>
#include <string>

#include "com/guid.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"

namespace drafel::stateblocks {

// A new, empty block of the platform's class `blockClass`. Throws tavo::Exception
// when the platform cannot make one: a snapshot without its block is no snapshot.
tavo::InterfacePtr<IMemoryBlock> newBlock(const GUID& blockClass);

// Writes through a list-stream writer bound to `block`, from its position on.
void writeTo(IMemoryBlock& block, const std::function<void(IListOutStreamHolder*)>& write);

// Rewinds `block` and reads it through a list-stream reader bound to it.
void readFrom(IMemoryBlock& block, const std::function<void(IListInStreamHolder*)>& read);

// The whole content of `block` (the position ends at the end).
std::string contents(IMemoryBlock& block);

// A new block of `blockClass` holding `bytes`, rewound.
tavo::InterfacePtr<IMemoryBlock> blockWith(const GUID& blockClass, const void* bytes, std::size_t size);

}  // namespace drafel::stateblocks
