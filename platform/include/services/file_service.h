// URL protocols, and streams and properties of the files that URLs name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "com/object.h"
#include "orsa/string.h"
#include "process/process.h"
#include "tavo/url.h"

// An open file. The same object is an IMemoryBlock over the file's bytes, which is
// how the list streams read and write it.
struct IFileStream : IUnknown {
    static constexpr GUID iid = com::guid("45A726F3-2CB7-420E-B95A-A82F94DA0219");
    virtual tavo::URL getUrl() = 0;
    virtual bool isWritable() = 0;
    // Writes the bytes to the file now (a stream opened for writing also does so when
    // its last reference goes); false when the file cannot be written.
    virtual bool flush() = 0;
};

// Properties of a file.
struct IFileInfo : IUnknown {
    static constexpr GUID iid = com::guid("4BD5669D-C9FE-4A79-8764-543D9FC505F8");
    virtual std::uint32_t getAttributes() = 0;
    virtual std::uint64_t getSize() = 0;
};

// Attribute bits of IFileInfo.
inline constexpr std::uint32_t kFileAttributeReadOnly = 0x1;

// Flags of IFileService::openStream: with kOpenForWriting the file is made (or
// emptied) and written; without it, read.
inline constexpr std::uint32_t kOpenForWriting = 0x10;

struct IFileService : IUnknown {
    static constexpr GUID iid = com::guid("3A6C2186-45C3-11D4-985D-008048DA1252");
    // Whether URLs of this protocol ("file", ...) name something the service can open;
    // letter case does not count.
    virtual bool isProtocolSupported(const orsa::BasicString& protocol) = 0;  // 3
    // A new reference to the file's stream (IFileStream and IMemoryBlock): a stream to
    // read holds the file's bytes, one to write starts empty on an emptied file. Throws
    // a tavo::Exception (id platform::kFileErrorId) when the file cannot be opened.
    virtual IUnknown* openStream(const tavo::URL& url, std::uint32_t flags) = 0;  // 4
    // A new reference to the file's properties; null when there is no such file.
    virtual IFileInfo* getFileInfo(const tavo::URL& url, std::int32_t reserved) = 0;  // 5
};

namespace platform {

// The id of the exceptions the file service raises.
inline constexpr GUID kFileErrorId = com::guid("C6D432DD-15BF-4D7E-A59C-F78AA514AE6B");

// The stand-in's file service. "file" URLs (and "sfile" ones, the files a host names
// for a schema) name real files under a base directory
// (the working directory unless set): a relative path is taken from the base, and a
// path that leads out of it (through "..", or an absolute path elsewhere) is refused.
class TIKO_API FileService : public com::ComObjectRoot, public IFileService {
  public:
    static const com::InterfaceEntry* interfaceMap();
    static FileService* from(IUnknown* service);

    void setBaseDirectory(const std::filesystem::path& base);
    const std::filesystem::path& baseDirectory() const { return base_; }
    // A folder whose files the service reads but never writes, inside the base or
    // outside it (a host's stored inputs); its files report the read-only attribute.
    void addReadOnlyFolder(const std::filesystem::path& folder);
    void addProtocol(const orsa::BasicString& protocol) { protocols_.push_back(protocol); }
    // The file a URL names, or an empty path when it is not a "file" or "sfile" URL
    // inside the base or a read-only folder.
    std::filesystem::path resolve(const tavo::URL& url) const;

    bool isProtocolSupported(const orsa::BasicString& protocol) override;
    IUnknown* openStream(const tavo::URL& url, std::uint32_t flags) override;
    IFileInfo* getFileInfo(const tavo::URL& url, std::int32_t reserved) override;

  protected:
    FileService();
    ~FileService() override = default;

  private:
    bool isReadOnly(const std::filesystem::path& path) const;

    std::filesystem::path base_;
    std::vector<std::filesystem::path> readOnlyFolders_;
    std::vector<orsa::BasicString> protocols_;
};

}  // namespace platform
