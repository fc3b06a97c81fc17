// Colours, font and picture handed to and taken from format carriers.
#include <string>
#include <vector>

#include "items/FormatCarriers.h"

#include "ItemFixture.h"

namespace drafel::testing {
namespace {

// Checks which colours, font and picture an item gives to a carrier or takes from it for a given
// format id, and in what order. The describe overloads turn each value into short text, and the
// recording carrier appends one such line per call, so a test compares a whole exchange as a list
// of strings. The fixture fills the model with known values, gives the item a picture and an
// owner, and hands over the carrier as a plain IUnknown. Stored results are then read back from
// the model or the test item, and redraws are counted on the host.
std::string describe(const tavo::Color& c) {
    return "colour(" + std::to_string(c.kind) + "," + std::to_string(c.rgb) + "," + std::to_string(c.styleId.number) +
           ")";
}
std::string describe(const tavo::Font& f) {
    return "font(" + std::to_string(f.kind) + "," + std::to_string(f.value) + "," + orsa::toUtf8(f.faceName) + ")";
}
// The text shows only whether a picture is set, not which one, so tests that care about the
// content compare the pictures themselves.
std::string describe(const tavo::TqPicture& p) { return p.isEmpty() ? "picture()" : "picture(set)"; }

// A carrier that records what it is given and offered, and hands out its own values
// when it has them. It answers only the interfaces it is made with.
class Carrier : public com::ComObjectRoot, public IFormatCarrier, public IPictureCarrier {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<Carrier, IFormatCarrier>(),
                                                  com::entry<Carrier, IPictureCarrier>(), com::endOfMap()};
        return map;
    }
    std::vector<std::string> log;
    std::vector<tavo::Color> colours;  // handed out in turn, when any
    bool hasFont = false;
    tavo::Font font;
    bool hasPicture = false;
    tavo::TqPicture picture;

    void putColor(const tavo::Color& c) override { log.push_back("put " + describe(c)); }
    void putFont(const tavo::Font& f) override { log.push_back("put " + describe(f)); }
    // The colour comes in holding the item's current value and is logged before it may be
    // replaced. With no colours queued it is left as it came, so the item stores its own value
    // again.
    void takeColor(tavo::Color& c, const tavo::Color& fallback) override {
        log.push_back("take " + describe(c) + " default " + describe(fallback));
        if (!colours.empty()) {
            c = colours.front();
            // Removing the first entry makes successive calls hand out successive colours: a queue
            // of 1, 2, 3 serves kinds 0, 1 and 2 in that order.
            colours.erase(colours.begin());
        }
    }
    void takeFont(tavo::Font& f, const tavo::Font& fallback) override {
        log.push_back("take " + describe(f) + " default " + describe(fallback));
        if (hasFont) f = font;
    }
    void putPicture(const tavo::TqPicture& p) override { log.push_back("put " + describe(p)); }
    void takePicture(tavo::TqPicture& p, const tavo::TqPicture& fallback) override {
        log.push_back("take " + describe(p) + " default " + describe(fallback));
        // As with the font, the argument stays untouched when the carrier has nothing to give; the
        // fallback is logged but not applied.
        if (hasPicture) p = picture;
    }
};

// The same carrier seen only through IUnknown: answers neither carrier interface.
class DeafCarrier : public com::ComObjectRoot, public IUnknown {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<DeafCarrier, IUnknown>(), com::endOfMap()};
        return map;
    }
};

const GUID kOtherFormat = com::guid("AC946F53-8B2A-11D5-B99C-0050BAE0A95D");

class FormatTransferTest : public ItemFixture {
  protected:
    FormatTransferTest() {
        // The carrier has two IUnknown bases, so the cast has to name one of them. The pointer
        // adopts the reference that came with the new object, and the raw pointer is valid for as
        // long as it does.
        carrierObject = tavo::InterfacePtr<IUnknown>::adopt(static_cast<IFormatCarrier*>(carrier));
        // The log prints these in decimal: 0x10, 0x20 and 0x30 appear as 16, 32 and 48.
        point.model->setColor(0, tavo::Color::fromRgb(0x10));
        point.model->setColor(1, tavo::Color::fromRgb(0x20));
        point.model->setColor(2, tavo::Color::fromRgb(0x30));
        tavo::Font font(0, 0L);
        font.faceName = u"Tahoma";
        point.model->setFont(font);
        test().picture = tavo::TqPicture(tavo::URL(u"tqres", u"pictures/a.png"));
        // The owner is attached after the values are in place, so the redraw counts in the tests
        // concern only the transfer itself.
        point.item->setOwner(&host);
    }
    Element point = addElement(kDecorationKind);
    Carrier* carrier = com::makeObject<Carrier>();
    tavo::InterfacePtr<IUnknown> carrierObject;
    // The cast is unchecked. It holds because the fixture registers the test item for this kind;
    // only lines get another class.
    TestItem& test() { return static_cast<TestItem&>(*point.item); }
    tavo::Color modelColour(std::int32_t kind) {
        tavo::Color c;
        point.model->getColor(kind, c);
        return c;
    }
};

TEST_F(FormatTransferTest, CopyingPutsBackLineAndTextColourThenTheFont) {
    point.item->copyFormatTo(carrierObject.get(), kColorFontFormat);
    // Each colour reads as kind, value, style number, so the first entry is kind 1 with value 16
    // and style number 0.
    EXPECT_EQ(carrier->log, (std::vector<std::string>{"put colour(1,16,0)", "put colour(1,32,0)",
                                                      "put colour(1,48,0)", "put font(0,0,Tahoma)"}));
}

TEST_F(FormatTransferTest, ApplyingStoresAllThreeColoursThenTheFontEvenWhenUnchanged) {
    point.item->applyFormatFrom(carrierObject.get(), kColorFontFormat);
    // Each line pairs the item's current value with the fallback it offers. The fallback colours
    // are of kind 3 and differ in their style number, one per colour kind; the fallback font is of
    // kind 3 with no face name.
    EXPECT_EQ(carrier->log, (std::vector<std::string>{
                                "take colour(1,16,0) default colour(3,0,-1)",
                                "take colour(1,32,0) default colour(3,0,-22)",
                                "take colour(1,48,0) default colour(3,0,-3)",
                                "take font(0,0,Tahoma) default font(3,0,)",
                            }));
    EXPECT_EQ(host.count("redraw:0"), 3u);  // one per stored colour
    // The carrier had no colours of its own, so the value written back is the old one, although
    // the store still caused a redraw.
    EXPECT_EQ(modelColour(1), tavo::Color::fromRgb(0x20));
}

TEST_F(FormatTransferTest, ApplyingTakesTheCarriersValues) {
    carrier->colours = {tavo::Color::fromRgb(1), tavo::Color::fromRgb(2), tavo::Color::fromRgb(3)};
    carrier->hasFont = true;
    carrier->font = tavo::Font(2, 5L);
    point.item->applyFormatFrom(carrierObject.get(), kColorFontFormat);
    // The queue was consumed in order of kind, so kind 0 must now hold 1, kind 1 hold 2 and kind 2
    // hold 3.
    for (std::int32_t kind = 0; kind < 3; ++kind)
        EXPECT_EQ(modelColour(kind), tavo::Color::fromRgb(static_cast<std::uint32_t>(kind + 1)));
    tavo::Font font;
    point.model->getFont(font);
    EXPECT_EQ(font, tavo::Font(2, 5L));
}

TEST_F(FormatTransferTest, TheBaseTransferNeverHandlesThePicture) {
    // The carrier does answer the picture interface, so the empty log shows that the item never
    // asked for this format, not that the carrier refused it.
    point.item->copyFormatTo(carrierObject.get(), kPictureFormat);
    point.item->applyFormatFrom(carrierObject.get(), kPictureFormat);
    EXPECT_TRUE(carrier->log.empty());
}

TEST_F(FormatTransferTest, WithThePictureOneCallDoesOneKindOfTransfer) {
    // The format id selects the transfer: the picture format gives one entry, and the colour and
    // font format gives the usual four with no picture among them.
    point.item->copyFormatAndPictureTo(carrierObject.get(), kPictureFormat);
    EXPECT_EQ(carrier->log, (std::vector<std::string>{"put picture(set)"}));
    carrier->log.clear();
    point.item->copyFormatAndPictureTo(carrierObject.get(), kColorFontFormat);
    EXPECT_EQ(carrier->log.size(), 4u);
    EXPECT_EQ(carrier->log.back(), "put font(0,0,Tahoma)");
}

TEST_F(FormatTransferTest, AClassWhoseTransferCarriesThePictureUsesTheCommonPartOnce) {
    test().transfersPicture = true;
    point.item->copyFormatTo(carrierObject.get(), kColorFontFormat);
    // Three colours and one font make four entries. If the class and the common part both ran the
    // transfer, there would be eight.
    EXPECT_EQ(carrier->log.size(), 4u) << "colours and font, once";
    carrier->log.clear();
    point.item->copyFormatTo(carrierObject.get(), kPictureFormat);
    EXPECT_EQ(carrier->log, (std::vector<std::string>{"put picture(set)"}));
    carrier->hasPicture = true;
    // A different address from the fixture's picture, so the comparison below fails if the old
    // picture is kept.
    carrier->picture = tavo::TqPicture(tavo::URL(u"tqres", u"pictures/c.png"));
    point.item->applyFormatFrom(carrierObject.get(), kPictureFormat);
    EXPECT_EQ(test().picture, carrier->picture);
}

TEST_F(FormatTransferTest, ApplyingAPictureCarrierStoresItsPicture) {
    carrier->hasPicture = true;
    carrier->picture = tavo::TqPicture(tavo::URL(u"tqres", u"pictures/b.png"));
    point.item->applyFormatAndPictureFrom(carrierObject.get(), kPictureFormat);
    // The item already has the fixture's picture, so the current value reads as set while the
    // fallback is empty.
    EXPECT_EQ(carrier->log, (std::vector<std::string>{"take picture(set) default picture()"}));
    EXPECT_EQ(test().picture, carrier->picture);
    EXPECT_EQ(host.count("redraw:0"), 0u);
}

TEST_F(FormatTransferTest, OtherFormatsAndDeafCarriersAreIgnored) {
    point.item->copyFormatAndPictureTo(carrierObject.get(), kOtherFormat);
    point.item->applyFormatAndPictureFrom(carrierObject.get(), kOtherFormat);
    EXPECT_TRUE(carrier->log.empty());

    // Adopted as above, so the object goes with this pointer.
    tavo::InterfacePtr<IUnknown> deaf = tavo::InterfacePtr<IUnknown>::adopt(com::makeObject<DeafCarrier>());
    for (const GUID& format : {kColorFontFormat, kPictureFormat}) {
        point.item->applyFormatAndPictureFrom(deaf.get(), format);
        point.item->copyFormatAndPictureTo(deaf.get(), format);
    }
    // Even unchanged colours redraw once each when stored, so a count of zero shows that nothing
    // was stored for a carrier without the interfaces.
    EXPECT_EQ(host.count("redraw:0"), 0u);
    EXPECT_EQ(modelColour(0), tavo::Color::fromRgb(0x10));
}

}  // namespace
}  // namespace drafel::testing
