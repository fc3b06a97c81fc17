/*
 * Moves stored forms in and out of memory blocks. writeTo() and readFrom() bind a list stream to
 * the block, run the caller's function on its holder and close the binding; contents() and
 * blockWith() handle the raw bytes. An object the platform does not supply ends in a
 * tavo::Exception.
 */
#include "control/base/StateBlocks.h"

#include "foundation/ComUtilities.h"
#include "tavo/exception.h"

namespace drafel::stateblocks {

namespace {

[[noreturn]] void missing(const char16_t* what) {
    throw tavo::Exception(tavo::kGeneralExceptionId, orsa::BasicString(u"the platform gives no ") + what);
}

// A list-stream object of `streamClass` bound to `block`, answering Holder.
template <class Holder>
tavo::InterfacePtr<Holder> boundHolder(const GUID& streamClass, IMemoryBlock& block,
                                       tavo::InterfacePtr<IStreamBinding>& binding) {
    // The binding goes back to the caller through the reference, since the caller must close it
    // after using the holder.
    createStreamBinding(binding, streamClass);
    if (!binding || !binding->bind(&block)) missing(u"list stream for a memory block");
    auto holder = tavo::queryInterface<Holder>(binding.get());
    if (!holder) missing(u"list stream holder");
    return holder;
}

}  // namespace

tavo::InterfacePtr<IMemoryBlock> newBlock(const GUID& blockClass) {
    tavo::InterfacePtr<IMemoryBlock> block;
    createMemoryBlock(block, blockClass);
    if (!block) missing(u"memory block");
    return block;
}

void writeTo(IMemoryBlock& block, const std::function<void(IListOutStreamHolder*)>& write) {
    tavo::InterfacePtr<IStreamBinding> binding;
    auto holder = boundHolder<IListOutStreamHolder>(platform::kListStreamWriterClass, block, binding);
    write(holder.get());
    binding->close();
}

void readFrom(IMemoryBlock& block, const std::function<void(IListInStreamHolder*)>& read) {
    // A block just written stands at its end, so reading has to start over from the front.
    block.rewind();
    tavo::InterfacePtr<IStreamBinding> binding;
    auto holder = boundHolder<IListInStreamHolder>(platform::kListStreamReaderClass, block, binding);
    read(holder.get());
    binding->close();
}

std::string contents(IMemoryBlock& block) {
    block.rewind();
    std::string bytes(static_cast<std::size_t>(block.getSize()), '\0');
    // Cut to the count actually read, so a short read leaves no zero bytes at the end.
    bytes.resize(static_cast<std::size_t>(block.read(bytes.data(), bytes.size())));
    return bytes;
}

tavo::InterfacePtr<IMemoryBlock> blockWith(const GUID& blockClass, const void* bytes, std::size_t size) {
    auto block = newBlock(blockClass);
    // An empty input skips the write, so `bytes` may be null when `size` is 0.
    if (size != 0) block->write(bytes, size);
    block->rewind();
    return block;
}

}  // namespace drafel::stateblocks
