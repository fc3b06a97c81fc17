// The value objects that property values carry: colours, fonts, pictures and
// multi-language strings.
#include "tavo/value_objects.h"

#include "com/object.h"
#include "gdi/recording_gdi.h"
#include "platform/catalog.h"
#include "tavo/script_context.h"
#include "tavo/value_type.h"

namespace tavo {
namespace {

// Holds one colour by value: setColor copies it in, and getColor copies it out into the caller's
// variable, so later changes to either side don't reach the other.
class ColorValue : public com::ComObjectRoot, public IColorValue {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ColorValue, IColorValue>(), com::endOfMap()};
        return map;
    }
    void setColor(const Color& colour) override { colour_ = colour; }
    void getColor(Color& colour) override { colour = colour_; }

  private:
    Color colour_;
};

// Keeps a font and a difference mask side by side. The two are independent: setFont leaves the
// mask as it was and setDiffMask leaves the font, so a caller that changes both has to set both.
// The mask starts at 0.
class FontValue : public com::ComObjectRoot, public IFontValue {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FontValue, IFontValue>(), com::endOfMap()};
        return map;
    }
    void setFont(const Font& font) override { font_ = font; }
    void getFont(Font& font) override { font = font_; }
    void setDiffMask(std::uint32_t mask) override { diffMask_ = mask; }
    std::uint32_t getDiffMask() override { return diffMask_; }

  private:
    Font font_;
    std::uint32_t diffMask_ = 0;
};

// Holds a multi-language string as a whole; picking the text of one language is left to the
// reader. It has no class registration below, because create_local_str_val makes it directly.
class LocalStringValue : public com::ComObjectRoot, public ILocalString {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<LocalStringValue, ILocalString>(), com::endOfMap()};
        return map;
    }
    void setValue(const LocalWString& text) override { text_ = text; }
    void getValue(LocalWString& text) override { text = text_; }

  private:
    LocalWString text_;
};

// Holds a picture description by assignment, in the same set and get pattern as the colour and the
// font.
class PictureValue : public com::ComObjectRoot, public IPictureValue {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<PictureValue, IPictureValue>(), com::endOfMap()};
        return map;
    }
    void setPicture(const TqPicture& picture) override { picture_ = picture; }
    void getPicture(TqPicture& picture) override { picture = picture_; }

  private:
    TqPicture picture_;
};

// Holds a line, yet the interface it answers to is IPictureProvider, so that is the one a query on
// this object has to ask for.
class LineStyleValue : public com::ComObjectRoot, public IPictureProvider {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<LineStyleValue, IPictureProvider>(), com::endOfMap()};
        return map;
    }
    void setLine(const TqLine& line) override { line_ = line; }
    void getLine(TqLine& line) override { line = line_; }

  private:
    TqLine line_;
};

// Holds a border description; setBorder replaces it whole, so a caller that changes one part has
// to read it, alter it and set it back.
class BorderValue : public com::ComObjectRoot, public IBorderValue {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<BorderValue, IBorderValue>(), com::endOfMap()};
        return map;
    }
    void setBorder(const TqBorder& border) override { border_ = border; }
    void getBorder(TqBorder& border) override { border = border_; }

  private:
    TqBorder border_;
};

// The image is a bitmap selected into a memory device of the process's graphics
// library; the device's display list is what was drawn into it.
class BitmapImage : public com::ComObjectRoot, public IBitmapImage, public IStripCell {
  public:
    // Both interfaces are listed, so the one object can be used as a bitmap and as a strip cell.
    // endOfMap has to stay last, since it closes the table.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<BitmapImage, IBitmapImage>(),
                                                  com::entry<BitmapImage, IStripCell>(), com::endOfMap()};
        return map;
    }
    // The device and the bitmap belong to this object, so handles got from getSurface must not be
    // used after its last reference goes.
    ~BitmapImage() override { release(); }

    // Makes a new surface of the given size and drops the one held before. The third argument is
    // ignored. It has to succeed before getSurface has anything to offer.
    bool create(std::int32_t width, std::int32_t height, std::int32_t, std::int32_t bitsPerPixel) override {
        release();
        // The old surface is already gone here, so a call with a zero or negative side answers
        // false and leaves the image without a surface.
        if (width < 1 || height < 1) return false;
        platform::RecordingGdi& gdi = platform::processGdi();
        surface_ = gdi.createCompatibleDC(pixan::_VDC{});
        // One plane at the asked depth; the null pointer means that no initial pixels are
        // supplied.
        bitmap_ = gdi.createBitmap(width, height, 1, static_cast<UINT>(bitsPerPixel), nullptr);
        // Until the bitmap is selected, drawing into the device would not reach it.
        gdi.selectObject(surface_, bitmap_);
        size_ = Size{width, height};
        return true;
    }
    // Lends the device without giving it away: a later create deletes it, so callers should ask
    // again after each create.
    pixan::_VDC getSurface() override { return surface_; }
    Size getSize() override { return size_; }
    // A whole image acts as its own strip with a single cell, hence itself as the source and index
    // 0 below. The cast picks one of the two IUnknown bases, as the plain conversion would be
    // ambiguous. No reference is added here for the caller.
    IUnknown* getSourceImage() override { return static_cast<IBitmapImage*>(this); }
    std::int32_t getCellIndex() override { return 0; }

  private:
    // Serves both create and the destructor. Clearing the handles at the end makes a second call
    // harmless, and the checks let it run on an image that never had a surface.
    void release() {
        platform::RecordingGdi& gdi = platform::processGdi();
        // The device goes before the bitmap, because GDI does not delete a bitmap that is still
        // selected into a device.
        if (surface_) gdi.deleteDC(surface_);
        if (bitmap_) gdi.deleteObject(bitmap_);
        surface_ = pixan::_VDC{};
        bitmap_ = pixan::HBITMAP{};
    }

    pixan::_VDC surface_{};
    pixan::HBITMAP bitmap_{};
    Size size_{};
};

// Names one cell of an image by the source image and an index. No pixels are cut out or copied;
// whoever draws the cell works out its area from the index.
class StripCell : public com::ComObjectRoot, public IStripCell {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<StripCell, IStripCell>(), com::endOfMap()};
        return map;
    }
    // Has to follow makeObject, which builds the cell without arguments; until then the source is
    // empty and the index 0.
    void init(IUnknown* image, std::int32_t index) {
        image_ = InterfacePtr<IUnknown>(image);
        index_ = index;
    }
    // Lends the pointer that the cell holds, with no reference added here for the caller.
    IUnknown* getSourceImage() override { return image_.get(); }
    std::int32_t getCellIndex() override { return index_; }

  private:
    InterfacePtr<IUnknown> image_;
    std::int32_t index_ = 0;
};

// Has no state of its own, so one strip object can cut cells from different images.
class ImageStrip : public com::ComObjectRoot, public IImageStrip {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ImageStrip, IImageStrip>(), com::endOfMap()};
        return map;
    }
    // Makes a StripCell for the image and index and hands it to the caller through `cell`. The
    // unnamed arguments play no part in the result.
    void cutCell(IUnknown** cell, IUnknown* image, std::int32_t, std::int32_t, std::int32_t index,
                 std::int32_t) override {
        // Without a place for the answer nothing is made, so no object is left without an owner.
        if (!cell) return;
        *cell = nullptr;
        // The answer was cleared first, so a null image or a negative index gives the caller a
        // null cell and not a leftover pointer.
        if (!image || index < 0) return;
        auto* made = com::makeObject<StripCell>();
        made->init(image, index);
        *cell = static_cast<IStripCell*>(made);
    }
};

// An enumeration value is a type id plus a numeric code. The IValue side tells the type and the
// IEnumerationValue side the code, and both read the same object.
class EnumerationValue : public com::ComObjectRoot, public IValue, public IEnumerationValue {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<EnumerationValue, IValue>(),
                                                  com::entry<EnumerationValue, IEnumerationValue>(), com::endOfMap()};
        return map;
    }
    // Sets both parts together after makeObject; before it the type id is all zeros and the code
    // 0.
    void init(const GUID& type, std::int32_t code) {
        type_ = type;
        code_ = code;
    }
    // No type object is attached to such a value, so callers have to tell its type by getTypeId.
    IType* getIType() override { return nullptr; }
    // Points into this object, so the id has to be copied if it is needed after the value is
    // released.
    const GUID* getTypeId() override { return &type_; }
    std::int32_t getCode() override { return code_; }

  private:
    GUID type_{};
    std::int32_t code_ = 0;
};

// Makes enumeration values for whatever type id it is given; it keeps nothing between calls.
class ValueFactory : public com::ComObjectRoot, public IValueFactory {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ValueFactory, IValueFactory>(), com::endOfMap()};
        return map;
    }
    // The type and the code are stored as given, with no check that the code belongs to the type.
    // The new value passes to the caller, who has to release it. A null `out` makes nothing.
    void makeValue(IValue** out, const GUID& type, std::int32_t code) override {
        if (!out) return;
        auto* made = com::makeObject<EnumerationValue>();
        made->init(type, code);
        *out = static_cast<IValue*>(made);
    }
};

class ValueTypes : public com::ComObjectRoot, public IValueTypes {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ValueTypes, IValueTypes>(), com::endOfMap()};
        return map;
    }
    // The answer is a list with one entry, the schema value type, whatever the pattern held in
    // that field before.
    void getSchemaValueType(TypeDomainPattern& types) override { types.types = {kSchemaValueTypeId}; }
};

// Each registration ties a class id to the function that creates the class. They are objects at
// namespace scope, so they are set up during static initialisation, and the ids must stay as they
// are for callers that create objects by id.
platform::PlatformClassRegistration valueFactoryClass{com::guid("1B98D45F-784E-47F1-A33F-02D9C0B4A73B"),
                                                      &com::createInstance<ValueFactory>, {}, "ValueFactory"};
// The same factory class under a second id. It needs no special code for print modes, since
// makeValue takes the type id from its caller.
platform::PlatformClassRegistration printModeFactoryClass{kPrintModeTypeId, &com::createInstance<ValueFactory>, {},
                                                          "PrintModeValueFactory"};
platform::PlatformClassRegistration valueTypesClass{com::guid("112ADCAB-9658-4654-907D-5377097C4E6F"),
                                                    &com::createInstance<ValueTypes>, {}, "ValueTypes"};
platform::PlatformClassRegistration colorValueClass{com::guid("9CD510C5-ABFC-11D4-9434-004095E12FC7"),
                                                    &com::createInstance<ColorValue>, {}, "ColorValue"};
platform::PlatformClassRegistration fontValueClass{com::guid("9CD510C6-ABFC-11D4-9434-004095E12FC7"),
                                                   &com::createInstance<FontValue>, {}, "FontValue"};
platform::PlatformClassRegistration pictureValueClass{com::guid("85D76168-7B84-4321-89CC-E04A68E81047"),
                                                      &com::createInstance<PictureValue>, {}, "PictureValue"};
platform::PlatformClassRegistration lineStyleValueClass{com::guid("F8BF90F7-1C15-4761-8A50-849ADC6D2C60"),
                                                        &com::createInstance<LineStyleValue>, {}, "LineStyleValue"};
platform::PlatformClassRegistration borderValueClass{com::guid("641FE713-E640-429A-90A9-56AF40D7F41F"),
                                                     &com::createInstance<BorderValue>, {}, "BorderValue"};
// An object created through this id has no surface until create is called on it.
platform::PlatformClassRegistration bitmapImageClass{com::guid("1646CCC2-E876-11D3-8A57-008048DA06DF"),
                                                     &com::createInstance<BitmapImage>, {}, "BitmapImage"};
platform::PlatformClassRegistration imageStripClass{com::guid("36ABA6D1-DA61-11D4-84C5-008048DA06DF"),
                                                    &com::createInstance<ImageStrip>, {}, "ImageStrip"};

}  // namespace

// Makes a string value that is filled before the caller sees it. adopt takes charge of the new
// object, so no separate release is needed here.
InterfacePtr<ILocalString> create_local_str_val(const LocalWString& text) {
    auto value = InterfacePtr<ILocalString>::adopt(com::makeObject<LocalStringValue>());
    value->setValue(text);
    return value;
}

}  // namespace tavo
