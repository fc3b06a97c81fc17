// A stand-in for the control's ISchemaOwner: answers from public fields and records
// the calls items make. Not counted: tests own it on the stack.
#pragma once

#include <string>
#include <vector>

#include "interfaces/ISchemaOwner.h"
#include "view/ViewScale.h"

namespace drafel::testing {

// A setter with a public field behind it, such as setZoom, stores the value and leaves no record,
// so a test checks the field; calls such as setSchema or print leave only their name in the list.
class FakeSchemaOwner : public ISchemaOwner {
  public:
    // Answers.
    bool readOnly = false;
    bool flowchartMode = false;
    tavo::Size schemaExtent{};
    tavo::Size itemsExtent{};
    // Shared by setZoom, getZoom and getViewScale, and taken as given, with no limits applied.
    std::int32_t zoomPercent = 100;
    tavo::Point scrollOrigin{};
    // Calls, in order, by name ("pushUndoSnapshot:IDS_X", "onSelectionChanged:0").
    std::vector<std::string> calls;

    // Answers for ISchemaOwner and IUnknown with the same pointer; any other id gets null and
    // E_NOINTERFACE. No reference is added, in keeping with the fixed counts below.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = (iid == ISchemaOwner::iid || iid == IUnknown::iid) ? static_cast<ISchemaOwner*>(this) : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    // The counts are constants and Release never reports 0, so releases don't end the object; its
    // scope does.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    // The comma runs the record first and then yields true.
    bool checkSchema() override { return record("checkSchema"), true; }
    void setDocumentLink(ISchemaDocumentLink*) override { record("setDocumentLink"); }
    void setSchema(IGraphicalSchema*) override { record("setSchema"); }
    void setHostContext(IUnknown*, ISchemaHostContext*) override { record("setHostContext"); }
    void setMetadataObject(IUnknown*) override { record("setMetadataObject"); }
    void goToItemByReference(const orsa::BasicString&) override { record("goToItemByReference"); }
    void pushUndoSnapshot(const orsa::BasicString& step) override { record("pushUndoSnapshot:" + orsa::toUtf8(step)); }
    void onSelectionChanged(bool force) override { record(force ? "onSelectionChanged:1" : "onSelectionChanged:0"); }
    void redraw() override { record("redraw"); }
    void getSchemaExtent(tavo::Size& extent) override { extent = schemaExtent; }
    void getItemsExtent(tavo::Size& extent) override { extent = itemsExtent; }
    void drawAtFullScale(pixan::_VDC, const tavo::Rect&, const tavo::Rect&) override { record("drawAtFullScale"); }
    void setReadOnly(bool value) override { readOnly = value; }
    bool isReadOnly() override { return readOnly; }
    void setDocumentMode(bool) override { record("setDocumentMode"); }
    void refreshRoutePoints() override { record("refreshRoutePoints"); }
    void showSelectionProperties() override { record("showSelectionProperties"); }
    void getSelectedItemScreenRect(tavo::Rect& rect) override { rect = {}; }
    void setFlowchartMode(bool value) override { flowchartMode = value; }
    bool isFlowchartMode() override { return flowchartMode; }
    void setModelContext(IUnknown*) override { record("setModelContext"); }
    // Each of the five addresses may be null and is then skipped; the others receive null.
    void getModuleContext(IUnknown** a, IUnknown** b, IUnknown** c, IUnknown** d, IUnknown** e) override {
        for (IUnknown** out : {a, b, c, d, e})
            if (out) *out = nullptr;
    }
    // Returns the very address it was given, null included, after clearing what it points to.
    IUnknown** findItemObject(IUnknown** item, std::int32_t) override {
        if (item) *item = nullptr;
        return item;
    }
    bool isNameUsed(const orsa::BasicString&, std::int32_t, std::int32_t) override { return false; }
    // Zoom and scroll are read from the fields at each call, so a test can change them between two
    // calls on the same item.
    void getViewScale(ViewScale& scale) override {
        scale.zoomPercent = zoomPercent;
        scale.scrollOrigin = scrollOrigin;
    }
    // The value isn't kept: getSchemaValue goes on giving null.
    void setSchemaValue(const tavo::Value&) override { record("setSchemaValue"); }
    void getSchemaValue(IGraphicalSchemaValue** value) override {
        if (value) *value = nullptr;
    }
    // Writes the same field as setReadOnly, so either getter shows what either setter stored.
    void setReadOnlyFlag(bool value) override { readOnly = value; }
    bool getReadOnlyFlag() override { return readOnly; }
    std::int32_t getUseOutput() override { return 0; }
    void setUseOutput(std::int32_t) override {}
    void setCurrentItemValue(const tavo::GenericValue&) override { record("setCurrentItemValue"); }
    // The caller's value stays as it was.
    void getCurrentItemValue(tavo::GenericValue&) override {}
    void print(bool) override { record("print"); }
    void setSchemaPropertiesOnEmptySelection(bool) override {}
    void setSchemaPropertiesOnFocusOnly(bool) override {}
    void setZoom(std::int32_t percent) override { zoomPercent = percent; }
    std::int32_t getZoom() override { return zoomPercent; }
    // Empties the caller's string and returns that same string; a name given to setSchemaFileName
    // is not remembered.
    orsa::BasicString& getSchemaFileName(orsa::BasicString& name) override { return name = orsa::BasicString(); }
    void setSchemaFileName(const orsa::BasicString&) override {}
    void setDefaultFileName(const orsa::BasicString&) override {}

  private:
    void record(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace drafel::testing
