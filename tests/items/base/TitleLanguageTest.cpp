// Titles in the schema's main language, and the binding of language-less texts.
#include "ItemFixture.h"

namespace drafel::testing {
namespace {

tavo::LocalWString texts(std::initializer_list<std::pair<const char16_t*, const char16_t*>> entries) {
    tavo::LocalWString result;
    for (auto [language, text] : entries) result.setString(language, text);
    return result;
}

std::string dump(const tavo::LocalWString& text) {
    std::string out;
    for (const auto& [language, value] : text.entries())
        out += orsa::toUtf8(language) + "=" + orsa::toUtf8(value) + ";";
    return out;
}

TEST(RenameLanguageCode, TheLaterItemWinsWhenTheTargetIsThere) {
    tavo::LocalWString text = texts({{u"#", u"A"}, {u"en", u"B"}});
    renameLanguageCode(text, u"#", u"en");
    EXPECT_EQ(dump(text), "en=B;");
}

TEST(RenameLanguageCode, OtherLanguagesKeepTheirOrder) {
    tavo::LocalWString text = texts({{u"ru", u"P"}, {u"#", u"A"}, {u"de", u"D"}});
    renameLanguageCode(text, u"#", u"en");
    EXPECT_EQ(dump(text), "ru=P;en=A;de=D;");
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
    EXPECT_TRUE(title.empty()) << "no schema context, no language";

    auto context = contextWithLanguage(u"ru");
    item().setSchemaContext(context.get());
    item().getTitleText(title);
    EXPECT_EQ(orsa::toUtf8(title), "Утвердить");
    item().getTitle(title);
    EXPECT_EQ(orsa::toUtf8(title), "Утвердить");
}

TEST_F(TitleLanguageTest, SettingTheTitleReplacesOnlyTheMainLanguage) {
    point.model->setTitleText(texts({{u"en", u"Approve"}, {u"ru", u"Утвердить"}}));
    auto context = contextWithLanguage(u"en");
    item().setSchemaContext(context.get());
    item().setTitleText(u"Approve order");
    EXPECT_EQ(dump(modelTitle()), "en=Approve order;ru=Утвердить;");
    item().setTitle(u"Check");
    EXPECT_EQ(dump(modelTitle()), "en=Check;ru=Утвердить;");
}

TEST_F(TitleLanguageTest, WithoutAContextTheTitleIsWrittenBackUnchanged) {
    point.model->setTitleText(texts({{u"en", u"Approve"}}));
    item().setTitleText(u"Other");
    EXPECT_EQ(dump(modelTitle()), "en=Approve;");
}

TEST_F(TitleLanguageTest, TheWholeTitlePassesUnchanged) {
    tavo::LocalWString title = texts({{u"#", u"A"}, {u"en", u"B"}});
    item().setTitleLocal(title);
    tavo::LocalWString back;
    item().getTitleLocal(back);
    EXPECT_EQ(back, title);
}

TEST_F(TitleLanguageTest, BindingMovesLanguageLessTextsToTheMainLanguage) {
    point.model->setTitleText(texts({{u"#", u"Approve"}}));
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
    EXPECT_EQ(dump(tip), "ru=Tip;en=English tip;");
    EXPECT_EQ(orsa::toUtf8(boundLanguage()), "ru");
}

TEST_F(TitleLanguageTest, BindingWithoutAContextOrALanguageClassChangesNothing) {
    point.model->setTitleText(texts({{u"#", u"Approve"}}));
    item().bindTextsToMainLanguage();
    EXPECT_EQ(dump(modelTitle()), "#=Approve;");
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

}  // namespace
}  // namespace drafel::testing
