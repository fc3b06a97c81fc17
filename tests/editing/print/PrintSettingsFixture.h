// A painted control whose schema's print settings and the headless printer list a
// print test sets up: the print tests' common fixture.
#pragma once

#include "../../control/flowchart/PaintFixture.h"
#include "pelta/printing.h"
#include "schemamodel/schema_interfaces.h"

namespace drafel::testing {

class PrintSettingsFixture : public PaintFixture {
  protected:
    static pelta::PrinterEntry printer(const char16_t* name) {
        pelta::PrinterEntry entry;
        entry.name = name;
        return entry;
    }
    void setPrintSetting(std::int32_t index, const tavo::Value& value) {
        auto properties = viewProperties();
        ASSERT_TRUE(properties);
        properties->setPrintSetting(index, value);
    }
    tavo::Value printSetting(std::int32_t index) {
        auto properties = viewProperties();
        return properties ? properties->getPrintSetting(index) : tavo::Value();
    }

  private:
    tavo::InterfacePtr<IViewProperties> viewProperties() {
        tavo::InterfacePtr<IUnknown> object;
        schema().getViewProperties(object.put());
        return tavo::queryInterface<IViewProperties>(object.get());
    }
};

}  // namespace drafel::testing
