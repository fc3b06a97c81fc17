// The memory block and the list-stream writer and reader bound to it.
#include <gtest/gtest.h>

#include <cstdint>

#include "model_test_support.h"
#include "tavo/list_stream.h"

namespace model_test {
namespace {

class StreamObjectsTest : public SchemaModelTest {
  protected:
    template <class I>
    InterfacePtr<I> make(const GUID& clsid) {
        InterfacePtr<I> object;
        process->createObject(clsid, I::iid, object.putVoid());
        EXPECT_TRUE(object);
        return object;
    }
    std::string contentOf(IMemoryBlock& block) {
        std::string text(block.getSize(), '\0');
        const std::int64_t position = block.getPosition();
        block.rewind();
        block.read(text.data(), text.size());
        block.seek(position, kSeekFromStart, nullptr);
        return text;
    }
};

TEST_F(StreamObjectsTest, TheBlockReadsAndWritesAtItsPosition) {
    auto block = make<IMemoryBlock>(platform::kMemoryBlockClass);
    EXPECT_EQ(block->write("abcdef", 6), 6u);
    EXPECT_EQ(block->getPosition(), 6);
    std::int64_t at = -1;
    EXPECT_TRUE(block->seek(-4, kSeekFromEnd, &at));
    EXPECT_EQ(at, 2);
    block->write("XY", 2);
    EXPECT_EQ(contentOf(*block), "abXYef") << "a write overwrites";
    EXPECT_TRUE(block->seek(10, kSeekFromCurrent, &at));
    EXPECT_EQ(at, 6) << "a target past the end stops at the end";
    block->write("g", 1);
    EXPECT_EQ(contentOf(*block), "abXYefg") << "and writing there grows the block";
    EXPECT_FALSE(block->seek(-1, kSeekFromStart, &at));
    EXPECT_FALSE(block->seek(INT64_MIN, kSeekFromCurrent, nullptr));
    EXPECT_FALSE(block->seek(0, 3, nullptr)) << "an unknown origin";
    EXPECT_EQ(block->getPosition(), 7) << "a refused seek moves nothing";
    EXPECT_TRUE(block->seek(INT64_MAX, kSeekFromCurrent, &at));
    EXPECT_EQ(at, 7);
    char buffer[4] = {};
    block->seek(0, kSeekFromStart, nullptr);
    EXPECT_EQ(block->read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abXY");
    block->setSize(2);
    EXPECT_EQ(block->getPosition(), 2);
    EXPECT_EQ(block->read(buffer, 4), 0u);
}

TEST_F(StreamObjectsTest, AWriterAndAReaderCarryAListThroughABlock) {
    auto block = make<IMemoryBlock>(platform::kScratchMemoryBlockClass);
    block->write("#", 1);  // the writer starts at the block's position
    auto writer = make<IStreamBinding>(platform::kListStreamWriterClass);
    ASSERT_TRUE(writer->bind(block.get()));
    tavo::ListOutStream& out = tavo::queryInterface<IListOutStreamHolder>(writer.get())->getStream();
    out.putBeginOfList();
    out.put(std::int32_t(7));
    out.put(u"seven");
    out.putEndOfList();
    out.putBeginOfList();
    out.putEndOfList();
    writer->close();
    out.put(std::int32_t(99));  // an unbound writer drops what it is given
    EXPECT_EQ(contentOf(*block), "#{7,\"seven\"},{}");

    block->seek(1, kSeekFromStart, nullptr);
    auto reader = make<IStreamBinding>(platform::kListStreamReaderClass);
    ASSERT_TRUE(reader->bind(block.get()));
    tavo::ListInStream& in = tavo::queryInterface<IListInStreamHolder>(reader.get())->getStream();
    in.getBeginOfList();
    EXPECT_EQ(in.getInt32(), 7);
    EXPECT_EQ(in.getString(), orsa::BasicString(u"seven"));
    in.getEndOfList();
    reader->close();
    EXPECT_EQ(block->getPosition(), 12) << "the block stands after what the reader took";
}

TEST_F(StreamObjectsTest, ClosingTheWriterHandsOverAListLeftOpen) {
    auto block = make<IMemoryBlock>(platform::kMemoryBlockClass);
    block->write("abcdef", 6);
    block->seek(4, kSeekFromStart, nullptr);
    auto writer = make<IStreamBinding>(platform::kListStreamWriterClass);
    ASSERT_TRUE(writer->bind(block.get()));
    tavo::ListOutStream& out = tavo::queryInterface<IListOutStreamHolder>(writer.get())->getStream();
    out.putBeginOfList();
    out.put(std::int32_t(12));
    writer->close();
    EXPECT_EQ(contentOf(*block), "abcd{12") << "a write overwrites up to the end and grows the block past it";
}

TEST_F(StreamObjectsTest, BindingNeedsAMemoryBlock) {
    auto writer = make<IStreamBinding>(platform::kListStreamWriterClass);
    auto schema = newSchema();
    EXPECT_FALSE(writer->bind(schema.get()));
    EXPECT_FALSE(writer->bind(nullptr));
    auto reader = make<IStreamBinding>(platform::kListStreamReaderClass);
    EXPECT_FALSE(reader->bind(schema.get()));
    tavo::ListInStream& in = tavo::queryInterface<IListInStreamHolder>(reader.get())->getStream();
    EXPECT_TRUE(in.atEnd());
    EXPECT_THROW(in.getBeginOfList(), tavo::Exception);
}

}  // namespace
}  // namespace model_test
