// The platform's view-properties object: it keeps a schema's view settings and
// serves as the schema's extension, counting the extension notices it receives.
#pragma once

#include "com/object.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/interface_ptr.h"
#include "view_settings.h"

namespace schemamodel {

// Keeps view settings and notice counts in one object that is reached through three interfaces.
// The settings methods read and write settings_, while the extension notices just advance counters
// in notices_ that getNoticeCounts hands out. The two states are independent: a save notice
// neither stores nor changes the settings.
class ViewProperties : public com::ComObjectRoot, public IViewProperties, public ISchemaExtension,
                       public IExtensionNotices {
  public:
    // An interface added to the base list also needs an entry in this table before clients can
    // query for it.
    static const com::InterfaceEntry* interfaceMap();

    void getGridStep(tavo::Size& step) override { step = settings_.gridStep; }
    void setGridStep(const tavo::Size& step) override { settings_.gridStep = step; }
    bool isGridEnabled() override { return settings_.gridEnabled; }
    void setGridEnabled(bool enabled) override { settings_.gridEnabled = enabled; }
    std::int32_t getDrawGridMode() override { return settings_.drawGridMode; }
    // Stored as given, without a range check; the same holds for the grid step and the z-order
    // mode.
    void setDrawGridMode(std::int32_t mode) override { settings_.drawGridMode = mode; }
    void getColor(std::int32_t index, tavo::Color& colour) override;
    void setColor(std::int32_t index, const tavo::Color& colour) override;
    tavo::Value getPrintSetting(std::int32_t index) override;
    void setPrintSetting(std::int32_t index, const tavo::Value& value) override;
    std::int32_t getZOrderMode() override { return settings_.zOrderMode; }
    void setZOrderMode(std::int32_t mode) override { settings_.zOrderMode = mode; }

    // The schema pointer is neither kept nor referenced, so the object does not prolong the
    // schema's life.
    void setSchema(IUnknown*) override { ++notices_.setSchema; }
    void beginSave() override { ++notices_.beginSave; }
    void endSave() override { ++notices_.endSave; }

    // Hands out a snapshot; later notices do not alter the caller's copy.
    void getNoticeCounts(ExtensionNoticeCounts& counts) override { counts = notices_; }

  private:
    ViewSettings settings_ = ViewSettings::defaults();
    ExtensionNoticeCounts notices_;
};

// A new view-properties object with its default settings (one reference).
tavo::InterfacePtr<IUnknown> makeViewProperties();

}  // namespace schemamodel
