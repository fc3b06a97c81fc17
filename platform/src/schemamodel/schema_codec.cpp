/*
 * Turns a whole schema into nested lists and back. Reading follows the order of writing: version,
 * settings, view, then the elements, each of which is made by its kind, filled from the stream and
 * added to the content. The stored id counter sizes the containers before the elements are read
 * and is applied after them. Bad input ends in an exception, and the content built so far is
 * dropped with it.
 */
#include "schema_codec.h"

#include <algorithm>
#include <string>

#include "element_factory.h"
#include "stored_values.h"
#include "tavo/exception.h"

namespace schemamodel {

namespace {

// The offset is the reading position at the time of refusal, so the faulty item lies somewhere
// before it.
[[noreturn]] void refuse(const tavo::ListInStream& in, const std::string& what) {
    throw tavo::StreamException(orsa::fromUtf8("stored schema, before offset " + std::to_string(in.position()) +
                                               ": " + what));
}

void readElements(tavo::ListInStream& in, SchemaContent& content) {
    in.getBeginOfList();
    while (!in.atEndOfList()) {
        in.getBeginOfList();
        // The kind is read here because it decides which class to make; readStoredBody then goes
        // on from the field after it.
        const std::int32_t kind = in.getInt32();
        ElementModel* element = nullptr;
        // The model owns the object and element is a plain pointer into it, valid as long as the
        // model is held here or in the content.
        tavo::InterfacePtr<IItemModel> model = makeElementToRead(kind, &element);
        if (!model) refuse(in, "an element of unknown kind " + std::to_string(kind));
        element->readStoredBody(in, kind);
        if (element->id() < 1) refuse(in, "an element with id " + std::to_string(element->id()));
        // The model is moved from only on success. After a refusal it still owns the element, so
        // the messages below can read its id and name.
        switch (content.appendUnlessHeld(std::move(model), *element)) {
            case SchemaContent::Held::Nothing:
                // Made while the element is still at hand in the cache.
                element->makeView();
                break;
            case SchemaContent::Held::Id: refuse(in, "id " + std::to_string(element->id()) + " is held twice");
            case SchemaContent::Held::Name:
                refuse(in, "name \"" + orsa::toUtf8(element->properties().name) + "\" is held twice");
        }
    }
    in.getEndOfList();
}

}  // namespace

void writeSchema(tavo::ListOutStream& out, const SchemaContent& content, IViewProperties* view) {
    out.putBeginOfList();
    out.put(kSchemaFormatVersion);
    out.putBeginOfList();
    out.put(content.settings.outputMode);
    stored::writeValue(out, content.settings.tag);
    out.put(content.settings.editorKey);
    out.put(content.lastId());
    out.putEndOfList();
    out.putBeginOfList();
    out.put(view != nullptr);
    // Without a view the list holds just the flag false, and reading then leaves storedView unset.
    if (view) ViewSettings::readFrom(*view).save(out);
    out.putEndOfList();
    out.putBeginOfList();
    for (std::int32_t i = 0; i < content.size(); ++i) content.at(i).writeStored(out);
    out.putEndOfList();
    out.putEndOfList();
}

SchemaContent readSchema(tavo::ListInStream& in) {
    SchemaContent content;
    // Empty input gives an empty schema with default settings, not an error.
    if (in.atEnd()) return content;
    in.getBeginOfList();
    if (in.atEndOfList()) {
        in.getEndOfList();
        return content;
    }
    in.getUInt32();  // the version: every version so far reads the same way

    in.getBeginOfList();
    content.settings.outputMode = in.getInt32();
    content.settings.tag = stored::readValue(in);
    content.settings.editorKey = in.getGuid();
    const std::int32_t lastId = in.getInt32();
    in.finishList();

    in.getBeginOfList();
    if (in.getBool()) content.storedView = ViewSettings::load(in);
    in.finishList();

    // Room for as many elements as the stored counter says were made, but never for
    // more than the rest of the input could hold: a damaged counter costs nothing.
    constexpr std::size_t kShortestElementBytes = 32;
    // With 3200 units of input left this is 100, so a counter of 1000000 reserves 100 places and a
    // counter of 40 reserves 40.
    const std::size_t holdable = (in.text().size() - in.position()) / kShortestElementBytes;
    content.reserve(std::min(static_cast<std::size_t>(std::max(lastId, 0)), holdable));
    readElements(in, content);
    in.finishList();
    // The counter may lie above the highest id present, when the last elements were removed.
    // Restoring it keeps their ids from being given out again.
    content.reserveIdsUpTo(lastId);
    return content;
}

}  // namespace schemamodel
