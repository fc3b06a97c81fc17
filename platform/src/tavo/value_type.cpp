/*
 * Caches the property and method names of a context definition in two languages and looks names up
 * in them. The init calls fill the lists and have to come before the find calls, which answer the
 * definition's own index because entry i holds the names of member i.
 */
#include "tavo/value_type.h"

#include "tavo/term_compare.h"

namespace tavo {

std::vector<ContextDefCached::Names> ContextDefCached::read(::IContextDefBase& definition, bool properties) {
    std::vector<Names> names;
    const std::int32_t count = properties ? definition.getNProps() : definition.getNMethods();
    for (std::int32_t i = 0; i < count; ++i) {
        auto name = [&](std::int32_t language) {
            const char16_t* text =
                properties ? definition.getPropName(i, language) : definition.getMethodName(i, language);
            // A missing name becomes an empty text, so the entry keeps its place and later indexes
            // don't shift.
            return text ? std::u16string(text) : std::u16string();
        };
        names.push_back({name(0), name(1)});
    }
    return names;
}

void ContextDefCached::initPropsCache(::IContextDefBase& definition) { properties_ = read(definition, true); }
void ContextDefCached::initMethodsCache(::IContextDefBase& definition) { methods_ = read(definition, false); }

// The first match wins; a null name, an unknown name or an unfilled cache gives -1.
std::int32_t ContextDefCached::find(const std::vector<Names>& names, const char16_t* name) {
    if (!name) return -1;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (compare_term(name, {names[i].english.c_str(), names[i].russian.c_str()})) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t ContextDefCached::findProp(const char16_t* name) const { return find(properties_, name); }
std::int32_t ContextDefCached::findMethod(const char16_t* name) const { return find(methods_, name); }

}  // namespace tavo
