// The sixteen properties every item shows at the top of the property palette, the
// palette's access codes (PropertyAccess) and value type ids. Item classes number their own
// properties from SchemaItem::kCommonPropertyCount (16) upward.
#pragma once

#include <cstdint>

#include "com/guid.h"

#include "foundation/PropertyRow.h"

namespace drafel {

enum CommonProperty : std::int32_t {
    kNameProperty = 0,
    kBackColorProperty = 1,
    kLineColorProperty = 2,
    kCaptionProperty = 3,
    kTextColorProperty = 4,
    kFontProperty = 5,
    kToolTipProperty = 6,
    kLeftProperty = 7,
    kTopProperty = 8,
    kWidthProperty = 9,
    kHeightProperty = 10,
    kHorizontalAlignProperty = 11,
    kVerticalAlignProperty = 12,
    kPicturePlacementProperty = 13,
    kTransparentProperty = 14,
    kHyperlinkProperty = 15,
};

// Properties sent with IItemPropertyEvents::onPropertyChanged when a change of one
// property changes another: the title, and the task description of the route points
// that keep one.
inline constexpr std::int32_t kTitleChangedCode = 3;
inline constexpr std::int32_t kTaskDescriptionChangedCode = 21;

// Value type ids of the palette (IPropertyProvider::getPropertyType).
namespace propertytypes {
inline constexpr GUID kTextField = com::guid("4A5D153A-6FAF-4573-87F4-3FA57AC038B4");
inline constexpr GUID kColor = com::guid("8AA7CA91-C64B-4036-9A18-9E2123AD2E8B");
inline constexpr GUID kLocalText = com::guid("3EEB59A5-5A92-4B4E-B129-3315CCEAC754");
inline constexpr GUID kFont = com::guid("B24DAE43-A2A5-4B37-A893-77BDECAA1AFC");
inline constexpr GUID kCheckBox = com::guid("24385F72-A64B-4C59-8186-08A84BB3E60D");
}  // namespace propertytypes

// The platform's standard properties behind the alignments, the picture placement,
// the picture stretch and the picture (IValueList codes).
inline constexpr std::int32_t kStandardHorizontalAlign = 0;
inline constexpr std::int32_t kStandardVerticalAlign = 1;
inline constexpr std::int32_t kStandardPicturePlacement = 8;
inline constexpr std::int32_t kStandardPictureStretch = 9;
inline constexpr std::int32_t kStandardPicture = 10;

}  // namespace drafel
