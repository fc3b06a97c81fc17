/*
 * Answers picture size and image requests from a table of sizes keyed by URL, without reading any
 * picture data. setPictureSize fills the table; getPictureInfo and getImage look the URL up and
 * scale what they find by the requested percent. Both log the request first, then refuse an empty
 * picture or a URL listed as unavailable.
 */
#include "services/picture_service.h"

#include "platform/catalog.h"
#include "tavo/interface_ptr.h"

namespace platform {
namespace {

ServiceRegistration pictureRegistration{IPictureService::iid, []() -> IUnknown* {
                                            return static_cast<IPictureService*>(com::makeObject<PictureService>());
                                        }};

// A picture scaled to a percent (0 counts as 100), rounded to the nearest pixel.
std::int32_t scaled(std::int32_t pixels, std::int32_t percent) {
    // Negative percentages count as 100 too.
    if (percent <= 0) percent = 100;
    // The product is formed in 64 bits so that large sizes do not overflow, and adding 50 rounds
    // halves up: 15 pixels at 150 percent give (2250 + 50) / 100 = 23.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(pixels) * percent + 50) / 100);
}

class PictureImage : public com::ComObjectRoot, public IPictureImage {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<PictureImage, IPictureImage>(), com::endOfMap()};
        return map;
    }
    PictureImage(tavo::TqPicture picture, tavo::Size size, std::int32_t percent)
        : picture_(std::move(picture)), size_(size), percent_(percent) {}

    tavo::TqPicture getPicture() override { return picture_; }
    tavo::Size getSize() override { return size_; }
    std::int32_t getPercent() override { return percent_; }

  private:
    tavo::TqPicture picture_;
    tavo::Size size_;
    std::int32_t percent_;
};

}  // namespace

const com::InterfaceEntry* PictureService::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<PictureService, IPictureService>(), com::endOfMap()};
    return map;
}

PictureService* PictureService::from(IUnknown* service) {
    auto s = tavo::queryInterface<IPictureService>(service);
    return dynamic_cast<PictureService*>(s.get());
}

void PictureService::setPictureSize(const orsa::BasicString& url, tavo::Size size, tavo::Size cell) {
    sizes_[url] = Sizes{size, cell};
}

// A URL with no stored size yields a default Sizes instead of an error, so a request for it can
// still succeed.
PictureService::Sizes PictureService::sizesOf(const orsa::BasicString& url) const {
    auto it = sizes_.find(url);
    return it == sizes_.end() ? Sizes{} : it->second;
}

bool PictureService::getPictureInfo(const tavo::TqPicture& picture, std::int32_t, std::int32_t, std::int32_t,
                                    std::int32_t, std::int32_t interfaceVariant, std::int32_t pictureScale,
                                    std::int32_t percent, std::int32_t, PictureInfo* info) {
    orsa::BasicString url = picture.url().text();
    // Logged before any check, so refused requests appear as well. The last field is true here and
    // false for getImage.
    requests_.push_back({url, percent, interfaceVariant, pictureScale, true});
    // On refusal, info is left as the caller passed it.
    if (picture.isEmpty() || !info || unavailable_.count(url)) return false;
    Sizes s = sizesOf(url);
    info->width = scaled(s.size.cx, percent);
    info->height = scaled(s.size.cy, percent);
    info->bitsPerPixel = 32;
    info->cellWidth = scaled(s.cell.cx, percent);
    info->cellHeight = scaled(s.cell.cy, percent);
    // Counted from the unscaled sizes, because rounding could change the result. A 45 by 15 strip
    // of 15 by 15 cells has 3 cells; at 110 percent the widths become 50 and 17, and 50 / 17 would
    // give 2. The test also prevents a division by zero.
    info->cellCount = s.cell.cx > 0 && s.cell.cy > 0 ? (s.size.cx / s.cell.cx) * (s.size.cy / s.cell.cy) : 0;
    return true;
}

HRESULT PictureService::getImage(IUnknown** out, const tavo::TqPicture& picture, std::int32_t, std::int32_t percent,
                                 std::int32_t interfaceVariant, std::int32_t pictureScale, std::int32_t, std::int32_t,
                                 std::int32_t, std::int32_t, std::int32_t) {
    if (!out) return E_POINTER;
    *out = nullptr;
    orsa::BasicString url = picture.url().text();
    requests_.push_back({url, percent, interfaceVariant, pictureScale, false});
    if (picture.isEmpty() || unavailable_.count(url)) return E_FAIL;
    Sizes s = sizesOf(url);
    // Only the size treats 0 percent as 100; the image still reports the percent exactly as it was
    // asked for.
    tavo::Size size{scaled(s.size.cx, percent), scaled(s.size.cy, percent)};
    *out = static_cast<IPictureImage*>(com::makeObject<PictureImage>(picture, size, percent));
    return S_OK;
}

}  // namespace platform
