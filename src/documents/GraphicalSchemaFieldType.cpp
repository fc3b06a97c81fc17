/*
 * Gives scripts and form tools the type of the form field: its names, its members and its values.
 * The platform obtains the type object from create(), which builds a derived class that ends by
 * destroy() and not by reference counts. The constructor fills a name cache from the type's own
 * member lists, and the name lookups answer from that cache. New values are flowchart controls
 * tied back to this type object. Parameter descriptions go from a method index through the Russian
 * name to a kind, which a process-wide table remembers.
 */
#include "documents/GraphicalSchemaFieldType.h"

#include <array>
#include <string_view>

#include "control/flowchart/FlowchartControl.h"
#include "interfaces/ClassIds.h"
#include "foundation/Module.h"
#include "tavo/text.h"
#include "tavo/value_objects.h"

namespace drafel {

namespace {

constexpr tavo::TermPair kTypeName{u"GraphicalSchemaField", u"ПолеГрафическойСхемы"};

// Which method a method index names, for its parameter description: -1 not yet known.
enum MethodKind : std::int32_t { kUnknownKind = -1, kSetSchemaKind = 0, kPrintKind = 1 };

// A process-wide table without a lock: the type is used on the user-interface thread
// only. Indexes from 256 on are looked up by name on every call.
constexpr std::size_t kCachedMethods = 256;
// The table is built on the first call. It has to be filled by hand because a zeroed slot would
// read as kSetSchemaKind, and each method not yet looked up would pass for SetSchema.
std::array<std::int32_t, kCachedMethods>& methodKinds() {
    static std::array<std::int32_t, kCachedMethods> kinds = [] {
        std::array<std::int32_t, kCachedMethods> all;
        all.fill(kUnknownKind);
        return all;
    }();
    return kinds;
}

// The name must not be null, since a string view cannot be built from a null pointer;
// describeMethodParams checks this first. The comparison uses language 1, so the caller has to
// pass the Russian name as well.
std::int32_t kindByName(const char16_t* russianName) {
    const std::u16string_view name(russianName);
    if (name == FieldScriptContext::ownMethodName(kFieldSetSchema, 1)) return kSetSchemaKind;
    if (name == FieldScriptContext::ownMethodName(kFieldPrint, 1)) return kPrintKind;
    return kUnknownKind;
}

// Any kind other than kSetSchemaKind gets Print's description, kUnknownKind included, so the
// caller has to turn unknown kinds away before calling.
tavo::MethodParameterDescription parameterOf(std::int32_t kind) {
    if (kind == kSetSchemaKind)
        return {u"GraphicalSchema", u"ГрафическаяСхема", true, false, false, {{tavo::kSchemaValueTypeId}}};
    return {u"PrintDialogueBox", u"ДиалогПечати", false, false, false, {{tavo::kPrintDialogTypeId}}};
}

// Language 0 fills the English name and language 1 the Russian one. An index for which the
// definition returns null gets empty texts, not an error.
void describeNames(IContextDefBase& definition, bool property, std::int32_t index, tavo::MemberDescription& record) {
    for (std::int32_t language = 0; language < 2; ++language) {
        const char16_t* name =
            property ? definition.getPropName(index, language) : definition.getMethodName(index, language);
        (language == 0 ? record.englishName : record.russianName) = name ? orsa::BasicString(name) : orsa::BasicString();
    }
    record.anyType = true;
}

}  // namespace

const com::InterfaceEntry* GraphicalSchemaFieldType::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<GraphicalSchemaFieldType, tavo::IType>(),
                                              com::entry<GraphicalSchemaFieldType, IFieldControlClass>(),
                                              com::entry<GraphicalSchemaFieldType, IContextDefBase>(),
                                              com::entry<GraphicalSchemaFieldType, IMemberInfo>(),
                                              com::endOfMap()};
    return map;
}

namespace {

// The type object as the platform holds it: uncounted, destroyed on request.
class DestroyableFieldType final : public GraphicalSchemaFieldType, public tavo::IDestroyable {
  public:
    DestroyableFieldType() { ++com::liveObjectCount; }
    ~DestroyableFieldType() override { --com::liveObjectCount; }

    // The map belongs to the base class, which does not derive from IDestroyable, so that
    // interface is answered here by hand. The casts matter: with several base classes, each
    // interface pointer has its own address inside the object.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = com::findInterface(static_cast<GraphicalSchemaFieldType*>(this), interfaceMap(), iid);
        if (!*out && iid == tavo::IDestroyable::iid) *out = static_cast<tavo::IDestroyable*>(this);
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    // Ends the object at once, whatever references are still out, so the caller must be done with
    // every interface of it. The object has to come from new, as it does in create().
    void destroy() override { delete this; }
};

}  // namespace

HRESULT GraphicalSchemaFieldType::create(IUnknown* outer, const GUID& iid, void** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    DestroyableFieldType* made = nullptr;
    try {
        made = new DestroyableFieldType();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    const HRESULT hr = made->QueryInterface(iid, out);
    // Release() frees nothing on this class, so an object that lacks the requested interface has
    // to be destroyed explicitly.
    if (FAILED(hr)) made->destroy();
    return hr;
}

// Virtual calls made on the object at this stage reach the overrides of this class, not those of a
// derived one. A class derived later that changes the member lists would therefore not see its
// changes in the cache.
GraphicalSchemaFieldType::GraphicalSchemaFieldType() {
    cache_.initPropsCache(*this);
    cache_.initMethodsCache(*this);
}

const GUID* GraphicalSchemaFieldType::getTypeId() { return &clsid::kGraphicalSchemaFieldType; }

const char16_t* GraphicalSchemaFieldType::getTypeName(std::int32_t language) { return typeName(language); }

const char16_t* GraphicalSchemaFieldType::typeName(std::int32_t language) {
    if (language == 0) return kTypeName.english;
    if (language == 1) return kTypeName.russian;
    return nullptr;
}

void GraphicalSchemaFieldType::getPresentation(orsa::BasicString& text) {
    text = loadModuleText("IDS_STR_FIELD_SCHEME");
}

// Returns a reference to the caller's own `out`, which is null after a failure. The pointer may be
// cast straight from void because IValue was the interface asked for.
tavo::IValue*& GraphicalSchemaFieldType::createValue(tavo::IValue*& out) {
    out = nullptr;
    void* made = nullptr;
    if (FAILED(com::createInstance<FlowchartControl>(nullptr, tavo::IValue::iid, &made)) || !made) return out;
    out = static_cast<tavo::IValue*>(made);
    // This downcast is unchecked: it holds only while the IValue that FlowchartControl hands out
    // is part of a ValueImplBase.
    static_cast<tavo::ValueImplBase*>(out)->setIType(this);
    return out;
}

std::int32_t GraphicalSchemaFieldType::getNProps() { return kFieldPropertyCount; }

const char16_t* GraphicalSchemaFieldType::getPropName(std::int32_t index, std::int32_t language) {
    return FieldScriptContext::ownPropertyName(index, language);
}

bool GraphicalSchemaFieldType::isPropReadable(std::int32_t index) { return index >= 0 && index < getNProps(); }
bool GraphicalSchemaFieldType::isPropWritable(std::int32_t index) { return index >= 0 && index < getNProps(); }

std::int32_t GraphicalSchemaFieldType::getNMethods() { return kFieldMethodCount; }

const char16_t* GraphicalSchemaFieldType::getMethodName(std::int32_t index, std::int32_t language) {
    return FieldScriptContext::ownMethodName(index, language);
}

std::int32_t GraphicalSchemaFieldType::getNParams(std::int32_t method) {
    return method == kFieldSetSchema || method == kFieldPrint ? 1 : 0;
}

bool GraphicalSchemaFieldType::getParamDefValue(std::int32_t method, std::int32_t parameter, tavo::Value* value) {
    // Print's dialog flag defaults to false.
    if (method != kFieldPrint || parameter != 0) return false;
    // A caller may pass null to learn merely whether a default exists.
    if (value) *value = tavo::Value(false);
    return true;
}

bool GraphicalSchemaFieldType::hasRetVal(std::int32_t method) { return method == kFieldGetSchema; }

const GUID& GraphicalSchemaFieldType::getControlClassId() { return clsid::kFlowchartControl; }

void GraphicalSchemaFieldType::describeProperty(std::int32_t index, tavo::MemberDescription& record) {
    describeNames(*this, true, index, record);
}

void GraphicalSchemaFieldType::describeMethod(std::int32_t index, tavo::MemberDescription& record) {
    describeNames(*this, false, index, record);
}

// The second argument is ignored, as both known methods take a single parameter. For example, the
// first call for Print finds -1 in the table, gets kind 1 by name, appends the dialogue
// description and stores 1; the next call skips the name lookup.
std::int32_t GraphicalSchemaFieldType::describeMethodParams(std::int32_t method, std::int32_t,
                                                            std::vector<tavo::MethodParameterDescription>* parameters) {
    // The range check has to come before any use of the table: a negative index would turn into a
    // huge one when cast to an unsigned type.
    const bool cached = method >= 0 && static_cast<std::size_t>(method) < kCachedMethods;
    std::int32_t kind = cached ? methodKinds()[static_cast<std::size_t>(method)] : kUnknownKind;
    if (kind == kUnknownKind) {
        const char16_t* russianName = getMethodName(method, 1);
        if (!russianName) return -1;
        kind = kindByName(russianName);
    }
    if (kind != kSetSchemaKind && kind != kPrintKind) return -1;
    if (parameters) parameters->push_back(parameterOf(kind));
    // Reached only with a known kind. A method that is neither SetSchema nor Print keeps -1 in its
    // slot and is looked up by name again each time.
    if (cached) methodKinds()[static_cast<std::size_t>(method)] = kind;
    return parameters ? 0 : 1;
}

}  // namespace drafel
