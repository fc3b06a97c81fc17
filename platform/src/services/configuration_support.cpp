// The recording configuration support object and the metadata owner objects.
#include "services/configuration_support.h"

#include <algorithm>
#include <utility>

#include "com/class_factory.h"
#include "com/object.h"
#include "platform/catalog.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/schema_interfaces.h"

namespace platform {
namespace {

// Gives -1 for a null model, so that a logged list keeps one entry for each model passed in.
std::int32_t idOf(IItemModel* model) { return model ? model->getId() : -1; }
// A line's id is read through its IItemModel interface; a line that does not offer it gives -1.
std::int32_t idOf(ILineModel* model) {
    auto item = tavo::queryInterface<IItemModel>(model);
    return item ? item->getId() : -1;
}

// Passes an object out by the COM rule: the caller receives a reference of its own and must
// release it. A null object is stored as null, and a null out pointer is ignored.
void handOut(IUnknown** out, IUnknown* object) {
    if (!out) return;
    *out = object;
    if (object) object->AddRef();
}

// Answers configuration calls with values prepared in the process-wide
// ConfigurationSupportRecorder and logs each call there before answering. The object has no state
// of its own, so all instances share one log and one set of answers.
class RecordingConfigurationSupport : public com::ComObjectRoot, public IConfigurationSupport {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {
            com::entry<RecordingConfigurationSupport, IConfigurationSupport>(), com::endOfMap()};
        return map;
    }

    // Leaves type untouched, so the caller keeps whatever it put there before the call.
    void getBusinessProcessType(GUID& type) override { record("getBusinessProcessType"); (void)type; }
    void setupBusinessProcessEditor(IUnknown* owner, IUnknown* editor, IUnknown* schemaContext) override {
        record("setupBusinessProcessEditor").objects = {held(owner), held(editor), held(schemaContext)};
    }
    void getOwnerMetadata(IUnknown** metadata, IUnknown* owner) override {
        record("getOwnerMetadata").objects = {held(owner)};
        handOut(metadata, recorder().ownerMetadata.get());
    }
    // Gives the same ownerMetadata object as getOwnerMetadata; only the logged name tells the two
    // calls apart.
    void getMetadataObject(IUnknown** object, IUnknown* owner) override {
        record("getMetadataObject").objects = {held(owner)};
        handOut(object, recorder().ownerMetadata.get());
    }
    void getMetadataLink(IUnknown** link, IUnknown* metadata) override {
        record("getMetadataLink").objects = {held(metadata)};
        handOut(link, recorder().metadataLink.get());
    }
    // Objects are matched by pointer, so the argument must be the same pointer that was put into
    // flaggedObjects. Null never counts as flagged.
    bool hasObjectFlag(IUnknown* object) override {
        record("hasObjectFlag").objects = {held(object)};
        const auto& flagged = recorder().flaggedObjects;
        return object && std::find(flagged.begin(), flagged.end(), object) != flagged.end();
    }
    // Shares its answer with getMetadataLink: both hand out metadataLink.
    void getOwnerContextObject(IUnknown** context, IUnknown* owner, IUnknown* formContext) override {
        record("getOwnerContextObject").objects = {held(owner), held(formContext)};
        handOut(context, recorder().metadataLink.get());
    }
    void resolveModuleContext(IUnknown** first, IUnknown** second, IUnknown** third, IUnknown** fourth,
                              IUnknown* owner, IUnknown* schemaContext) override {
        record("resolveModuleContext").objects = {held(owner), held(schemaContext)};
        // Gathering the out pointers lets one loop pair them with moduleContext[0] to
        // moduleContext[3]. A null out pointer is skipped by handOut.
        IUnknown** outs[] = {first, second, third, fourth};
        for (std::size_t i = 0; i < 4; ++i) handOut(outs[i], recorder().moduleContext[i].get());
    }
    void addItemMessage(std::int32_t itemId, const orsa::BasicString& text, IUnknown* owner) override {
        ConfigurationCall& call = record("addItemMessage");
        call.numbers = {itemId};
        call.texts = {std::u16string(text.view())};
        call.objects = {held(owner)};
        // The hook runs last, when the call is already logged in full.
        if (recorder().onItemMessage) recorder().onItemMessage(itemId, call.texts.front());
    }
    // With no answer function set, every procedure can be opened. The emptiness test must come
    // first, since calling an empty function object would throw.
    bool canOpenProcedure(IUnknown* owner, IUnknown* moduleContext, const orsa::BasicString& name) override {
        ConfigurationCall& call = record("canOpenProcedure");
        call.objects = {held(owner), held(moduleContext)};
        call.texts = {std::u16string(name.view())};
        const auto& answer = recorder().canOpenProcedure;
        return !answer || answer(call.texts.front());
    }
    void openProcedure(IUnknown* owner, IUnknown* editorContext, IUnknown* moduleContext,
                       const orsa::BasicString& name) override {
        ConfigurationCall& call = record("openProcedure");
        call.objects = {held(owner), held(editorContext), held(moduleContext)};
        call.texts = {std::u16string(name.view())};
    }
    // Logs ids instead of the models, so the log does not keep the models alive. The ids stay in
    // the order given, and a null element shows up as -1.
    void takeElements(IUnknown* owner, const std::vector<IItemModel*>& elements,
                      const std::vector<ILineModel*>& lines, std::int32_t designAlias) override {
        ConfigurationCall& call = record("takeElements");
        call.objects = {held(owner)};
        call.numbers = {designAlias};
        for (IItemModel* model : elements) call.elementIds.push_back(idOf(model));
        for (ILineModel* model : lines) call.lineIds.push_back(idOf(model));
    }
    // Only ever raises found and never clears it, so the caller has to set it to false beforehand.
    void checkAddressingValue(const tavo::Value&, bool& found, IUnknown* metadata, const GUID&) override {
        record("checkAddressingValue").objects = {held(metadata)};
        if (recorder().addressingValuesFit) found = true;
    }
    bool compareAddressingValues(const tavo::Value&, const tavo::Value&, IUnknown* metadata, IUnknown*) override {
        record("compareAddressingValues").objects = {held(metadata)};
        return recorder().addressingValuesEqual;
    }
    // Appends to the caller's list and leaves lines that are already in it.
    void listAddressingDifferences(const tavo::Value&, const tavo::Value&, IUnknown* metadata, IUnknown*, IUnknown*,
                                   std::vector<ConfigurationDifferenceLine>& lines) override {
        record("listAddressingDifferences").objects = {held(metadata)};
        const auto& found = recorder().addressingDifferences;
        lines.insert(lines.end(), found.begin(), found.end());
    }
    void getPresentation(IUnknown* metadata, orsa::BasicString& text) override {
        record("getPresentation").objects = {held(metadata)};
        text = orsa::BasicString(recorder().presentation.c_str());
    }
    void showBusinessProcessMap(const GUID& process, IUnknown* metadata) override {
        ConfigurationCall& call = record("showBusinessProcessMap");
        call.objects = {held(metadata)};
        // The text of a GUID is plain ASCII, so widening it character by character gives valid
        // UTF-16.
        const std::string id = com::toString(process);
        call.texts = {std::u16string(id.begin(), id.end())};
    }
    // Really compares the two ids, unlike compareAddressingValues, whose result is the prepared
    // addressingValuesEqual.
    bool compareBusinessProcesses(IValueComparer*, const GUID& own, const GUID& other) override {
        record("compareBusinessProcesses");
        return own == other;
    }
    // Only logs the call; the caller's list stays as it was.
    void listBusinessProcessDifferences(IUnknown*, const GUID&, const GUID&, IUnknown*,
                                        std::vector<ConfigurationDifferenceLine>&) override {
        record("listBusinessProcessDifferences");
    }

  private:
    static ConfigurationSupportRecorder& recorder() { return ConfigurationSupportRecorder::instance(); }
    // The pointer in the log holds a reference, so a logged object lives at least until the log is
    // cleared.
    static tavo::InterfacePtr<IUnknown> held(IUnknown* object) { return tavo::InterfacePtr<IUnknown>(object); }
    // Returns the entry just added so that the caller can fill in its details. Do that before the
    // next record call, which may move the entries.
    static ConfigurationCall& record(std::string operation) {
        recorder().calls.push_back(ConfigurationCall{std::move(operation), {}, {}, {}, {}, {}});
        return recorder().calls.back();
    }
};

// The available flag is checked at each creation, so the class can be made to look unregistered
// while the process runs. The out pointer is nulled on that path, as COM callers expect after a
// failure.
HRESULT createConfigurationSupport(IUnknown* outer, const GUID& iid, void** out) noexcept {
    if (!ConfigurationSupportRecorder::instance().available) {
        if (out) *out = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return com::createInstance<RecordingConfigurationSupport>(outer, iid, out);
}

// The one class the process lists for the interface.
PlatformClassRegistration configurationSupportClass{
    kConfigurationSupportClass, &createConfigurationSupport, {IConfigurationSupport::iid}, "ConfigurationSupport"};

// The metadata-object interface has no operations of its own here.
struct IMetadataObjectShape : IUnknown {};

// An owner known just by its id. The shape interface has no id of its own, so the map publishes it
// under kMetadataObjectIid, while the GUID is read through IMetadataIdentity.
class MetadataOwner : public com::ComObjectRoot, public IMetadataObjectShape, public IMetadataIdentity {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {
            com::entryAs<MetadataOwner, IMetadataObjectShape, schemamodel::kMetadataObjectIid>(),
            com::entry<MetadataOwner, IMetadataIdentity>(), com::endOfMap()};
        return map;
    }
    void setId(const GUID& id) { id_ = id; }
    void getId(GUID& id) override { id = id_; }

  private:
    GUID id_{};
};

}  // namespace

// Created on first use, so it exists however early a caller asks for it during static
// initialization.
ConfigurationSupportRecorder& ConfigurationSupportRecorder::instance() {
    static ConfigurationSupportRecorder recorder;
    return recorder;
}

// Assigning a fresh recorder puts prepared answers, hooks and log back to their defaults in one
// step, and lets go of the objects the logged calls held.
void ConfigurationSupportRecorder::reset() { *this = ConfigurationSupportRecorder{}; }

// The pointers lead into calls itself, so use them before another call is recorded or the recorder
// is reset.
std::vector<const ConfigurationCall*> ConfigurationSupportRecorder::callsOf(const std::string& operation) const {
    std::vector<const ConfigurationCall*> found;
    for (const ConfigurationCall& call : calls)
        if (call.operation == operation) found.push_back(&call);
    return found;
}

// Registers a second class id under the same interface category, so that a search by interface can
// meet more than one class. Both ids share createConfigurationSupport and therefore the available
// flag. Returns 0 if no factory could be had, otherwise the registration cookie.
std::uint32_t registerSecondConfigurationSupport(TIKO_Process& process) {
    constexpr GUID kSecondClass = com::guid("5C0E7A43-2B19-4D8E-9F61-3A7B2C4D5E6F");
    IClassFactory* factory = nullptr;
    if (FAILED(com::getClassObject(&createConfigurationSupport, IClassFactory::iid, reinterpret_cast<void**>(&factory))))
        return 0;
    ClassRegistration record;
    record.clsid = kSecondClass;
    record.categories = {IConfigurationSupport::iid};
    const std::uint32_t cookie = process.registerClass(record, factory);
    // Gives back the reference that getClassObject handed to this function.
    factory->Release();
    return cookie;
}

IUnknown* createMetadataOwner(const GUID& id) {
    MetadataOwner* owner = com::makeObject<MetadataOwner>();
    owner->setId(id);
    IUnknown* identity = nullptr;
    // Asking for IUnknown yields the object's identity pointer with a second reference; the
    // Release below drops the one from makeObject, leaving the caller exactly one. The cast picks
    // one interface base, since the class has more than one.
    static_cast<IMetadataIdentity*>(owner)->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&identity));
    static_cast<IMetadataIdentity*>(owner)->Release();
    return identity;
}

}  // namespace platform
