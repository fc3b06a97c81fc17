// Whether an item id is selected, asked of the control without a walk over the
// selection: after every change of the selection (adding, removing, clearing,
// assigning, the same item twice) and of a selected item's id it answers as a walk
// over the selected items' ids does.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "SelectionFixture.h"

namespace drafel::testing {
namespace {

class SelectedIdsTest : public SelectionFixture {
  protected:
    std::uint32_t seed = 5;
    std::size_t below(std::size_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    }
    // The answer of a walk over the selection.
    bool walked(std::int32_t id) {
        return std::any_of(control->selection.begin(), control->selection.end(),
                           [id](const auto& held) { return held->getId() == id; });
    }
};

TEST_F(SelectedIdsTest, EachIdIsSelectedExactlyWhenASelectedItemHasIt) {
    std::vector<ISchemaItem*> all;
    for (int n = 0; n < 12; ++n) all.push_back(add("item" + std::to_string(n)));
    std::int32_t nextId = 500;
    std::size_t selectedSeen = 0;
    for (int step = 0; step < 400; ++step) {
        ISchemaItem* item = all[below(all.size())];
        switch (below(7)) {
            case 0: control->addToSelection(item); break;
            case 1: control->removeFromSelection(item); break;
            case 2: control->selection.emplace_back(item); break;  // also a second time
            case 3: item->setId(below(2) ? nextId++ : all[below(all.size())]->getId()); break;
            case 4:
                if (below(4) == 0) control->selection.clear();
                break;
            case 5: {
                std::vector<tavo::InterfacePtr<ISchemaItem>> chosen{tavo::InterfacePtr<ISchemaItem>(item),
                                                                    tavo::InterfacePtr<ISchemaItem>(all[below(all.size())])};
                control->selection.assign(chosen.begin(), chosen.end());
                break;
            }
            default:
                if (!control->selection.empty())
                    control->selection.erase(control->selection.begin() +
                                             static_cast<std::ptrdiff_t>(below(control->selection.size())));
        }
        for (std::int32_t id = 0; id < nextId; ++id) {
            if (id > 40 && id < 500) id = 500;
            ASSERT_EQ(control->isItemSelected(static_cast<std::uint32_t>(id)), walked(id))
                << "step " << step << ", id " << id;
            selectedSeen += walked(id);
        }
    }
    EXPECT_GT(selectedSeen, 400u) << "items must be selected to compare";
}

}  // namespace
}  // namespace drafel::testing
