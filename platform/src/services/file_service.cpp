#include "services/file_service.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/catalog.h"
#include "tavo/exception.h"
#include "tavo/interface_ptr.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

ServiceRegistration fileRegistration{IFileService::iid, []() -> IUnknown* {
                                         return static_cast<IFileService*>(com::makeObject<FileService>());
                                     }};

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool equalNoCase(const orsa::BasicString& a, const orsa::BasicString& b) {
    if (a.length() != b.length()) return false;
    for (std::size_t i = 0; i < a.length(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Whether `path` is `base` or lies below it (both absolute and normal).
bool isInside(const fs::path& path, const fs::path& base) {
    auto p = path.begin();
    for (auto b = base.begin(); b != base.end(); ++b, ++p) {
        if (b->empty()) continue;  // the trailing separator of a directory path
        if (p == path.end() || *p != *b) return false;
    }
    return true;
}

[[noreturn]] void fail(const std::string& what, const tavo::URL& url) {
    throw tavo::Exception(kFileErrorId, orsa::fromUtf8(what + ": " + orsa::toUtf8(url.text())));
}

class FileStream : public com::ComObjectRoot, public IFileStream {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FileStream, IFileStream>(), com::endOfMap()};
        return map;
    }
    FileStream(tavo::URL url, std::string contents) : url_(std::move(url)), contents_(std::move(contents)) {}
    FileStream(tavo::URL url, std::ofstream out) : url_(std::move(url)), out_(std::move(out)), writable_(true) {}

    tavo::URL getUrl() override { return url_; }
    std::size_t read(void* buffer, std::size_t count) override {
        if (writable_ || !buffer) return 0;
        std::size_t n = std::min(count, contents_.size() - position_);
        std::memcpy(buffer, contents_.data() + position_, n);
        position_ += n;
        return n;
    }
    std::size_t write(const void* data, std::size_t count) override {
        if (!writable_ || !data) return 0;
        out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(count));
        if (!out_) return 0;
        written_ += count;
        return count;
    }
    std::uint64_t size() override { return writable_ ? written_ : contents_.size(); }
    bool isWritable() override { return writable_; }

  private:
    tavo::URL url_;
    std::string contents_;
    std::size_t position_ = 0;
    std::ofstream out_;
    std::uint64_t written_ = 0;
    bool writable_ = false;
};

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
    base_ = fs::absolute(base, ec).lexically_normal();
}

fs::path FileService::resolve(const tavo::URL& url) const {
    if (!equalNoCase(url.protocol(), u"file") || url.path().empty()) return {};
    fs::path path = (base_ / fs::path(orsa::toUtf8(url.path()))).lexically_normal();
    return isInside(path, base_) ? path : fs::path();
}

bool FileService::isProtocolSupported(const orsa::BasicString& protocol) {
    return std::any_of(protocols_.begin(), protocols_.end(),
                       [&](const orsa::BasicString& p) { return equalNoCase(p, protocol); });
}

IUnknown* FileService::openStream(const tavo::URL& url, std::uint32_t flags) {
    fs::path path = resolve(url);
    if (path.empty()) fail("not a file inside the working folder", url);
    if (flags & kOpenForWriting) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) fail("cannot write the file", url);
        return static_cast<IFileStream*>(com::makeObject<FileStream>(url, std::move(out)));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read the file", url);
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return static_cast<IFileStream*>(com::makeObject<FileStream>(url, std::move(contents)));
}

IFileInfo* FileService::getFileInfo(const tavo::URL& url, std::int32_t) {
    fs::path path = resolve(url);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return nullptr;
    fs::perms perms = fs::status(path, ec).permissions();
    std::uint32_t attributes = (perms & fs::perms::owner_write) == fs::perms::none ? kFileAttributeReadOnly : 0;
    std::uint64_t size = fs::file_size(path, ec);
    return com::makeObject<FileInfo>(attributes, ec ? 0 : size);
}

}  // namespace platform
