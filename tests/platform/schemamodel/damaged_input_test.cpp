// Damaged or truncated stored schemas fail with a tavo::Exception and change nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "model_test_support.h"

namespace model_test {
namespace {

using namespace schemamodel;

class DamagedInputTest : public SchemaModelTest {
  protected:
    // A schema with other content than the stored one, and what it looks like.
    void SetUp() override {
        target = newSchema();
        auto made = addEveryKind(*target);
        made[4]->setId(44);
        tavo::queryInterface<IRoutePointModel>(made[4].get())->setOutline({{1, 1}, {9, 9}});
        before = save(*target);
        for (std::int32_t i = 0; i < target->getElementCount(); ++i) {
            auto model = element(*target, i);
            elementsBefore.push_back(model);
            viewsBefore.push_back(viewOf(*model));
        }
    }

    // Loading `text` throws a tavo::Exception with a message, and the schema still
    // holds the same element objects, views and data.
    void expectRefusedWithoutChange(const std::string& text, const std::string& what) {
        try {
            load(*target, text);
            ADD_FAILURE() << what << ": the load succeeded";
        } catch (const tavo::Exception& e) {
            EXPECT_FALSE(e.text().empty()) << what;
        }
        ASSERT_EQ(target->getElementCount(), static_cast<std::int32_t>(elementsBefore.size())) << what;
        for (std::int32_t i = 0; i < target->getElementCount(); ++i) {
            auto model = element(*target, i);
            EXPECT_EQ(model.get(), elementsBefore[i].get()) << what;
            EXPECT_EQ(viewOf(*model).get(), viewsBefore[i].get()) << what;
        }
        EXPECT_EQ(save(*target), before) << what;
    }

    // A valid stored schema of two elements, small enough to cut at every byte.
    std::string smallStoredSchema() {
        auto source = newSchema();
        InterfacePtr<IItemModel> point, line;
        source->createElement(point.put(), kActionPoint, 0, 0);
        source->createElement(line.put(), kLine, 0, 0);
        point->setTitleText([] { tavo::LocalWString t; t.setString(u"en", u"Sign"); return t; }());
        tavo::queryInterface<ILineModel>(line.get())->setPoints({{0, 0}, {5, 5}});
        return save(*source);
    }

    InterfacePtr<IGraphicalSchema> target;
    std::string before;
    std::vector<InterfacePtr<IItemModel>> elementsBefore;
    std::vector<InterfacePtr<IUnknown>> viewsBefore;
};

TEST_F(DamagedInputTest, EveryTruncationIsRefusedAndChangesNothing) {
    const std::string stored = smallStoredSchema();
    ASSERT_GT(stored.size(), 100u);
    for (std::size_t length = 1; length < stored.size(); ++length)
        expectRefusedWithoutChange(stored.substr(0, length), "cut at " + std::to_string(length));
}

// A field of the stored form replaced by something else.
struct Damage {
    const char* what;
    const char* from;
    const char* to;
};

class DamagedFieldTest : public DamagedInputTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFieldTest, IsRefusedAndChangesNothing) {
    const Damage damage = GetParam();
    std::string stored = smallStoredSchema();
    const std::size_t at = stored.find(damage.from);
    ASSERT_NE(at, std::string::npos) << damage.what << ": the stored form lacks " << damage.from;
    stored.replace(at, std::string(damage.from).size(), damage.to);
    expectRefusedWithoutChange(stored, damage.what);
}

// The stored form of the small schema begins "{1,{0,{0},...},{T,{...}},{{5,1,{..." :
// version, settings, view, then the action point (kind 5, id 1) and the line (kind
// 1, id 2).
INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedFieldTest,
    ::testing::Values(Damage{"an unknown element kind", "{{5,1,", "{{42,1,"},
                      Damage{"a line stored as a route point", "{{5,1,", "{{1,1,"},
                      Damage{"an id held twice", "{1,2,", "{1,1,"},
                      Damage{"an id below 1", "{{5,1,", "{{5,0,"},
                      Damage{"a name held twice", "\"Line2\"", "\"ActionPoint1\""},
                      Damage{"a letter in a number", "{{5,1,", "{{5,x,"},
                      Damage{"a string where a number belongs", "{{5,1,", "{{5,\"1\","},
                      Damage{"a number out of its width", "{{5,1,", "{{5,4294967296,"},
                      Damage{"an unclosed string", "\"Sign\"", "\"Sign"},
                      Damage{"a list closed too early", "{{5,1,", "{{5}},1,"},
                      Damage{"a stray separator", "{{5,1,", "{{5,,1,"}),
    [](const ::testing::TestParamInfo<Damage>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(DamagedInputTest, FieldsThatANewerWriterAppendedAreSkipped) {
    std::string stored = smallStoredSchema();
    const std::size_t lineStart = stored.find(",{1,2,");
    ASSERT_NE(lineStart, std::string::npos);
    stored.insert(lineStart - 1, ",99,\"newer\"");      // at the end of the action point's list
    stored.insert(stored.size() - 1, ",{7},\"later\"");  // at the end of the schema's list
    auto fresh = newSchema();
    load(*fresh, stored);
    ASSERT_EQ(fresh->getElementCount(), 2);
    tavo::LocalWString title;
    element(*fresh, 0)->getTitleText(title);
    EXPECT_EQ(title.getString(u"en"), orsa::BasicString(u"Sign"));
    EXPECT_EQ(element(*fresh, 1)->getId(), 2);
}

}  // namespace
}  // namespace model_test
