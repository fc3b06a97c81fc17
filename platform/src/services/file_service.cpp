/*
 * Gives access to files as in-memory streams, limited to a base directory and to extra folders
 * that may only be read. URLs pass through resolve first, where an empty path means refusal:
 * openStream turns that into an exception and getFileInfo into null. A reading stream loads the
 * whole file when opened, while a writing stream starts empty and reaches the disk on flush or
 * destruction.
 */
#include "services/file_service.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/catalog.h"
#include "tavo/exception.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

ServiceRegistration fileRegistration{IFileService::iid, []() -> IUnknown* {
                                         return static_cast<IFileService*>(com::makeObject<FileService>());
                                     }};

// Folds only A to Z, which is enough for protocol names.
char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool equalNoCase(const orsa::BasicString& a, const orsa::BasicString& b) {
    if (a.length() != b.length()) return false;
    for (std::size_t i = 0; i < a.length(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Whether `path` is `base` or lies below it (both absolute and normal).
bool isInside(const fs::path& path, const fs::path& base) {
    // Compares whole path components, so that /work2 does not count as inside /work, as it would
    // with a text prefix.
    auto p = path.begin();
    for (auto b = base.begin(); b != base.end(); ++b, ++p) {
        if (b->empty()) continue;  // the trailing separator of a directory path
        if (p == path.end() || *p != *b) return false;
    }
    return true;
}

// Never returns, so callers can go on without checking for the failure again.
[[noreturn]] void fail(const std::string& what, const tavo::URL& url) {
    throw tavo::Exception(kFileErrorId, orsa::fromUtf8(what + ": " + orsa::toUtf8(url.text())));
}

// The bytes of a file in memory. Reading streams hold what the file held; writing
// streams hold what was written and put it into the file when flushed or released.
class FileStream : public com::ComObjectRoot, public IFileStream, public IMemoryBlock {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FileStream, IFileStream>(),
                                                  com::entry<FileStream, IMemoryBlock>(), com::endOfMap()};
        return map;
    }
    FileStream(tavo::URL url, fs::path path, std::string contents, bool writable)
        : url_(std::move(url)), path_(std::move(path)), bytes_(std::move(contents)), writable_(writable) {}
    // Writes only if something changed since the last flush. The result is lost here, so a caller
    // that needs to know about a failure has to call flush itself.
    ~FileStream() override {
        if (writable_ && dirty_) flush();
    }

    // IFileStream
    tavo::URL getUrl() override { return url_; }
    bool isWritable() override { return writable_; }
    bool flush() override {
        if (!writable_) return false;
        // Truncates and writes the whole buffer, so contents that became shorter leave no old tail
        // in the file.
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
        // A failure seen here keeps the stream dirty, so the destructor tries once more.
        dirty_ = !out;
        return static_cast<bool>(out);
    }

    // IMemoryBlock
    std::uint64_t read(void* buffer, std::uint64_t size) override {
        if (!buffer) return 0;
        // position_ never passes the end, so the subtraction cannot wrap. With 10 bytes and
        // position 8, a request for 5 copies 2 and returns 2.
        std::uint64_t n = std::min<std::uint64_t>(size, bytes_.size() - position_);
        std::memcpy(buffer, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }
    std::uint64_t write(const void* data, std::uint64_t size) override {
        if (!writable_ || !data) return 0;
        // Overwrites from the position and grows only as needed: 10 bytes, position 8 and 5 new
        // bytes give a size of 13.
        if (position_ + size > bytes_.size()) bytes_.resize(position_ + size);
        std::memcpy(bytes_.data() + position_, data, size);
        position_ += size;
        dirty_ = true;
        return size;
    }
    std::uint64_t getSize() override { return bytes_.size(); }
    void setSize(std::uint64_t size) override {
        if (!writable_) return;
        // Growing fills the new part with zero bytes; shrinking pulls the position back to the new
        // end.
        bytes_.resize(size);
        position_ = std::min<std::uint64_t>(position_, size);
        dirty_ = true;
    }
    // An unknown origin or a target before the start fails and leaves the position alone. A target
    // past the end is cut to the end: with 10 bytes, 5 beyond the end lands on 10.
    bool seek(std::int64_t offset, std::int32_t origin, std::int64_t* newPosition) override {
        std::int64_t from = 0;
        switch (origin) {
            case kSeekFromCurrent: from = static_cast<std::int64_t>(position_); break;
            case kSeekFromStart: from = 0; break;
            case kSeekFromEnd: from = static_cast<std::int64_t>(bytes_.size()); break;
            default: return false;
        }
        std::int64_t target = from + offset;
        if (target < 0) return false;
        position_ = std::min<std::uint64_t>(static_cast<std::uint64_t>(target), bytes_.size());
        if (newPosition) *newPosition = static_cast<std::int64_t>(position_);
        return true;
    }
    std::int64_t getPosition() override { return static_cast<std::int64_t>(position_); }
    void rewind() override { position_ = 0; }

  private:
    tavo::URL url_;
    fs::path path_;
    std::string bytes_;
    // Must stay at or below bytes_.size(); read relies on it, and seek and setSize enforce it.
    std::uint64_t position_ = 0;
    bool writable_;
    // Starts as false because openStream has already emptied the file on disk, so an unused stream
    // has nothing to write.
    bool dirty_ = false;
};

// A snapshot taken by getFileInfo; later changes to the file do not show in it.
class FileInfo : public com::ComObjectRoot, public IFileInfo {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FileInfo, IFileInfo>(), com::endOfMap()};
        return map;
    }
    FileInfo(std::uint32_t attributes, std::uint64_t size) : attributes_(attributes), size_(size) {}
    std::uint32_t getAttributes() override { return attributes_; }
    std::uint64_t getSize() override { return size_; }

  private:
    std::uint32_t attributes_;
    std::uint64_t size_;
};

}  // namespace

const com::InterfaceEntry* FileService::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<FileService, IFileService>(), com::endOfMap()};
    return map;
}

// Returns an uncounted pointer, or null if the service is another implementation.
FileService* FileService::from(IUnknown* service) {
    auto s = tavo::queryInterface<IFileService>(service);
    return dynamic_cast<FileService*>(s.get());
}

FileService::FileService() : protocols_{u"file"} {
    std::error_code ec;
    setBaseDirectory(fs::current_path(ec));
}

void FileService::setBaseDirectory(const fs::path& base) {
    std::error_code ec;
    // Made absolute and normal because isInside compares components literally and would be misled
    // by "." or "..".
    base_ = fs::absolute(base, ec).lexically_normal();
}

void FileService::addReadOnlyFolder(const fs::path& folder) {
    std::error_code ec;
    readOnlyFolders_.push_back(fs::absolute(folder, ec).lexically_normal());
}

bool FileService::isReadOnly(const fs::path& path) const {
    return std::any_of(readOnlyFolders_.begin(), readOnlyFolders_.end(),
                       [&](const fs::path& folder) { return isInside(path, folder); });
}

fs::path FileService::resolve(const tavo::URL& url) const {
    // "sfile" names the file a host gave a schema, in the same folder as "file".
    if ((!equalNoCase(url.protocol(), u"file") && !equalNoCase(url.protocol(), u"sfile")) || url.path().empty())
        return {};
    // Normalizing before the check folds "..": with the base /work, "../etc/x" becomes /etc/x and
    // is refused unless a read-only folder covers it. An absolute URL path replaces the base under
    // the / operator and meets the same check.
    fs::path path = (base_ / fs::path(orsa::toUtf8(url.path()))).lexically_normal();
    return isInside(path, base_) || isReadOnly(path) ? path : fs::path();
}

bool FileService::isProtocolSupported(const orsa::BasicString& protocol) {
    // Looks only at protocols_; resolve has its own test, so adding a name to the list does not
    // make such URLs open.
    return std::any_of(protocols_.begin(), protocols_.end(),
                       [&](const orsa::BasicString& p) { return equalNoCase(p, protocol); });
}

IUnknown* FileService::openStream(const tavo::URL& url, std::uint32_t flags) {
    fs::path path = resolve(url);
    if (path.empty()) fail("not a file inside the working folder", url);
    if (flags & kOpenForWriting) {
        // Needed besides resolve, which also accepts paths in read-only folders.
        if (isReadOnly(path)) fail("the file may only be read", url);
        // The file is made (or emptied) at once, so that a file that cannot be
        // written fails here and not when the stream goes.
        std::error_code ec;
        // The error code is ignored because a missing folder makes the open on the next line fail.
        fs::create_directories(path.parent_path(), ec);
        if (!std::ofstream(path, std::ios::binary | std::ios::trunc)) fail("cannot write the file", url);
        return static_cast<IFileStream*>(com::makeObject<FileStream>(url, path, std::string(), true));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read the file", url);
    // Reads everything now, so the stream does not follow later changes on disk.
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return static_cast<IFileStream*>(com::makeObject<FileStream>(url, path, std::move(contents), false));
}

// Refused paths, missing files and directories give null instead of the exception openStream would
// throw.
IFileInfo* FileService::getFileInfo(const tavo::URL& url, std::int32_t) {
    fs::path path = resolve(url);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return nullptr;
    fs::perms perms = fs::status(path, ec).permissions();
    // Read-only means that the owner's write permission is missing or that the file lies in a
    // read-only folder, whatever its permissions say.
    std::uint32_t attributes =
        (perms & fs::perms::owner_write) == fs::perms::none || isReadOnly(path) ? kFileAttributeReadOnly : 0;
    std::uint64_t size = fs::file_size(path, ec);
    // A size that cannot be read is reported as 0. The caller owns the returned object.
    return com::makeObject<FileInfo>(attributes, ec ? 0 : size);
}

}  // namespace platform
