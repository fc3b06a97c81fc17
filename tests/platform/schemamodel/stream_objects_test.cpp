// The memory block and the list-stream writer and reader bound to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "model_test_support.h"
#include "tavo/list_stream.h"

namespace model_test {
namespace {

// Fixture that creates the platform's stream objects by class id and lets a test look at a whole
// block midway, without moving the position its next read or write depends on.
class StreamObjectsTest : public SchemaModelTest {
  protected:
    template <class I>
    InterfacePtr<I> make(const GUID& clsid) {
        // A failed creation is recorded as a test failure but does not stop the test, so the
        // caller still receives the pointer, which is then null.
        InterfacePtr<I> object;
        process->createObject(clsid, I::iid, object.putVoid());
        EXPECT_TRUE(object);
        return object;
    }
    // Returns the whole block whatever its current position. It notes the position, reads from the
    // start for the full size, then seeks back, so tests may call it between two writes.
    std::string contentOf(IMemoryBlock& block) {
        std::string text(block.getSize(), '\0');
        const std::int64_t position = block.getPosition();
        block.rewind();
        block.read(text.data(), text.size());
        block.seek(position, kSeekFromStart, nullptr);
        return text;
    }
};

// Follows one position through writes, seeks and a cut. Targets before the start and unknown
// origins are refused, while targets past the end stop at the end.
TEST_F(StreamObjectsTest, TheBlockReadsAndWritesAtItsPosition) {
    auto block = make<IMemoryBlock>(platform::kMemoryBlockClass);
    EXPECT_EQ(block->write("abcdef", 6), 6u);
    EXPECT_EQ(block->getPosition(), 6);
    std::int64_t at = -1;
    // Four back from the end of six bytes is 2, so the next write replaces "cd" and leaves the
    // position at 4.
    EXPECT_TRUE(block->seek(-4, kSeekFromEnd, &at));
    EXPECT_EQ(at, 2);
    block->write("XY", 2);
    EXPECT_EQ(contentOf(*block), "abXYef") << "a write overwrites";
    EXPECT_TRUE(block->seek(10, kSeekFromCurrent, &at));
    EXPECT_EQ(at, 6) << "a target past the end stops at the end";
    block->write("g", 1);
    EXPECT_EQ(contentOf(*block), "abXYefg") << "and writing there grows the block";
    EXPECT_FALSE(block->seek(-1, kSeekFromStart, &at));
    // From position 7 this target is still far below zero, so it is refused like the plain -1
    // above.
    EXPECT_FALSE(block->seek(INT64_MIN, kSeekFromCurrent, nullptr));
    EXPECT_FALSE(block->seek(0, 3, nullptr)) << "an unknown origin";
    EXPECT_EQ(block->getPosition(), 7) << "a refused seek moves nothing";
    // Position 7 plus INT64_MAX does not fit a signed 64-bit number. The seek must still count as
    // past the end and stop at 7, not wrap round to a negative target.
    EXPECT_TRUE(block->seek(INT64_MAX, kSeekFromCurrent, &at));
    EXPECT_EQ(at, 7);
    char buffer[4] = {};
    block->seek(0, kSeekFromStart, nullptr);
    EXPECT_EQ(block->read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abXY");
    // The read above left the position at 4. Cutting the block to two bytes pulls it back to the
    // new end, so the next read gives nothing.
    block->setSize(2);
    EXPECT_EQ(block->getPosition(), 2);
    EXPECT_EQ(block->read(buffer, 4), 0u);
}

// Seeded writes, overwrites, reads, seeks and size changes of every size up to a few
// hundred kilobytes, on both block classes and beside a plain byte vector: the block
// holds and gives exactly what the vector holds, wherever its memory is divided,
// and blocks that go leave their memory to the next ones unchanged.
TEST_F(StreamObjectsTest, LargeBlocksHoldEveryByteWhereverTheyAreWrittenAndCut) {
    // The fixed seed gives the same sequence of steps on each run, so a failure can be repeated.
    // The generator runs on through the rounds and both classes, so they get different steps.
    std::mt19937 random(7);
    for (const GUID& clsid : {platform::kMemoryBlockClass, platform::kScratchMemoryBlockClass}) {
        for (int round = 0; round < 6; ++round) {
            auto block = make<IMemoryBlock>(clsid);
            std::vector<unsigned char> expected;
            // The test's own copy of the block's position. Each step keeps it at or below
            // expected.size(), which the unsigned subtraction in the read step relies on.
            std::uint64_t position = 0;
            for (int step = 0; step < 120; ++step) {
                // Mostly small pieces, now and then one past several segments.
                const std::size_t size = random() % 4 == 0 ? random() % 700000 : random() % 9000;
                // Two of the five values write, so blocks tend to fill up between the reads, seeks
                // and size changes.
                switch (random() % 5) {
                    case 0:
                    case 1: {
                        std::vector<unsigned char> data(size);
                        for (auto& b : data) b = static_cast<unsigned char>(random());
                        ASSERT_EQ(block->write(data.data(), data.size()), data.empty() ? 0u : data.size());
                        // The vector grows only when the write reaches past its end. With 100
                        // bytes, 20 written at 90 make it 110, while 5 written there leave it at
                        // 100.
                        if (expected.size() < position + size) expected.resize(position + size);
                        std::copy(data.begin(), data.end(), expected.begin() + static_cast<std::ptrdiff_t>(position));
                        position += size;
                        break;
                    }
                    case 2: {
                        // The request may be longer than what is left. The block must then return
                        // just the remaining bytes, and only those are compared.
                        std::vector<unsigned char> read(size, 0xEE);
                        const std::uint64_t count = block->read(read.data(), read.size());
                        const std::uint64_t available = expected.size() - position;
                        ASSERT_EQ(count, std::min<std::uint64_t>(size, available));
                        ASSERT_TRUE(std::equal(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(count),
                                               expected.begin() + static_cast<std::ptrdiff_t>(position)));
                        position += count;
                        break;
                    }
                    case 3: {
                        // The added one makes the end itself a possible target, from which a read
                        // gives nothing and a write appends.
                        const std::uint64_t target = expected.empty() ? 0 : random() % (expected.size() + 1);
                        ASSERT_TRUE(block->seek(static_cast<std::int64_t>(target), kSeekFromStart, nullptr));
                        position = target;
                        break;
                    }
                    default: {
                        // The first form cuts the block when size is less than about half of it:
                        // 100000 bytes and a size of 3000 give 53000. The second form never cuts.
                        // Bytes gained by growing must read as zero, as in the vector.
                        const std::uint64_t target = random() % 2 ? expected.size() / 2 + size : expected.size() + size;
                        block->setSize(target);
                        expected.resize(target, 0);
                        position = std::min(position, target);
                        break;
                    }
                }
                // Size and position are compared after each step, so a difference in them shows at
                // the step that caused it. The content is compared by the read steps and once more
                // at the end of the round.
                ASSERT_EQ(block->getSize(), expected.size());
                ASSERT_EQ(static_cast<std::uint64_t>(block->getPosition()), position);
            }
            const std::string content = contentOf(*block);
            ASSERT_TRUE(std::vector<unsigned char>(content.begin(), content.end()) == expected);
        }
    }
}

TEST_F(StreamObjectsTest, AWriterAndAReaderCarryAListThroughABlock) {
    auto block = make<IMemoryBlock>(platform::kScratchMemoryBlockClass);
    block->write("#", 1);  // the writer starts at the block's position
    auto writer = make<IStreamBinding>(platform::kListStreamWriterClass);
    ASSERT_TRUE(writer->bind(block.get()));
    // The reference outlives the temporary holder pointer it came through, so the writer has to
    // stay alive for as long as the stream is used.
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

    // Skips the "#", so the reader starts at the first opening brace.
    block->seek(1, kSeekFromStart, nullptr);
    auto reader = make<IStreamBinding>(platform::kListStreamReaderClass);
    ASSERT_TRUE(reader->bind(block.get()));
    tavo::ListInStream& in = tavo::queryInterface<IListInStreamHolder>(reader.get())->getStream();
    in.getBeginOfList();
    EXPECT_EQ(in.getInt32(), 7);
    EXPECT_EQ(in.getString(), orsa::BasicString(u"seven"));
    in.getEndOfList();
    reader->close();
    // The first list fills bytes 1 to 11, so 12 is the comma before the second list. The reader
    // must not leave the block further on, even though more text follows.
    EXPECT_EQ(block->getPosition(), 12) << "the block stands after what the reader took";
}

// The list is never ended. Closing passes on "{12" as it stands and adds no closing brace: "{1"
// replaces "ef" and "2" becomes the seventh byte.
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

// Binding refuses both an object of another kind and null by returning false. The stream of an
// unbound reader can still be fetched: it is at its end, and reading a list from it throws.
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
