// Pictures by resource URL and their images at given scales.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "com/object.h"
#include "orsa/string.h"
#include "process/process.h"
#include "tavo/geometry.h"
#include "tavo/url.h"

// What the service knows of a picture. A strip picture is cut into cells.
struct PictureInfo {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
    std::int32_t cellCount = 0;
    std::int32_t cellWidth = 0;
    std::int32_t cellHeight = 0;
    std::int32_t reserved[2] = {0, 0};
};
static_assert(sizeof(PictureInfo) == 32, "cell width and height are the fifth and sixth 32-bit fields");

// The image the service gives for a picture.
struct IPictureImage : IUnknown {
    static constexpr GUID iid = com::guid("FF6798CD-50F9-4360-B325-6CEB18761A60");
    virtual tavo::TqPicture getPicture() = 0;
    // Pixel size at the scale it was asked for.
    virtual tavo::Size getSize() = 0;
    virtual std::int32_t getPercent() = 0;
};

struct IPictureService : IUnknown {
    static constexpr GUID iid = com::guid("BF3FA556-B7B3-48CB-8408-53B9B9ACD045");
    virtual void reserved3() {}
    virtual void reserved4() {}
    virtual void reserved5() {}
    virtual void reserved6() {}
    virtual void reserved7() {}
    virtual void reserved8() {}
    virtual void reserved9() {}
    virtual void reserved10() {}
    virtual void reserved11() {}
    virtual void reserved12() {}
    virtual void reserved13() {}
    virtual void reserved14() {}
    virtual void reserved15() {}
    virtual void reserved16() {}
    virtual void reserved17() {}
    virtual void reserved18() {}
    virtual void reserved19() {}
    virtual void reserved20() {}
    virtual void reserved21() {}
    // Fills *info for the picture as it would be drawn in an interface variant at a
    // picture scale and percent; false (info untouched) for an empty picture.
    virtual bool getPictureInfo(const tavo::TqPicture& picture, std::int32_t reserved1, std::int32_t reserved2,
                                std::int32_t reserved3, std::int32_t reserved4, std::int32_t interfaceVariant,
                                std::int32_t pictureScale, std::int32_t percent, std::int32_t reserved5,
                                PictureInfo* info) = 0;  // 22
    // *out gets a new image object (IPictureImage), or null for an empty picture.
    virtual HRESULT getImage(IUnknown** out, const tavo::TqPicture& picture, std::int32_t reserved1,
                             std::int32_t percent, std::int32_t interfaceVariant = 0, std::int32_t pictureScale = 0,
                             std::int32_t reserved2 = 0, std::int32_t reserved3 = 0, std::int32_t reserved4 = 0,
                             std::int32_t reserved5 = 0, std::int32_t reserved6 = 0) = 0;  // 23
};

namespace platform {

struct PictureRequest {
    orsa::BasicString url;  // "protocol://path"
    std::int32_t percent = 0;
    std::int32_t interfaceVariant = 0;
    std::int32_t pictureScale = 0;
    bool infoOnly = false;
};

// The stand-in's picture service: every picture exists, at 16 by 16 pixels in one
// cell unless a test or the host says otherwise; it records what it was asked.
class TIKO_API PictureService : public com::ComObjectRoot, public IPictureService {
  public:
    static const com::InterfaceEntry* interfaceMap();
    static PictureService* from(IUnknown* service);

    // Size (at 100 %) and cell size of the picture at `url` ("protocol://path").
    void setPictureSize(const orsa::BasicString& url, tavo::Size size, tavo::Size cell);
    // The picture at `url` cannot be had: no info and no image for it.
    void setUnavailable(const orsa::BasicString& url) { unavailable_.insert(url); }
    const std::vector<PictureRequest>& requests() const { return requests_; }
    // Forgets what it was asked, so that a long-lived process does not keep it all.
    void clearRequests() { requests_.clear(); }

    bool getPictureInfo(const tavo::TqPicture& picture, std::int32_t reserved1, std::int32_t reserved2,
                        std::int32_t reserved3, std::int32_t reserved4, std::int32_t interfaceVariant,
                        std::int32_t pictureScale, std::int32_t percent, std::int32_t reserved5,
                        PictureInfo* info) override;
    HRESULT getImage(IUnknown** out, const tavo::TqPicture& picture, std::int32_t reserved1, std::int32_t percent,
                     std::int32_t interfaceVariant, std::int32_t pictureScale, std::int32_t reserved2,
                     std::int32_t reserved3, std::int32_t reserved4, std::int32_t reserved5,
                     std::int32_t reserved6) override;

  protected:
    PictureService() = default;
    ~PictureService() override = default;

  private:
    struct Sizes {
        tavo::Size size{16, 16};
        tavo::Size cell{16, 16};
    };
    Sizes sizesOf(const orsa::BasicString& url) const;

    std::map<orsa::BasicString, Sizes> sizes_;
    std::set<orsa::BasicString> unavailable_;
    std::vector<PictureRequest> requests_;
};

}  // namespace platform
