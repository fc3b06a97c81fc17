/*
 * Maps type GUIDs to pictures: a fixed table gives a known type its image index, and an image
 * source attached from outside turns that index into a picture object. A picture request goes from
 * the GUID through find() to the index and then to getImage(), which asks the source. Until
 * attachObject() has supplied a source, picture requests return false, while the count, position
 * and index queries already work from the table. A position is a row of the table and an image
 * index a number in the source, so the two must not be mixed even where they agree.
 */
#include "services/type_picture_strip.h"

#include <algorithm>

#include "com/object.h"
#include "platform/catalog.h"
#include "quent/form_control.h"
#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"
#include "tavo/script_context.h"

namespace platform {
namespace {

// The graphical-schema field type of the editor module.
constexpr GUID kSchemaFieldType = com::guid("C3BE2DA9-8938-4990-B8F1-A59A651B53F2");

class TypePictureStrip : public com::ComObjectRoot, public ITypePictureStrip, public IAttachedObjects {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<TypePictureStrip, ITypePictureStrip>(),
                                                  com::entry<TypePictureStrip, IAttachedObjects>(), com::endOfMap()};
        return map;
    }

    void attachObject(IUnknown* object, const GUID& kind) override {
        // Objects of another kind are ignored; a later source replaces the earlier one.
        if (kind == ITypeImageSource::iid) source_ = tavo::queryInterface<ITypeImageSource>(object);
    }

    std::int32_t getTypeCount() override { return static_cast<std::int32_t>(typePictures().size()); }
    bool getTypePicture(const GUID& type, std::int32_t, IUnknown** picture) override {
        // An unknown type arrives as index -1, which getImage() turns down after clearing
        // *picture.
        return getImage(getImageIndex(type), picture);
    }
    bool getTypeAt(std::int32_t position, GUID* type) override {
        if (position < 0 || position >= getTypeCount() || !type) return false;
        *type = typePictures()[static_cast<std::size_t>(position)].type;
        return true;
    }
    bool hasTypePicture(const GUID& type) override { return getImageIndex(type) >= 0; }
    std::int32_t getImageIndex(const GUID& type) override {
        const TypePicture* found = find(type);
        return found ? found->imageIndex : -1;
    }
    bool getImage(std::int32_t index, IUnknown** picture) override {
        // Past this check *picture is null on every failing path, so callers never see a stale
        // pointer.
        if (!picture) return false;
        *picture = nullptr;
        if (index < 0 || !source_) return false;
        source_->getImage(picture, index);
        return *picture != nullptr;
    }
    bool findType(const GUID& type, std::int32_t* position) override {
        const TypePicture* found = find(type);
        // find() points into the same static vector, so the difference is the row: the second
        // entry gives 1.
        if (position) *position = found ? static_cast<std::int32_t>(found - typePictures().data()) : -1;
        return found != nullptr;
    }
    // The stand-in has no pictures of other sizes or states: it gives the usual one.
    bool getLargeTypePicture(const GUID& type, IUnknown** picture) override { return getTypePicture(type, 0, picture); }
    void listTypes(std::vector<GUID>& types) override {
        types.clear();
        for (const TypePicture& entry : typePictures()) types.push_back(entry.type);
    }
    bool getTypeStatePicture(const GUID& type, std::int32_t, IUnknown** picture) override {
        return getTypePicture(type, 0, picture);
    }

  private:
    static const TypePicture* find(const GUID& type) {
        const auto& all = typePictures();
        auto it = std::find_if(all.begin(), all.end(), [&](const TypePicture& entry) { return entry.type == type; });
        return it == all.end() ? nullptr : &*it;
    }

    tavo::InterfacePtr<ITypeImageSource> source_;
};

PlatformClassRegistration typePictureStripClass{kTypePictureStripClass, &com::createInstance<TypePictureStrip>, {},
                                                "TypePictureStrip"};

}  // namespace

const std::vector<TypePicture>& typePictures() {
    // Built on first use and constant afterwards, which keeps the pointers from find() valid.
    static const std::vector<TypePicture> table{{tavo::kSchemaValueTypeId, 0}, {kSchemaFieldType, 1}};
    return table;
}

}  // namespace platform
