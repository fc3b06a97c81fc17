// The document's own schema context: what it keeps, how it streams and how it
// copies itself.
#include "../control/flowchart/ControlFixture.h"
#include "control/base/StateBlocks.h"
#include "documents/settings/SettingsHolder.h"
#include "services/settings_storage.h"
#include "tavo/cloneable.h"

namespace drafel::testing {
namespace {

using schemamodel::LanguageEntry;

// Drives a settings holder through its interfaces and compares its state as stored text. saved and
// load pass one braced list through a memory block, so a test can write down the exact bytes it
// expects or feeds in. withLanguages builds a filled holder by loading: main language "en", second
// text "second", design alias 3 and the languages given. The tests on reloading, damaged input and
// cloning start from these values, so whatever is found afterwards shows whether it was replaced,
// kept or copied.
class SettingsHolderTest : public ControlFixture {
  protected:
    static std::string saved(ISchemaContext* holder) {
        auto block = stateblocks::newBlock(platform::kScratchMemoryBlockClass);
        stateblocks::writeTo(*block, [&](IListOutStreamHolder* writer) {
            tavo::queryInterface<IListStreamPersist>(holder)->save(writer);
        });
        return stateblocks::contents(*block);
    }
    static void load(ISchemaContext* holder, const std::string& bytes) {
        auto block = stateblocks::blockWith(platform::kScratchMemoryBlockClass, bytes.data(), bytes.size());
        stateblocks::readFrom(*block, [&](IListInStreamHolder* reader) {
            tavo::queryInterface<IListStreamPersist>(holder)->load(reader);
        });
    }
    // A holder that has read `languages` from a stored list.
    static tavo::InterfacePtr<ISchemaContext> withLanguages(const std::string& languages) {
        auto holder = SettingsHolder::create();
        // The list holds the main language, the second text, the design alias and then the
        // language part, which is a count followed by three texts for each entry.
        load(holder.get(), "{\"en\",\"second\",3," + languages + "}");
        return holder;
    }
};

TEST_F(SettingsHolderTest, ANewHolderIsEmptyWithTheDesignAliasOfTheApplication) {
    auto holder = SettingsHolder::create();
    EXPECT_TRUE(holder->getMainLanguage().empty());
    EXPECT_TRUE(holder->getSecondText().empty());
    EXPECT_EQ(holder->getDesignAlias(), 0);
    EXPECT_EQ(tavo::queryInterface<IListStreamPersist>(holder.get())->getClassId(), GUID{});

    auto* storage = static_cast<ISettingsStorage*>(process->getService(ISettingsStorage::iid));
    // The property is set as text and read as a number when a holder is created, which is why a
    // second holder is made to see it.
    platform::setAppProperty(storage, tavo::kPropCurrentDesignAlias, u"1");
    EXPECT_EQ(SettingsHolder::create()->getDesignAlias(), 1);
}

TEST_F(SettingsHolderTest, SavesOneListAndReadsItBack) {
    auto empty = SettingsHolder::create();
    empty->setMainLanguage(u"en");
    empty->setSecondText(u"a \"b\"");
    // A quote inside a text is stored doubled. The two zeros at the end are the design alias and
    // the language count.
    EXPECT_EQ(saved(empty.get()), "{\"en\",\"a \"\"b\"\"\",0,0}");

    auto holder = withLanguages("2,\"ru\",\"x\",\"y\",\"en\",\"\",\"z\"");
    // The stale entry shows that getLanguages replaces what the caller's vector held instead of
    // adding to it.
    std::vector<LanguageEntry> languages{{u"old", u"", u""}};
    holder->getLanguages(languages);
    EXPECT_EQ(languages, (std::vector<LanguageEntry>{{u"ru", u"x", u"y"}, {u"en", u"", u"z"}}));
    EXPECT_EQ(holder->getDesignAlias(), 3);

    auto copy = SettingsHolder::create();
    load(copy.get(), saved(holder.get()));
    EXPECT_EQ(saved(copy.get()), saved(holder.get()));
}

TEST_F(SettingsHolderTest, LoadingReplacesTheListAndSkipsWhatANewerWriterAdded) {
    struct Case {
        const char* languages;
        std::size_t entries;
    } cases[] = {
        {"0", 0},
        {"-4", 0},
        {"1,\"ru\",\"\",\"\",17,\"later\",{1,2}", 1},
    };
    for (const Case& c : cases) {
        // Two languages are there beforehand, so a load that appended would give 2 or 3 entries,
        // not 0 or 1. A count of -4 reads as no entries, and with a count of 1 the items behind
        // the first three texts are skipped.
        auto holder = withLanguages("2,\"a\",\"\",\"\",\"b\",\"\",\"\"");
        load(holder.get(), std::string("{\"de\",\"\",5,") + c.languages + "}");
        std::vector<LanguageEntry> languages;
        holder->getLanguages(languages);
        EXPECT_EQ(languages.size(), c.entries) << c.languages;
        EXPECT_EQ(holder->getMainLanguage(), orsa::BasicString(u"de"));
        EXPECT_EQ(holder->getDesignAlias(), 5);
    }
}

TEST_F(SettingsHolderTest, ADamagedListFailsAsTheStreamDoesAndChangesNothing) {
    // The first list promises nine languages and ends after one text. In the second the quote
    // after t is missing, so the text runs on to "t,1," and en follows it without a separator.
    for (const char* damaged : {"{\"fr\",\"t\",7,9,\"only one\"", "{\"fr\",\"t,1,\"en\",\"x\",\"\"}"}) {
        auto holder = withLanguages("1,\"de\",\"German\",\"\"");
        EXPECT_THROW(load(holder.get(), damaged), tavo::Exception) << damaged;
        // "fr" can be read before the damage is met, so load must not put values into the holder
        // until the whole list has been read.
        EXPECT_EQ(holder->getMainLanguage(), orsa::BasicString(u"en")) << damaged;
        EXPECT_EQ(holder->getSecondText(), orsa::BasicString(u"second")) << damaged;
        EXPECT_EQ(holder->getDesignAlias(), 3) << damaged;
        std::vector<LanguageEntry> languages;
        holder->getLanguages(languages);
        EXPECT_EQ(languages.size(), 1u) << damaged;
    }
}

TEST_F(SettingsHolderTest, AClonedHolderHasTheTextsButNoLanguages) {
    auto holder = withLanguages("1,\"ru\",\"\",\"\"");
    auto cloneable = tavo::queryInterface<tavo::ICloneable>(holder.get());
    ASSERT_TRUE(cloneable);
    // adopt takes over the reference that clone hands out, without adding another.
    auto copy = tavo::InterfacePtr<IUnknown>::adopt(cloneable->clone());
    auto context = tavo::queryInterface<ISchemaContext>(copy.get());
    ASSERT_TRUE(context);
    EXPECT_NE(context.get(), holder.get());
    EXPECT_EQ(context->getMainLanguage(), orsa::BasicString(u"en"));
    EXPECT_EQ(context->getSecondText(), orsa::BasicString(u"second"));
    EXPECT_EQ(context->getDesignAlias(), 3);
    std::vector<LanguageEntry> languages;
    context->getLanguages(languages);
    EXPECT_TRUE(languages.empty());
    // Changing the copy must not reach the holder it was made from.
    context->setMainLanguage(u"de");
    EXPECT_EQ(holder->getMainLanguage(), orsa::BasicString(u"en"));
}

}  // namespace
}  // namespace drafel::testing
