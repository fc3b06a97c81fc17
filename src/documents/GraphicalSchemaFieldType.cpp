#include "documents/GraphicalSchemaFieldType.h"

#include <array>

#include "control/flowchart/FlowchartControl.h"
#include "interfaces/ClassIds.h"
#include "foundation/Module.h"
#include "tavo/text.h"

namespace drafel {

namespace {

// The field's own members, English and Russian names, in index order.
constexpr std::array<tavo::TermPair, 7> kProperties{{{u"Border", u"Рамка"},
                                                     {u"BorderColor", u"ЦветРамки"},
                                                     {u"CurrentItem", u"ТекущийЭлемент"},
                                                     {u"ReadOnly", u"ТолькоПросмотр"},
                                                     {u"Transparent", u"ПрозрачныйФон"},
                                                     {u"Enabled", u"Доступность"},
                                                     {u"Output", u"Вывод"}}};
constexpr std::array<tavo::TermPair, 4> kMethods{{{u"SetSchema", u"УстановитьСхему"},
                                                  {u"Print", u"Напечатать"},
                                                  {u"Clear", u"Очистить"},
                                                  {u"GetSchema", u"ПолучитьСхему"}}};
constexpr tavo::TermPair kTypeName{u"GraphicalSchemaField", u"ПолеГрафическойСхемы"};
constexpr std::int32_t kPrintMethod = 1;
constexpr std::int32_t kGetSchemaMethod = 3;

template <std::size_t N>
const char16_t* nameOf(const std::array<tavo::TermPair, N>& table, std::int32_t index, std::int32_t language) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) return nullptr;
    if (language == 0) return table[static_cast<std::size_t>(index)].english;
    if (language == 1) return table[static_cast<std::size_t>(index)].russian;
    return nullptr;
}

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

const char16_t* GraphicalSchemaFieldType::getTypeName(std::int32_t language) {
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

std::int32_t GraphicalSchemaFieldType::getNProps() { return static_cast<std::int32_t>(kProperties.size()); }

const char16_t* GraphicalSchemaFieldType::getPropName(std::int32_t index, std::int32_t language) {
    return nameOf(kProperties, index, language);
}

bool GraphicalSchemaFieldType::isPropReadable(std::int32_t index) { return index >= 0 && index < getNProps(); }
bool GraphicalSchemaFieldType::isPropWritable(std::int32_t index) { return index >= 0 && index < getNProps(); }

std::int32_t GraphicalSchemaFieldType::getNMethods() { return static_cast<std::int32_t>(kMethods.size()); }

const char16_t* GraphicalSchemaFieldType::getMethodName(std::int32_t index, std::int32_t language) {
    return nameOf(kMethods, index, language);
}

std::int32_t GraphicalSchemaFieldType::getNParams(std::int32_t method) { return method == 0 || method == 1 ? 1 : 0; }

bool GraphicalSchemaFieldType::getParamDefValue(std::int32_t method, std::int32_t parameter, tavo::Value* value) {
    // Print's dialog flag defaults to false.
    if (method != kPrintMethod || parameter != 0) return false;
    if (value) *value = tavo::Value(false);
    return true;
}

bool GraphicalSchemaFieldType::hasRetVal(std::int32_t method) { return method == kGetSchemaMethod; }

}  // namespace drafel
