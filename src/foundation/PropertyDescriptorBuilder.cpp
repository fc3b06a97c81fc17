#include "foundation/PropertyDescriptorBuilder.h"

namespace drafel {

void buildPropertyDescriptor(PaletteRecord& record, const orsa::BasicString& text, const orsa::BasicString& category,
                             const tavo::TermPair* names) {
    record.category = category;
    std::size_t lineBreak = text.find(u'\n');
    if (lineBreak == orsa::BasicString::npos) {
        record.title = text;
        record.description = orsa::BasicString();
    } else {
        record.title = text.substr(0, lineBreak);
        record.description = text.substr(lineBreak + 1);
    }
    if (names) record.scriptNamePair = names;
    record.kind = 2;
    if (names) {
        record.scriptName.setString(u"en", tavo::term_string(*names, 0));
        record.scriptName.setString(u"ru", tavo::term_string(*names, 1));
    }
    record.displayMode = 3;
    record.defaultValue = tavo::Value();
}

}  // namespace drafel
