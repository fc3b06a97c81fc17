// The method-call object of the platform and the script value of a schema element it
// makes: a form-item value over the element's model.
#include "com/object.h"
#include "platform/catalog.h"
#include "schemamodel/item_interfaces.h"
#include "services/platform_objects.h"
#include "tavo/generic_value.h"
#include "tavo/value_objects.h"

namespace platform {
namespace {

// Carries one element model as a script value. The model has to be set through hold, since the
// object is created without one.
class FormItemValue : public com::ComObjectRoot, public IFormItemValue {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FormItemValue, IFormItemValue>(), com::endOfMap()};
        return map;
    }
    void hold(IItemModel* model) { model_.assign(model); }
    // The caller receives a reference of its own, or null while no model is held. A null out
    // pointer is ignored.
    void getItemModel(IItemModel** model) override {
        if (!model) return;
        *model = model_.get();
        if (*model) (*model)->AddRef();
    }

  private:
    tavo::InterfacePtr<IItemModel> model_;
};

class MethodCallInfo : public com::ComObjectRoot, public IMethodCallInfo {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<MethodCallInfo, IMethodCallInfo>(), com::endOfMap()};
        return map;
    }
    // Without a model the value stays empty.
    void makeElementValue(tavo::GenericValue& value, IItemModel* model, const orsa::BasicString&,
                          IGraphicalSchema*) override {
        // Cleared before the model is checked, so that a reused value does not keep its earlier
        // content.
        value.clear();
        if (!model) return;
        FormItemValue* made = com::makeObject<FormItemValue>();
        // The model goes in before the object is shared, so nobody can see the value without it.
        made->hold(model);
        value.assign(static_cast<IFormItemValue*>(made));
        // Drops the reference from makeObject; from here on the value's own reference keeps the
        // object alive. Without this the object would never be freed.
        made->Release();
    }
};

PlatformClassRegistration methodCallInfoClass{com::guid("AD84EA87-4405-499E-BC79-C8FFACAD9AF9"),
                                              &com::createInstance<MethodCallInfo>, {}, "MethodCallInfo"};

}  // namespace
}  // namespace platform
