// The item's ten standard texts: numbers 41 to 50 of the platform's text service.
#include "ItemFixture.h"

#include <climits>
#include <string>

#include "interfaces/ItemInterfaces.h"
#include "services/standard_texts.h"

namespace drafel::testing {
namespace {

// Reads an item's texts through the list interface it exposes and compares them with entries
// planted in the process's text service. The constructor fills the service, makes an item bound to
// no model and queries it for the list, so the tests share one ready list. textAt turns a read
// into a plain string that also shows whether anything was written.
class StandardTextListTest : public ItemFixture {
  protected:
    StandardTextListTest() {
        // The neighbours 40 and 51 are filled too, so that an off-by-one shows.
        for (std::int32_t number = 40; number <= 51; ++number)
            platform::StandardTexts::of(*process)->setText(number, orsa::fromUtf8("text " + std::to_string(number)));
        object = newUnboundItem(item);
        list = tavo::queryInterface<IStandardTextList>(object.get());
    }
    std::string textAt(std::int32_t index) {
        // The preset "kept" tells a read that writes nothing from one that writes an empty text.
        orsa::BasicString text = u"kept";
        list->getText(index, text);
        return orsa::toUtf8(text);
    }

    SchemaItem* item = nullptr;
    tavo::InterfacePtr<IUnknown> object;
    tavo::InterfacePtr<IStandardTextList> list;
};

TEST_F(StandardTextListTest, IndicesZeroToNineGiveTextsFortyOneToFifty) {
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getCount(), 10);
    for (std::int32_t index = 0; index < 10; ++index)
        EXPECT_EQ(textAt(index), "text " + std::to_string(41 + index)) << "index " << index;
}

TEST_F(StandardTextListTest, OtherIndicesLeaveTheStringUntouched) {
    ASSERT_TRUE(list);
    // INT_MAX plus an offset of 41 does not fit in 32 bits, so the range has to be tested before
    // the offset is added.
    for (std::int32_t index : {-1, 10, 11, INT_MIN, INT_MAX}) EXPECT_EQ(textAt(index), "kept") << "index " << index;
}

TEST_F(StandardTextListTest, WithoutATextServiceTheStringIsUntouched) {
    ASSERT_TRUE(list);
    tavo::set_current_process(nullptr);
    const std::string text = textAt(0);
    // Put back before the check, so that code after it finds the process again.
    tavo::set_current_process(process.get());
    EXPECT_EQ(text, "kept");
}

}  // namespace
}  // namespace drafel::testing
