#include "documents/GraphicalSchemaFieldType.h"

#include "control/flowchart/FlowchartControl.h"
#include "interfaces/ClassIds.h"
#include "foundation/Module.h"
#include "tavo/text.h"

namespace drafel {

namespace {

constexpr tavo::TermPair kTypeName{u"GraphicalSchemaField", u"ПолеГрафическойСхемы"};

}  // namespace

const com::InterfaceEntry* GraphicalSchemaFieldType::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<GraphicalSchemaFieldType, tavo::IType>(),
                                              com::entry<GraphicalSchemaFieldType, IContextDefBase>(),
                                              com::endOfMap()};
    return map;
}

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

tavo::IValue*& GraphicalSchemaFieldType::createValue(tavo::IValue*& out) {
    out = nullptr;
    void* made = nullptr;
    if (FAILED(com::createInstance<FlowchartControl>(nullptr, tavo::IValue::iid, &made)) || !made) return out;
    out = static_cast<tavo::IValue*>(made);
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
    if (value) *value = tavo::Value(false);
    return true;
}

bool GraphicalSchemaFieldType::hasRetVal(std::int32_t method) { return method == kFieldGetSchema; }

}  // namespace drafel
