// The platform's stream objects: memory blocks, stream bindings and list-stream holders.
//
// A stored form travels like this: a list-stream writer object is bound to a memory
// block (IStreamBinding::bind), an object writes itself through the writer's
// IListOutStreamHolder (IListStreamPersist::save), the block is rewound, a reader is
// bound to it and an object reads itself through the reader's IListInStreamHolder
// (IListStreamPersist::load). Damaged input makes load throw tavo::Exception.
#pragma once

#include <cstdint>

#include "com/unknown.h"

namespace tavo {
class ListInStream;
class ListOutStream;
}  // namespace tavo

// Binds a list-stream reader or writer to a memory block or a file.
struct IStreamBinding : IUnknown {
    static constexpr GUID iid = com::guid("86EB9CD0-FFA0-4E4C-8134-05DCF57C253C");
    // Binds the holder to `target`, which must answer IMemoryBlock; false otherwise.
    // A writer writes from the block's position on; a reader reads from it to the end.
    // Binding again first closes the previous binding.
    virtual bool bind(IUnknown* target) = 0;
    // Ends the binding: a reader leaves the block's position after what it consumed.
    virtual void close() = 0;
};

// How IMemoryBlock::seek counts its offset.
inline constexpr std::int32_t kSeekFromCurrent = 0;
inline constexpr std::int32_t kSeekFromStart = 1;
inline constexpr std::int32_t kSeekFromEnd = 2;

// An in-memory file: bytes with a position that reads and writes move on.
struct IMemoryBlock : IUnknown {
    static constexpr GUID iid = com::guid("BC354E75-3C37-11D4-985C-008048DA1252");
    // Copies up to `size` bytes from the position; returns how many were copied.
    virtual std::uint64_t read(void* buffer, std::uint64_t size) = 0;
    // Writes at the position, overwriting and growing the block; returns `size`.
    virtual std::uint64_t write(const void* data, std::uint64_t size) = 0;
    virtual std::uint64_t getSize() = 0;
    // Cuts or grows (with zeros) the block; the position stays at most at the end.
    virtual void setSize(std::uint64_t size) = 0;
    // Moves the position (origin kSeekFromCurrent, kSeekFromStart or kSeekFromEnd);
    // `newPosition` (may be null) gets it. False, with nothing moved, for an unknown
    // origin or a target before the start; a target past the end stops at the end.
    virtual bool seek(std::int64_t offset, std::int32_t origin, std::int64_t* newPosition) = 0;
    virtual std::int64_t getPosition() = 0;
    // seek(0, kSeekFromStart, nullptr).
    virtual void rewind() = 0;
};

// A list-stream reader object; gives its tavo::ListInStream.
struct IListInStreamHolder : IUnknown {
    static constexpr GUID iid = com::guid("24865124-AB36-11D4-B9A4-008048DA0334");
    // The reader's stream; an unbound reader gives a stream over no input.
    virtual tavo::ListInStream& getStream() = 0;
};

// A list-stream writer object; gives its tavo::ListOutStream.
struct IListOutStreamHolder : IUnknown {
    static constexpr GUID iid = com::guid("24865123-AB36-11D4-B9A4-008048DA0334");
    // The writer's stream; what an unbound writer is given is dropped.
    virtual tavo::ListOutStream& getStream() = 0;
};

// Class id, save and load through the list streams.
struct IListStreamPersist : IUnknown {
    static constexpr GUID iid = com::guid("45B81B41-9540-11D4-9427-008048DA11F9");
    virtual const GUID& getClassId() = 0;
    virtual void save(IListOutStreamHolder* writer) = 0;
    // Throws tavo::Exception on damaged input.
    virtual void load(IListInStreamHolder* reader) = 0;
};

namespace platform {
// The platform's memory block classes (both in-memory; callers pick one by use).
inline constexpr GUID kMemoryBlockClass = com::guid("C1AF3F04-620A-40BC-8CA8-F6089B4A46F5");
inline constexpr GUID kScratchMemoryBlockClass = com::guid("4FBE2375-4CED-4038-A89A-1C772F305CBE");
// The list-stream writer (IStreamBinding + IListOutStreamHolder) and reader
// (IStreamBinding + IListInStreamHolder) classes.
inline constexpr GUID kListStreamWriterClass = com::guid("E3DDF5CD-4150-41B9-9D92-8B2E7CF39DD5");
inline constexpr GUID kListStreamReaderClass = com::guid("25802095-C067-4AD9-B340-B23A2349FEC3");
}  // namespace platform
