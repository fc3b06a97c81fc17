/*
 * Builds a script event's descriptor by splitting its title text and then adding the bilingual
 * names; the parameter list is left untouched.
 */
#include "items/ItemEventDescriptor.h"

#include "foundation/PropertyDescriptorBuilder.h"

namespace drafel {

void buildItemEventDescriptor(PropertyDescriptor& descriptor, const orsa::BasicString& titleText,
                              const orsa::BasicString& category, const tavo::TermPair* names) {
    descriptor.category = category;
    splitTitleText(titleText, descriptor.title, descriptor.description);
    const orsa::BasicString english = names ? tavo::term_string(*names, 0) : orsa::BasicString();
    const orsa::BasicString russian = names ? tavo::term_string(*names, 1) : orsa::BasicString();
    descriptor.russianName = russian;
    descriptor.englishName = english;
    // Must follow splitTitleText, which fills the description these appends extend: description D
    // with names {E, R} becomes D, a line break, then "R, E". Without names, both name fields are
    // set to empty strings.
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
