// The stored form of an object as text, through the platform's real memory blocks
// and list-stream writer and reader, so that tests read what a file would hold.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "process/process.h"
#include "schemamodel/class_ids.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"

namespace testing_support {

template <class I>
tavo::InterfacePtr<I> makeObject(TIKO_Process& process, const GUID& clsid) {
    tavo::InterfacePtr<I> result;
    process.createObject(clsid, I::iid, result.putVoid());
    return result;
}

// What `persistent` writes.
inline std::string saveToText(TIKO_Process& process, IListStreamPersist& persistent) {
    auto block = makeObject<IMemoryBlock>(process, platform::kMemoryBlockClass);
    auto writer = makeObject<IStreamBinding>(process, platform::kListStreamWriterClass);
    EXPECT_TRUE(writer->bind(block.get()));
    persistent.save(tavo::queryInterface<IListOutStreamHolder>(writer.get()).get());
    writer->close();
    std::string text(block->getSize(), '\0');
    block->rewind();
    block->read(text.data(), text.size());
    return text;
}

// Loads `text` into `persistent`; answers what the reader left unread.
inline std::string loadFromText(TIKO_Process& process, IListStreamPersist& persistent, const std::string& text) {
    auto block = makeObject<IMemoryBlock>(process, platform::kScratchMemoryBlockClass);
    block->write(text.data(), text.size());
    block->seek(0, kSeekFromStart, nullptr);
    auto reader = makeObject<IStreamBinding>(process, platform::kListStreamReaderClass);
    EXPECT_TRUE(reader->bind(block.get()));
    persistent.load(tavo::queryInterface<IListInStreamHolder>(reader.get()).get());
    reader->close();
    std::string rest(static_cast<std::size_t>(block->getSize() - block->getPosition()), '\0');
    block->read(rest.data(), rest.size());
    return rest;
}

}  // namespace testing_support
