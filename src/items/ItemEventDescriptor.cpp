#include "items/ItemEventDescriptor.h"

namespace drafel {

void buildItemEventDescriptor(PropertyDescriptor& descriptor, const orsa::BasicString& titleText,
                              const orsa::BasicString& category, const tavo::TermPair* names) {
    descriptor.category = category;
    const std::size_t lineBreak = titleText.find(u'\n');
    if (lineBreak == orsa::BasicString::npos) {
        descriptor.title = titleText;
        descriptor.description = orsa::BasicString();
    } else {
        descriptor.title = titleText.substr(0, lineBreak);
        descriptor.description = titleText.substr(lineBreak + 1);
    }
    const orsa::BasicString english = names ? tavo::term_string(*names, 0) : orsa::BasicString();
    const orsa::BasicString russian = names ? tavo::term_string(*names, 1) : orsa::BasicString();
    descriptor.russianName = russian;
    descriptor.englishName = english;
    if (names) {
        descriptor.description.append(u"\n");
        descriptor.description.append(russian);
        descriptor.description.append(u", ");
        descriptor.description.append(english);
    }
    descriptor.flag = true;
    if (names) {
        descriptor.scriptName.setString(u"en", english);
        descriptor.scriptName.setString(u"ru", russian);
    }
}

}  // namespace drafel
