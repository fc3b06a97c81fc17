// Named application properties of the stand-in's settings storage, as text and as
// integers.
#include <gtest/gtest.h>

#include "platform/catalog.h"
#include "services/settings_storage.h"

namespace {

// Puts a table of texts through one named property, reading each back as an integer, then asks for
// a name that was not set. A text counts as a number only if the whole of it is a decimal integer
// within 32 bits. A refused read must leave the caller's variable as it was.
TEST(SettingsStorage, AnApplicationPropertyReadsAsAnIntegerOnlyWhenItIsOne) {
    auto process = platform::createStandardProcess();
    auto* storage = static_cast<ISettingsStorage*>(process->getService(ISettingsStorage::iid));
    ASSERT_NE(storage, nullptr);
    struct Case {
        const char16_t* text;
        bool isNumber;
        std::int32_t value;
    } cases[] = {
        {u"0", true, 0},           {u"17", true, 17},         {u"-3", true, -3},
        {u"2147483647", true, 2147483647}, {u"-2147483648", true, -2147483647 - 1},
        {u"2147483648", false, 0}, {u"", false, 0},           {u"-", false, 0},
        {u"1x", false, 0},         {u" 1", false, 0},
    };
    for (const Case& c : cases) {
        platform::setAppProperty(storage, u"Number", c.text);
        // 99 is not among the expected values, so a refused read that still wrote 0 would show.
        std::int32_t value = 99;
        EXPECT_EQ(storage->getIntProperty(u"Number", value), c.isNumber) << std::u16string(c.text).size();
        EXPECT_EQ(value, c.isNumber ? c.value : 99);
    }
    std::int32_t value = 5;
    EXPECT_FALSE(storage->getIntProperty(u"Unknown", value));
    EXPECT_EQ(value, 5);
    tavo::set_current_process(nullptr);
}

}  // namespace
