/*
 * Builds the record that describes one script event: buildEventDescriptor splits the text into
 * title and description, then adds the names, which nameAt reads so that a missing pair or a null
 * entry becomes an empty string.
 */
#include "control/flowchart/EventDescriptor.h"

#include "foundation/PropertyDescriptorBuilder.h"

namespace drafel {

namespace {

orsa::BasicString nameAt(EventNamePair names, int index) {
    return names && names[index] ? orsa::BasicString(names[index]) : orsa::BasicString();
}

}  // namespace

void buildEventDescriptor(quent::ControlEventInfo& info, const orsa::BasicString& text,
                          const orsa::BasicString& category, EventNamePair names) {
    info.category = category;
    splitTitleText(text, info.title, info.description);
    const orsa::BasicString english = nameAt(names, 0);
    const orsa::BasicString russian = nameAt(names, 1);
    info.russianName = russian;
    info.englishName = english;
    if (names) {
        // splitTitleText must have set the description before this append. With a null Russian
        // name the added line reads ", English".
        info.description.append(u"\n").append(russian).append(u", ").append(english);
        info.namePair = names;
        info.names.setString(u"en", english);
        info.names.setString(u"ru", russian);
    }
    info.flag = 1;
}

}  // namespace drafel
