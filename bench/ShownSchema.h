// A control showing `count` elements: decorations with lines between them, a few of
// them selected, the view scrolled.
#pragma once

#include <cstdint>

#include "LoadedModule.h"
#include "control/flowchart/FlowchartControl.h"
#include "foundation/ComUtilities.h"
#include "module/ClassList.h"
#include "schemamodel/interfaces.h"
#include "tavo/interface_ptr.h"

namespace drafel::bench {

struct ShownSchema {
    explicit ShownSchema(int count) {
        loadedProcess().createObject(drafel::clsid::kFlowchartControl, IUnknown::iid, unknown.putVoid());
        // The temporary interface pointer ends with this statement, so `unknown` keeps the control
        // alive and `control` owns nothing.
        control = static_cast<FlowchartControl*>(tavo::queryInterface<IPropertyProvider>(unknown.get()).get());

        drafel::createGraphicalSchema(schema);
        for (int i = 0; i < count; ++i) {
            tavo::InterfacePtr<IItemModel> model;
            schema->createElement(model.put(), i % 2, 0, 0);
            // A grid of 100 columns: i = 101 gives column 1 of row 1, so x = 150 and y = 90.
            const int x = (i % 100) * 150, y = (i / 100) * 90;
            model->setRect({x, y, x + 120, y + 60});
            model->setZOrder(i);
            if (auto line = tavo::queryInterface<ILineModel>(model.get())) {
                // Ids run from 1 in creation order, so the line at i = 1 has id 2 and joins ids 1
                // and 3.
                line->setBeginLink({i, 3});
                line->setEndItemId(i + 2);
                line->setPoints({{x, y + 30}, {x + 150, y + 30}});
            }
        }
        control->owner().setSchema(schema.get());
        // Items are looked up only once the schema is set; these ids are the decorations at i = 0,
        // 2 and 4.
        for (std::int32_t id : {1, 3, 5}) control->addToSelection(control->findItemById(id).get());
        control->scrollPos = {40, 80};
    }

    tavo::InterfacePtr<IUnknown> unknown;
    FlowchartControl* control = nullptr;
    tavo::InterfacePtr<IGraphicalSchema> schema;
};

}  // namespace drafel::bench
