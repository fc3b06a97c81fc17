// The field's script context's view of the flowchart control: each operation
// forwards to the control.
#pragma once

#include "control/flowchart/script/FieldScriptHost.h"

namespace drafel {

class FlowchartControl;

// Keeps nothing but a reference to the control, so the control must outlive it. The base class has
// a protected, non-virtual destructor, so this object is destroyed as its own type and not through
// a FieldScriptHost pointer.
class ControlFieldScriptHost final : public FieldScriptHost {
  public:
    explicit ControlFieldScriptHost(FlowchartControl& control) noexcept : control_(control) {}
    ControlFieldScriptHost(const ControlFieldScriptHost&) = delete;
    ControlFieldScriptHost& operator=(const ControlFieldScriptHost&) = delete;

    IUnknown* identity() override;
    void getBorder(tavo::TqBorder& border) override;
    void setBorder(const tavo::TqBorder& border) override;
    void getBorderColor(tavo::Color& colour) override;
    void setBorderColor(const tavo::Color& colour) override;
    bool isTransparent() override;
    void setTransparent(bool transparent) override;
    bool isEnabled() override;
    void setEnabled(bool enabled) override;
    bool isReadOnly() override;
    void setReadOnly(bool readOnly) override;
    void getCurrentItemValue(tavo::GenericValue& value) override;
    void setCurrentItemValue(const tavo::GenericValue& value) override;
    void clearCurrentItem() override;
    std::int32_t getOutputSetting() override;
    void setOutputSetting(std::int32_t code) override;
    IGraphicalSchema* currentSchema() override;
    void print(bool withoutDialog) override;
    void setSchemaFromValue(IGraphicalSchemaValue* value) override;
    void getSchemaValue(IGraphicalSchemaValue** value) override;
    // The pointer comes back uncounted: a caller that needs it beyond the current call, or across
    // replaceHeldValue, must take its own reference.
    IGraphicalSchemaValue* heldValue() override;
    void replaceHeldValue(IGraphicalSchemaValue* value) override;
    void showSchema(IGraphicalSchema* schema) override;
    void forgetOwnerObject() override;
    void resetScrollOrigin() override;
    std::vector<tavo::Rect> routePointRects() override;
    // `before` must come from routePointRects() called ahead of the change; taken afterwards, old
    // and new rectangles would match and no line would be brought up to date.
    void refreshAfterHeldChange(const std::vector<tavo::Rect>& before) override;

  private:
    // Bound once in the constructor; not a counted reference.
    FlowchartControl& control_;
};

}  // namespace drafel
