// Who may edit which common property: the Name and Caption always; the rest only in
// a flowchart, in the document window, or without a control; Left to Height are not
// shown for lines. Out-of-range indices, negative ones included, are not shown.
#include "PropertyFixture.h"

namespace drafel::testing {
namespace {

enum class Showing { noControl, routeMap, routeMapDocument, flowchart };

struct AccessCase {
    Showing showing;
    bool line;
    // The access of properties 0 to 15, one digit each.
    const char* expected;
};

class PropertyAccess : public PropertyFixture {
  protected:
    void show(Showing showing) {
        host.owner.flowchartMode = showing == Showing::flowchart;
        host.documentMode = showing == Showing::routeMapDocument;
        host.flowchartOrDocumentMode = host.owner.flowchartMode || host.documentMode;
    }
};

TEST_F(PropertyAccess, MatrixForRouteMapsFlowchartsAndLines) {
    const AccessCase cases[] = {
        {Showing::routeMap, false, "3223222222222222"},
        {Showing::routeMapDocument, false, "3333333333333333"},
        {Showing::flowchart, false, "3333333333333333"},
        {Showing::noControl, false, "3333333333333333"},
        {Showing::routeMap, true, "3223222000022222"},
        {Showing::routeMapDocument, true, "3333333000033333"},
        {Showing::flowchart, true, "3333333000033333"},
        {Showing::noControl, true, "3333333000033333"},
    };
    for (const AccessCase& c : cases) {
        Element element = addItem(c.showing != Showing::noControl);
        element.item->frameless = c.line;
        show(c.showing);
        std::string access;
        for (std::int32_t index = 0; index < 16; ++index)
            access += static_cast<char>('0' + element.item->getPropertyAccess(index));
        EXPECT_EQ(access, c.expected) << "case " << (&c - cases);
    }
}

TEST_F(PropertyAccess, IndicesOutsideTheCommonRangeAreNotShown) {
    Element element = addItem();
    host.owner.flowchartMode = true;
    for (std::int32_t index : {-1, -16, 16, 17, 1000})
        EXPECT_EQ(element.item->getPropertyAccess(index), kPropertyHidden) << index;
}

}  // namespace
}  // namespace drafel::testing
