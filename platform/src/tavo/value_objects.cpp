// The value objects that property values carry: colours, fonts, pictures and
// multi-language strings.
#include "tavo/value_objects.h"

#include "com/object.h"
#include "platform/catalog.h"

namespace tavo {
namespace {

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

class FontValue : public com::ComObjectRoot, public IFontValue {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FontValue, IFontValue>(), com::endOfMap()};
        return map;
    }
    void setFont(const Font& font) override { font_ = font; }
    void getFont(Font& font) override { font = font_; }

  private:
    Font font_;
};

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

platform::PlatformClassRegistration colorValueClass{com::guid("9CD510C5-ABFC-11D4-9434-004095E12FC7"),
                                                    &com::createInstance<ColorValue>, {}, "ColorValue"};
platform::PlatformClassRegistration fontValueClass{com::guid("9CD510C6-ABFC-11D4-9434-004095E12FC7"),
                                                   &com::createInstance<FontValue>, {}, "FontValue"};
platform::PlatformClassRegistration pictureValueClass{com::guid("85D76168-7B84-4321-89CC-E04A68E81047"),
                                                      &com::createInstance<PictureValue>, {}, "PictureValue"};

}  // namespace

InterfacePtr<ILocalString> create_local_str_val(const LocalWString& text) {
    auto value = InterfacePtr<ILocalString>::adopt(com::makeObject<LocalStringValue>());
    value->setValue(text);
    return value;
}

}  // namespace tavo
