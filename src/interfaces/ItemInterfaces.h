// The smaller interfaces every item answers besides ISchemaItem. Operations stand
// in slot order after IUnknown's three.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "services/property_palette.h"
#include "tavo/local_string.h"
#include "tavo/url.h"

#include "foundation/SharedRecords.h"
#include "interfaces/ItemRecords.h"

struct PaletteRecord;  // the property palette's record of one property
namespace tavo {
class GenericValue;  // the palette's value holder
class LocaleKeySet;  // the languages on which multi-language texts are compared
}  // namespace tavo

namespace drafel {

// Alignment of the title and placement of the picture.
struct IItemContentLayout : IUnknown {
    static constexpr GUID iid = com::guid("68F43A10-AC52-43E8-92C5-A18A87CCFBEB");
    // 3, 4: vertical alignment, 0 without a model.
    virtual std::int32_t getVAlign() = 0;
    virtual void setVAlign(std::int32_t align) = 0;
    // 5, 6: horizontal alignment, 0 without a model.
    virtual std::int32_t getHorizontalAlign() = 0;
    virtual void setHorizontalAlign(std::int32_t align) = 0;
    // 7, 8: the picture, wherever the class keeps it (lines have none).
    virtual void getPictureValue(tavo::TqPicture& picture) = 0;
    virtual void setPictureValue(const tavo::TqPicture& picture) = 0;
    // 9, 10: picture placement 1 to 5, 1 without a model.
    virtual std::int32_t getPicturePlacement() = 0;
    virtual void setPicturePlacement(std::int32_t placement) = 0;
    // 11, 12: picture stretch.
    virtual std::int32_t getPictureStretchValue() = 0;
    virtual void setPictureStretchValue(std::int32_t stretch) = 0;
};

// Colours, font and picture to and from a platform format carrier; `format` names
// the carrier's kind and is the interface the item asks the carrier for.
struct IFormatTransfer : IUnknown {
    static constexpr GUID iid = com::guid("21B0E690-F3B8-4C04-BF23-C52D13FEF6EB");
    virtual void copyFormatTo(IUnknown* carrier, const GUID& format) = 0;
    virtual void applyFormatFrom(IUnknown* carrier, const GUID& format) = 0;
};

// The property list the property palette shows; the platform's interface with its
// operations. Properties 0 to 15 are the same in every item class.
struct IPropertyProvider : ::IPropertyProvider {
    static constexpr GUID iid = ::IPropertyProvider::iid;
    // 3
    virtual void getTypeName(orsa::BasicString& name) = 0;
    // 4, 5: checkPropertyIndex answers the index when it is a property, else -1.
    virtual std::int32_t getPropertyCount() = 0;
    virtual std::int32_t checkPropertyIndex(std::int32_t index) = 0;
    // 6 to 8
    virtual void getPropertyDescriptor(std::int32_t index, PaletteRecord& record) = 0;
    virtual void getPropertyType(std::int32_t index, GUID& type) = 0;
    virtual void getPropertyValueList(std::int32_t index, IUnknown* editor) = 0;
    // 9: 0 not shown, 2 shown, 3 editable.
    virtual std::int32_t getPropertyAccess(std::int32_t index) = 0;
    // 10, 11
    virtual void getPropertyValue(std::int32_t index, tavo::GenericValue& value) = 0;
    virtual bool setPropertyValue(std::int32_t index, const tavo::GenericValue& value) = 0;
    // 12
    virtual void getPropertyNote(tavo::LocalWString& note) = 0;
};

// Whether another item equals this one; `comparer` answers IValueComparer.
struct IComparable : IUnknown {
    static constexpr GUID iid = com::guid("7BAD40D3-C47F-41A2-B08C-0452AB1752CC");
    virtual bool isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) = 0;
};

// The differences to another item as report lines, appended to `lines`.
struct IDifferenceLister : IUnknown {
    static constexpr GUID iid = com::guid("1B1CB5AB-BA84-4130-870F-9EB9A4E4608C");
    virtual void listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context,
                                 const tavo::LocaleKeySet& languages, std::vector<DifferenceLine>& lines) = 0;
};

// The script events of an item and their handler names, for the platform.
struct IItemEventHandlers : IUnknown {
    static constexpr GUID iid = com::guid("E0D00BE4-83F9-436C-A397-CE0A5C49C80B");
    virtual std::int32_t getEventCount() = 0;
    // {English name, Russian name, title}; untouched for an index out of range.
    virtual void getEventNames(std::int32_t index, StringTriple& names) = 0;
    // The handler's procedure name, empty for an index out of range; returns `name`.
    virtual orsa::BasicString& getEventHandler(orsa::BasicString& name, std::int32_t index) = 0;
};

// The ten standard texts that items and the control offer.
struct IStandardTextList : IUnknown {
    static constexpr GUID iid = com::guid("1888DA7A-1E51-4032-8598-C1DE557827A8");
    virtual std::int32_t getCount() = 0;
    // Untouched for an index out of range.
    virtual void getText(std::int32_t index, orsa::BasicString& text) = 0;
};

// Asks the item's owner to repaint.
struct IItemRedraw : IUnknown {
    static constexpr GUID iid = com::guid("C5D11DFC-162E-452B-B477-0BC52146849E");
    virtual void requestRedraw() = 0;
};

}  // namespace drafel
