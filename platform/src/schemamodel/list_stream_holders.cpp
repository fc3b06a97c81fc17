// The platform's list-stream writer and reader objects: a tavo list stream bound to
// a memory block through IStreamBinding.
#include <memory>
#include <optional>
#include <string_view>

#include "com/object.h"
#include "platform/catalog.h"
#include "tavo/interface_ptr.h"
#include "tavo/list_stream.h"
#include "tavo/stream_objects.h"

namespace schemamodel {
namespace {

// Hands the writer's bytes to the bound block; drops them while none is bound.
class BlockSink final : public tavo::ByteSink {
  public:
    void write(const void* data, std::size_t size) override {
        if (block) block->write(data, size);
    }
    IMemoryBlock* block = nullptr;
};

class ListStreamWriter : public com::ComObjectRoot, public IStreamBinding, public IListOutStreamHolder {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ListStreamWriter, IStreamBinding>(),
                                                  com::entry<ListStreamWriter, IListOutStreamHolder>(),
                                                  com::endOfMap()};
        return map;
    }

    ListStreamWriter() { stream_.emplace(sink_); }

    bool bind(IUnknown* target) override {
        close();
        block_ = tavo::queryInterface<IMemoryBlock>(target);
        if (!block_) return false;
        sink_.block = block_.get();
        // A new binding starts a new stream: no list is open and no separator is due.
        stream_.emplace(sink_);
        return true;
    }

    // What the stream still holds goes to the block before the binding ends.
    void close() override {
        stream_->flush();
        sink_.block = nullptr;
        block_.reset();
    }

    tavo::ListOutStream& getStream() override { return *stream_; }

  private:
    tavo::InterfacePtr<IMemoryBlock> block_;
    BlockSink sink_;
    std::optional<tavo::ListOutStream> stream_;
};

class ListStreamReader : public com::ComObjectRoot, public IStreamBinding, public IListInStreamHolder {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ListStreamReader, IStreamBinding>(),
                                                  com::entry<ListStreamReader, IListInStreamHolder>(),
                                                  com::endOfMap()};
        return map;
    }

    ListStreamReader() { stream_.emplace(std::string_view()); }

    // The reader takes the block's bytes from its position to the end at once, so
    // that the stream can check every token against the true end of the input.
    bool bind(IUnknown* target) override {
        close();
        block_ = tavo::queryInterface<IMemoryBlock>(target);
        if (!block_) {
            buffer_.reset();
            stream_.emplace(std::string_view());
            return false;
        }
        start_ = block_->getPosition();
        std::uint64_t size = block_->getSize();
        std::uint64_t remaining = size > static_cast<std::uint64_t>(start_) ? size - start_ : 0;
        // The copy overwrites every byte it keeps: none is set before.
        buffer_ = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(remaining));
        const std::uint64_t copied = block_->read(buffer_.get(), remaining);
        stream_.emplace(std::string_view(buffer_.get(), static_cast<std::size_t>(copied)));
        return true;
    }

    void close() override {
        if (!block_) return;
        block_->seek(start_ + static_cast<std::int64_t>(stream_->position()), kSeekFromStart, nullptr);
        block_.reset();
    }

    tavo::ListInStream& getStream() override { return *stream_; }

  private:
    tavo::InterfacePtr<IMemoryBlock> block_;
    std::int64_t start_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::optional<tavo::ListInStream> stream_;
};

platform::PlatformClassRegistration writerClass{platform::kListStreamWriterClass,
                                                &com::createInstance<ListStreamWriter>, {}, "ListStreamWriter"};
platform::PlatformClassRegistration readerClass{platform::kListStreamReaderClass,
                                                &com::createInstance<ListStreamReader>, {}, "ListStreamReader"};

}  // namespace
}  // namespace schemamodel
