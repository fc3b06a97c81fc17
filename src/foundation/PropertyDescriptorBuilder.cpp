/*
 * Fills a palette record from one text that holds both title and description, and sets the codes
 * shared by most properties. Adjustments such as kindOneRecord must run after the builder, which
 * would otherwise overwrite the kind with 2.
 */
#include "foundation/PropertyDescriptorBuilder.h"

namespace drafel {

void splitTitleText(const orsa::BasicString& text, orsa::BasicString& title, orsa::BasicString& description) {
    const std::size_t lineBreak = text.find(u'\n');
    // "Width\nOf the line" breaks at 5, giving "Width" and "Of the line"; the break itself is
    // dropped.
    if (lineBreak == orsa::BasicString::npos) {
        title = text;
        description = orsa::BasicString();
    } else {
        title = text.substr(0, lineBreak);
        description = text.substr(lineBreak + 1);
    }
}

void buildPropertyDescriptor(PaletteRecord& record, const orsa::BasicString& text, const orsa::BasicString& category,
                             const tavo::TermPair* names) {
    record.category = category;
    splitTitleText(text, record.title, record.description);
    // The pointer is kept, not the names, so the pair must outlive the record.
    if (names) record.scriptNamePair = names;
    record.kind = 2;
    if (names) {
        record.scriptName.setString(u"en", tavo::term_string(*names, 0));
        record.scriptName.setString(u"ru", tavo::term_string(*names, 1));
    }
    record.displayMode = 3;
    record.defaultValue = tavo::Value();
}

void kindOneRecord(PaletteRecord& record) { record.kind = 1; }

}  // namespace drafel
