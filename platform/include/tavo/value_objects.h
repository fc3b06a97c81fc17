// Value objects of the base library: value lists and types, colours, fonts, borders, pictures.
#pragma once

#include <cstdint>

#include "com/unknown.h"

namespace tavo {
struct Color;
struct Font;
struct IValue;
}  // namespace tavo
#include "orsa/string.h"
#include "pixan/handles.h"
#include "tavo/base_values.h"
#include "tavo/geometry.h"
#include "tavo/interface_ptr.h"
#include "tavo/local_string.h"
#include "tavo/url.h"

#define TAVO_VALUE_API __attribute__((visibility("default")))

struct PaletteRecord;

// Values and lists made by a platform class.
struct IValueFactory : IUnknown {
    static constexpr GUID iid = com::guid("A89A27EA-9190-4F45-BA27-B6A3287E26A8");
    // 3: a new value of the enumeration type `type` holding `code` (counted, answering
    // IEnumerationValue); null when `out` is null.
    virtual void makeValue(tavo::IValue** out, const GUID& type, std::int32_t code) = 0;
};

// A value of one of the platform's enumerations: its IValue gives the enumeration's
// type id, this interface the 32-bit code it holds.
struct IEnumerationValue : IUnknown {
    static constexpr GUID iid = com::guid("3F6A2C11-5B0E-4C7D-9E21-7A4D8B6C5E10");
    virtual std::int32_t getCode() = 0;  // 3
};

namespace tavo {
// Script types of the platform's values, as member descriptions report them.
inline constexpr GUID kBorderTypeId = com::guid("4D10CA00-111A-4D43-9C96-92CD773716DE");
inline constexpr GUID kColorTypeId = com::guid("9CD510C7-ABFC-11D4-9434-004095E12FC7");
// The output-setting enumeration: 0 automatic, 1 output allowed, 2 forbidden.
inline constexpr GUID kOutputSettingTypeId = com::guid("16EA9312-EFCE-4546-9ED1-ECDDC88EF3BB");
// The print-dialog enumeration: 0 with the print dialog, any other code without.
inline constexpr GUID kPrintDialogTypeId = com::guid("CB4FF083-77CD-4444-B9B9-98139F954B94");
// The print-mode enumeration: 0 print, 1 preview. The value factory registered under
// the same class id makes its values.
inline constexpr GUID kPrintModeTypeId = com::guid("890DDED4-C98A-444E-A644-23E3FC2DF421");
}  // namespace tavo

// A list of values (the choices of a property editor), and the platform's knowledge
// of its standard properties (StandardPropertyCode: 0 horizontal alignment,
// 1 vertical alignment, 5 title, 8 picture placement, 9 picture stretch, 10 picture).
struct IValueList : IUnknown {
    static constexpr GUID iid = com::guid("7B05864B-A85B-4FC3-828D-86C4DC9EC572");
    // Fills the palette record of a standard property; nothing for an unknown code.
    virtual void describeProperty(std::int32_t code, PaletteRecord& record) = 0;  // 3
    // The value type id of a standard property; untouched for an unknown code.
    virtual void getValueType(std::int32_t code, GUID& type) = 0;  // 4
    // Prepares a palette editor for a standard property.
    virtual void setupEditor(std::int32_t code, IUnknown* editor, IUnknown* context, std::int32_t option,
                             IUnknown* extra) = 0;  // 5
    virtual void reserved6() {}
    virtual void reserved7() {}
    virtual void reserved8() {}
    virtual void reserved9() {}
    virtual void reserved10() {}
    // Appends an item (a choice) to the list; the list keeps a reference.
    virtual void addItem(IUnknown* item) = 0;  // 11
    virtual std::int32_t getItemCount() = 0;   // 12
    // The item at `index` (not counted), or null.
    virtual IUnknown* getItem(std::int32_t index) = 0;  // 13
};

// Script value type information.
struct IValueTypes : IUnknown {
    static constexpr GUID iid = com::guid("267B5678-97C9-40F4-984F-725143AACBDA");
    // 3: the types of a graphical-schema value.
    virtual void getSchemaValueType(tavo::TypeDomainPattern& types) = 0;
};

struct IItemModel;
struct IGraphicalSchema;
namespace tavo {
class GenericValue;
}  // namespace tavo

// The description of a script method call; it also makes the script values of schema
// elements.
struct IMethodCallInfo : IUnknown {
    static constexpr GUID iid = com::guid("8BF9A79D-667C-4615-92D9-8A3FF4F70668");
    virtual void reservedCall3() {}
    // 4: the script value of an element of `schema` (a form-item value over `model`),
    // for a script of the main language `language`.
    virtual void makeElementValue(tavo::GenericValue& value, IItemModel* model, const orsa::BasicString& language,
                                  IGraphicalSchema* schema) = 0;
};

// A colour property value.
struct IColorValue : IUnknown {
    static constexpr GUID iid = com::guid("9CD510C3-ABFC-11D4-9434-004095E12FC7");
    virtual void setColor(const tavo::Color& colour) = 0;  // 3
    virtual void getColor(tavo::Color& colour) = 0;        // 4
};

// A font property value.
struct IFontValue : IUnknown {
    static constexpr GUID iid = com::guid("9CD510C4-ABFC-11D4-9434-004095E12FC7");
    virtual void setFont(const tavo::Font& font) = 0;  // 3
    virtual void getFont(tavo::Font& font) = 0;        // 4
    // The attributes in which the fonts this value stands for differ (tavo::fonts_diff
    // bits); 0 for a value of one font.
    virtual void setDiffMask(std::uint32_t mask) = 0;  // 5
    virtual std::uint32_t getDiffMask() = 0;           // 6
};

// A border property value.
struct IBorderValue : IUnknown {
    static constexpr GUID iid = com::guid("86A06996-185D-4E6C-B2D1-39EAD2C43549");
    virtual void setBorder(const tavo::TqBorder& border) = 0;  // 3
    virtual void getBorder(tavo::TqBorder& border) = 0;        // 4
};

// A picture property value.
struct IPictureValue : IUnknown {
    static constexpr GUID iid = com::guid("A94DED2B-D473-4394-AC44-51501435CCEF");
    virtual void setPicture(const tavo::TqPicture& picture) = 0;  // 3
    virtual void getPicture(tavo::TqPicture& picture) = 0;        // 4
};

// A line-style value giving pictures for line drawing.
struct IPictureProvider : IUnknown {
    static constexpr GUID iid = com::guid("2FC4B4EC-1BA7-4C64-A1F1-0AFAEA2C0C46");
    virtual void setLine(const tavo::TqLine& line) = 0;  // 3
    virtual void getLine(tavo::TqLine& line) = 0;        // 4
};

// One cell cut from an image strip: the strip image it came from and its number.
struct IStripCell : IUnknown {
    static constexpr GUID iid = com::guid("1646CCC0-E876-11D3-8A57-008048DA06DF");
    virtual IUnknown* getSourceImage() = 0;  // 3, not counted
    virtual std::int32_t getCellIndex() = 0;  // 4
};

// A strip of images.
struct IImageStrip : IUnknown {
    static constexpr GUID iid = com::guid("36ABA6D0-DA61-11D4-84C5-008048DA06DF");
    // *cell gets the cell `index` of `cellWidth` x `cellHeight` pixels of `image`
    // (counted, answering IStripCell), or null without an image or for a negative index.
    virtual void cutCell(IUnknown** cell, IUnknown* image, std::int32_t cellWidth, std::int32_t cellHeight,
                         std::int32_t index, std::int32_t flags) = 0;  // 3
};

// A picture in a value list; the same object answers IStyleChoiceList for its value
// and text.
struct IPictureChoice : IUnknown {
    static constexpr GUID iid = com::guid("9C4B74E9-CE58-4964-94B5-5DE411B1DC34");
    // The image shown for the choice (kept with a reference; null none).
    virtual void setPicture(IUnknown* image) = 0;  // 3
    // The image (not counted), or null.
    virtual IUnknown* getPicture() = 0;  // 4
};

namespace tavo {
// The pixel at which an image's transparent colour is read: its last one.
inline constexpr std::int32_t kLastPixel = -1;
}  // namespace tavo

// A bitmap image drawn through a memory device of the graphics library. The same
// object answers the picture interface {1646CCC0-...} (IStripCell) as the one cell of
// itself.
struct IBitmapImage : IUnknown {
    static constexpr GUID iid = com::guid("3F2FF350-7524-11D5-BF75-0050BAE2BC79");
    // A new empty image of the size and colour depth; what it held before goes.
    // False for a size below 1 pixel.
    virtual bool create(std::int32_t width, std::int32_t height, std::int32_t transparentPixel,
                        std::int32_t bitsPerPixel) = 0;  // 3
    // The device that draws into the image (the image's own; null before create).
    virtual pixan::_VDC getSurface() = 0;  // 4
    virtual tavo::Size getSize() = 0;      // 5
};

// Standard message texts by number.
struct IStandardTexts : IUnknown {
    static constexpr GUID iid = com::guid("EAA39DA8-2C58-4C96-A6AE-066812EEE352");
    // 3: the text with `number`; the empty string for a number the platform has no
    // text for.
    virtual void getText(std::int32_t number, orsa::BasicString& text) = 0;
};

namespace tavo {
// A multi-language string value.
struct ILocalString : IUnknown {
    static constexpr GUID iid = com::guid("FD68C620-4B24-11D4-9415-008048DA11F9");
    virtual void setValue(const LocalWString& text) = 0;  // 3
    virtual void getValue(LocalWString& text) = 0;        // 4
};

// A new multi-language string value holding `text`.
TAVO_VALUE_API InterfacePtr<ILocalString> create_local_str_val(const LocalWString& text);
}  // namespace tavo
