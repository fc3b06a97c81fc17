// The route-map errors the model reports.
#include <gtest/gtest.h>

#include "model_test_support.h"

namespace model_test {
namespace {

using namespace schemamodel;

class RouteMapTest : public SchemaModelTest {
  protected:
    void SetUp() override { schema = newSchema(); }
    std::int32_t point(std::int32_t kind) {
        InterfacePtr<IItemModel> model;
        schema->createElement(model.put(), kind, 0, 0);
        return model->getId();
    }
    std::int32_t connect(std::int32_t from, std::int32_t to, bool decorative = false) {
        InterfacePtr<IItemModel> model;
        schema->createElement(model.put(), kLine, 0, decorative ? 1 : 0);
        auto line = tavo::queryInterface<ILineModel>(model.get());
        line->setBeginLink({from, 0});
        line->setEndItemId(to);
        return model->getId();
    }
    // The item ids of the errors, in the order reported.
    std::vector<std::uint32_t> errorIds() {
        std::vector<RouteMapError> errors;
        const bool clean = schema->collectRouteMapErrors(errors);
        EXPECT_EQ(clean, errors.empty());
        std::vector<std::uint32_t> ids;
        for (auto& e : errors) {
            EXPECT_FALSE(e.text.empty());
            ids.push_back(e.itemId);
        }
        return ids;
    }

    InterfacePtr<IGraphicalSchema> schema;
};

TEST_F(RouteMapTest, AWholeRouteHasNoErrors) {
    const std::int32_t entry = point(kEntryPoint), action = point(kActionPoint), end = point(kEndPoint);
    connect(entry, action);
    connect(action, end);
    EXPECT_TRUE(errorIds().empty());
}

TEST_F(RouteMapTest, EachRuleReportsItsElement) {
    const std::int32_t entry = point(kEntryPoint), action = point(kActionPoint), end = point(kEndPoint);
    const std::int32_t stray = point(kProcessingPoint);
    connect(entry, action);
    connect(action, end);
    connect(end, action);                                // leaves an end point
    const std::int32_t dangling = connect(stray, -1);    // a free end
    const std::int32_t lost = connect(entry, 999);       // an end at no element
    connect(-1, -1, true);                               // decorative lines take no part
    point(kDecoration);
    // The lines first, in schema order, then the points; the stray point has an exit
    // now (the dangling line), the end point one too many.
    EXPECT_EQ(errorIds(), (std::vector<std::uint32_t>{std::uint32_t(dangling), std::uint32_t(lost), std::uint32_t(end)}));
}

TEST_F(RouteMapTest, AMapWithoutEntryPointAndAPointWithoutExit) {
    const std::int32_t action = point(kActionPoint);
    EXPECT_EQ(errorIds(), (std::vector<std::uint32_t>{0xFFFFFFFFu, std::uint32_t(action)}));
}

}  // namespace
}  // namespace model_test
