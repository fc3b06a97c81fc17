// Titles in the schema's main language, and the binding of language-less texts.
#include "ItemFixture.h"

#include <vector>

#include "services/language_info.h"

namespace drafel::testing {
namespace {

// Follows multilingual texts from the model through the item and back, and checks which language
// code they end up under. Texts are built with texts, changed by renameLanguageCode or by the
// item's title and binding calls, and compared through dump. The code "#" marks a text without a
// language: binding renames it to a real code, unbinding renames a real code to "#". The real code
// comes from a schema context or from the language classes registered in the process, so the tests
// vary these two sources.
tavo::LocalWString texts(std::initializer_list<std::pair<const char16_t*, const char16_t*>> entries) {
    tavo::LocalWString result;
    for (auto [language, text] : entries) result.setString(language, text);
    return result;
}

// Entries come out in their stored order, so a comparison of two dumps checks the order as well as
// the texts.
std::string dump(const tavo::LocalWString& text) {
    std::string out;
    for (const auto& [language, value] : text.entries())
        out += orsa::toUtf8(language) + "=" + orsa::toUtf8(value) + ";";
    return out;
}

TEST(RenameLanguageCode, TheLaterItemWinsWhenTheTargetIsThere) {
    tavo::LocalWString text = texts({{u"#", u"A"}, {u"en", u"B"}});
    // Renaming "#" would give two entries for "en". The one further back, B, stays and the renamed
    // A is dropped.
    renameLanguageCode(text, u"#", u"en");
    EXPECT_EQ(dump(text), "en=B;");
}

TEST(RenameLanguageCode, OtherLanguagesKeepTheirOrder) {
    tavo::LocalWString text = texts({{u"ru", u"P"}, {u"#", u"A"}, {u"de", u"D"}});
    // The renamed entry keeps its place: "#" stood second, between ru and de, and so does "en"
    // afterwards.
    renameLanguageCode(text, u"#", u"en");
    EXPECT_EQ(dump(text), "ru=P;en=A;de=D;");
    // No entry has the code "fr", so there is nothing to rename and the existing "en" stays as it
    // is.
    renameLanguageCode(text, u"fr", u"en");
    EXPECT_EQ(dump(text), "ru=P;en=A;de=D;");
}

class TitleLanguageTest : public ItemFixture {
  protected:
    Element point = addElement(kActionPointKind);
    SchemaItem& item() { return *point.item; }
    tavo::LocalWString modelTitle() {
        tavo::LocalWString title;
        point.model->getTitleText(title);
        return title;
    }
    orsa::BasicString boundLanguage() {
        orsa::BasicString code;
        point.model->getBoundLanguage(code);
        return code;
    }
};

TEST_F(TitleLanguageTest, TheTitleIsReadInTheMainLanguage) {
    point.model->setTitleText(texts({{u"en", u"Approve"}, {u"ru", u"Утвердить"}}));
    orsa::BasicString title;
    item().getTitleText(title);
    // The model has two texts, but without a context the item cannot tell which to pick and
    // answers an empty string.
    EXPECT_TRUE(title.empty()) << "no schema context, no language";

    auto context = contextWithLanguage(u"ru");
    item().setSchemaContext(context.get());
    item().getTitleText(title);
    EXPECT_EQ(orsa::toUtf8(title), "Утвердить");
    // getTitle and getTitleText must agree, as both read the text of the main language.
    item().getTitle(title);
    EXPECT_EQ(orsa::toUtf8(title), "Утвердить");
}

TEST_F(TitleLanguageTest, SettingTheTitleReplacesOnlyTheMainLanguage) {
    point.model->setTitleText(texts({{u"en", u"Approve"}, {u"ru", u"Утвердить"}}));
    auto context = contextWithLanguage(u"en");
    item().setSchemaContext(context.get());
    item().setTitleText(u"Approve order");
    // The new text takes the place of the old "en" entry, and the Russian one is neither lost nor
    // moved.
    EXPECT_EQ(dump(modelTitle()), "en=Approve order;ru=Утвердить;");
    item().setTitle(u"Check");
    EXPECT_EQ(dump(modelTitle()), "en=Check;ru=Утвердить;");
}

TEST_F(TitleLanguageTest, WithoutAContextTheTitleIsWrittenBackUnchanged) {
    point.model->setTitleText(texts({{u"en", u"Approve"}}));
    // There is no main language to file "Other" under, so the text is dropped and the model keeps
    // its title.
    item().setTitleText(u"Other");
    EXPECT_EQ(dump(modelTitle()), "en=Approve;");
}

TEST_F(TitleLanguageTest, TheWholeTitlePassesUnchanged) {
    tavo::LocalWString title = texts({{u"#", u"A"}, {u"en", u"B"}});
    item().setTitleLocal(title);
    tavo::LocalWString back;
    item().getTitleLocal(back);
    // The local form carries all languages at once and needs no context. The "#" entry survives
    // beside "en", which shows that setting a title does not bind it.
    EXPECT_EQ(back, title);
}

TEST_F(TitleLanguageTest, BindingMovesLanguageLessTextsToTheMainLanguage) {
    point.model->setTitleText(texts({{u"#", u"Approve"}}));
    // The tip has an "en" entry as well, to show that binding to ru touches the "#" entry alone.
    point.model->setToolTip(texts({{u"#", u"Tip"}, {u"en", u"English tip"}}));
    auto context = contextWithLanguage(u"ru");
    item().setSchemaContext(context.get());
    orsa::BasicString title;
    item().getTitleText(title);
    EXPECT_TRUE(title.empty()) << "a language-less title has no text in ru";

    item().bindTextsToMainLanguage();
    item().getTitleText(title);
    EXPECT_EQ(orsa::toUtf8(title), "Approve");
    tavo::LocalWString tip;
    item().getToolTip(tip);
    // "#" became "ru" in its old first place. The title and the tooltip are both bound by the one
    // call.
    EXPECT_EQ(dump(tip), "ru=Tip;en=English tip;");
    // The model also records which language its texts were bound to.
    EXPECT_EQ(orsa::toUtf8(boundLanguage()), "ru");
}

TEST_F(TitleLanguageTest, BindingWithoutAContextOrALanguageClassChangesNothing) {
    point.model->setTitleText(texts({{u"#", u"Approve"}}));
    item().bindTextsToMainLanguage();
    EXPECT_EQ(dump(modelTitle()), "#=Approve;");
    // With no language found, not even an empty binding may look like a real one: the recorded
    // code stays empty.
    EXPECT_TRUE(boundLanguage().empty());
}

TEST_F(TitleLanguageTest, UnbindingWithoutALanguageClassKeepsLanguageLessTexts) {
    // Without a registered language class the source language is "#" itself.
    point.model->setTitleText(texts({{u"#", u"A"}, {u"en", u"B"}}));
    point.model->setToolTip(texts({{u"#", u"T"}}));
    item().unbindTextsFromMainLanguage();
    EXPECT_EQ(dump(modelTitle()), "#=A;en=B;");
    tavo::LocalWString tip;
    item().getToolTip(tip);
    EXPECT_EQ(dump(tip), "#=T;");
}

// Language classes registered in the process for as long as the object lives, one
// class per code.
class RegisteredLanguages {
  public:
    // Takes at most two codes, as there are two class ids to register them under. The cookies are
    // kept in the order of registration.
    RegisteredLanguages(TIKO_Process& process, const std::vector<const char16_t*>& codes) : process_(process) {
        static const GUID kClasses[] = {com::guid("6C1A52E0-3D7B-4E21-9F04-8A5B2C6D7E01"),
                                        com::guid("6C1A52E0-3D7B-4E21-9F04-8A5B2C6D7E02")};
        for (std::size_t i = 0; i < codes.size(); ++i)
            cookies_.push_back(platform::registerLanguageClass(process, kClasses[i], codes[i]));
    }
    // Revoking here lets a loop build one object per case: the classes of one case are gone before
    // the next case registers its own under the same ids.
    ~RegisteredLanguages() {
        for (std::uint32_t cookie : cookies_) process_.revokeClass(cookie);
    }

  private:
    // Held by reference, so the process has to outlive this object.
    TIKO_Process& process_;
    std::vector<std::uint32_t> cookies_;
};

struct LanguageCase {
    const char* what;
    std::vector<const char16_t*> codes;  // one language class for each
    std::string title;                   // the model's texts afterwards
    std::string toolTip;
    std::string boundLanguage;
};

// Without a schema context the one registered language names the main language; with
// none or several there is nothing to bind to.
TEST_F(TitleLanguageTest, BindingWithoutAContextTakesTheOnlyRegisteredLanguage) {
    // In the third case "#" is renamed to "ru" while a "ru" text follows it, so the later text
    // wins and Approve disappears. A class with an empty code counts as no language, and two
    // classes leave the choice open; both give the same result as no class.
    const LanguageCase cases[] = {
        {"no class", {}, "#=Approve;ru=Утвердить;", "#=Tip;", ""},
        {"one class", {u"en"}, "en=Approve;ru=Утвердить;", "en=Tip;", "en"},
        {"one class whose text is there", {u"ru"}, "ru=Утвердить;", "ru=Tip;", "ru"},
        {"two classes", {u"en", u"de"}, "#=Approve;ru=Утвердить;", "#=Tip;", ""},
        {"one class without a code", {u""}, "#=Approve;ru=Утвердить;", "#=Tip;", ""},
    };
    for (const LanguageCase& c : cases) {
        // Declared inside the loop, so its destructor ends the registrations with each case.
        RegisteredLanguages languages(*process, c.codes);
        // A fresh element for each case keeps a language bound by an earlier case out of this
        // one's result.
        Element element = addElement(kActionPointKind);
        ASSERT_TRUE(element.item) << c.what;
        element.model->setTitleText(texts({{u"#", u"Approve"}, {u"ru", u"Утвердить"}}));
        element.model->setToolTip(texts({{u"#", u"Tip"}}));
        element.item->bindTextsToMainLanguage();
        tavo::LocalWString title, tip;
        orsa::BasicString bound;
        element.model->getTitleText(title);
        element.model->getToolTip(tip);
        element.model->getBoundLanguage(bound);
        EXPECT_EQ(dump(title), c.title) << c.what;
        EXPECT_EQ(dump(tip), c.toolTip) << c.what;
        EXPECT_EQ(orsa::toUtf8(bound), c.boundLanguage) << c.what;
    }
}

// Texts leave the schema from the one registered language; with none or several the
// source is "#" itself and nothing moves.
TEST_F(TitleLanguageTest, UnbindingMovesTheOnlyRegisteredLanguageBackToLanguageLess) {
    // With en as the one class, the "en" texts become "#" and the Russian text stays. With en and
    // ru registered neither is chosen, although the texts have entries for both.
    const LanguageCase cases[] = {
        {"no class", {}, "en=Approve;ru=Утвердить;", "en=Tip;", ""},
        {"one class", {u"en"}, "#=Approve;ru=Утвердить;", "#=Tip;", ""},
        {"two classes", {u"en", u"ru"}, "en=Approve;ru=Утвердить;", "en=Tip;", ""},
    };
    for (const LanguageCase& c : cases) {
        RegisteredLanguages languages(*process, c.codes);
        Element element = addElement(kActionPointKind);
        ASSERT_TRUE(element.item) << c.what;
        element.model->setTitleText(texts({{u"en", u"Approve"}, {u"ru", u"Утвердить"}}));
        element.model->setToolTip(texts({{u"en", u"Tip"}}));
        element.item->unbindTextsFromMainLanguage();
        tavo::LocalWString title, tip;
        element.model->getTitleText(title);
        element.model->getToolTip(tip);
        EXPECT_EQ(dump(title), c.title) << c.what;
        EXPECT_EQ(dump(tip), c.toolTip) << c.what;
    }
}

// Binding asks the schema context first; unbinding never asks it.
TEST_F(TitleLanguageTest, TheContextWinsWhenBindingButNotWhenUnbinding) {
    // The two sources disagree on purpose, en from the class and ru from the context, so the
    // resulting code shows which one was used.
    RegisteredLanguages languages(*process, {u"en"});
    auto context = contextWithLanguage(u"ru");
    item().setSchemaContext(context.get());
    point.model->setTitleText(texts({{u"#", u"Approve"}}));
    item().bindTextsToMainLanguage();
    EXPECT_EQ(dump(modelTitle()), "ru=Approve;");
    EXPECT_EQ(orsa::toUtf8(boundLanguage()), "ru");

    // The title is set anew with both codes. Had unbinding asked the context, the "ru" entry would
    // have become "#" instead of "en".
    point.model->setTitleText(texts({{u"en", u"Approve"}, {u"ru", u"Утвердить"}}));
    item().unbindTextsFromMainLanguage();
    EXPECT_EQ(dump(modelTitle()), "#=Approve;ru=Утвердить;");
}

}  // namespace
}  // namespace drafel::testing
