/*
 * Keeps the language settings of a document in memory and moves them to and from a list stream.
 * New holders, whether for `create` or for `clone`, come from `make`, which fills in the design
 * alias from the settings storage. `save` and `load` share one fixed order of values without a
 * version mark, so a change to one needs the same change in the other.
 */
#include "documents/settings/SettingsHolder.h"

#include "foundation/ServiceGetters.h"
#include "services/settings_storage.h"
#include "tavo/list_stream.h"

namespace drafel {

const com::InterfaceEntry* SettingsHolder::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<SettingsHolder, ISchemaContext>(),
                                              com::entry<SettingsHolder, IListStreamPersist>(),
                                              com::entry<SettingsHolder, tavo::ICloneable>(), com::endOfMap()};
    return map;
}

// Returns a raw pointer with one reference that the caller must release or hand on. Without a
// settings storage the alias keeps its initial 0.
SettingsHolder* SettingsHolder::make() {
    SettingsHolder* holder = com::makeObject<SettingsHolder>();
    if (ISettingsStorage* storage = getSettingsStorage())
        storage->getIntProperty(tavo::kPropCurrentDesignAlias, holder->designAlias_);
    return holder;
}

tavo::InterfacePtr<ISchemaContext> SettingsHolder::create() {
    // `adopt` takes over the reference from `make` without adding another, so the count stays at
    // one.
    return tavo::InterfacePtr<ISchemaContext>::adopt(make());
}

void SettingsHolder::getLanguages(std::vector<schemamodel::LanguageEntry>& languages) {
    // Replaces what the caller's vector held with a copy; handing in the holder's own list changes
    // nothing.
    if (&languages != &languages_) languages = languages_;
}

const GUID& SettingsHolder::getClassId() {
    static constexpr GUID kNone{};
    return kNone;
}

// The count precedes the entries because `load` relies on it: two entries give the two texts, the
// alias, the number 2 and then six strings.
void SettingsHolder::save(IListOutStreamHolder* writer) {
    tavo::ListOutStream& out = writer->getStream();
    out.putBeginOfList();
    out.put(mainLanguage_);
    out.put(secondText_);
    out.put(designAlias_);
    out.put(static_cast<std::uint32_t>(languages_.size()));
    for (const auto& entry : languages_) {
        out.put(entry.first);
        out.put(entry.second);
        out.put(entry.third);
    }
    out.putEndOfList();
}

void SettingsHolder::load(IListInStreamHolder* reader) {
    tavo::ListInStream& in = reader->getStream();
    // Everything is read before anything is kept: a load that fails part-way leaves the
    // holder as it was.
    in.getBeginOfList();
    orsa::BasicString mainLanguage = in.getString();
    orsa::BasicString secondText = in.getString();
    const std::int32_t designAlias = in.getInt32();
    // The count is read signed: a count of 0 or less reads no entries. Each entry
    // is read before it is kept, so a short list never grows the vector by its count.
    std::vector<schemamodel::LanguageEntry> languages;
    const std::int32_t count = in.getInt32();
    for (std::int32_t i = 0; i < count; ++i) {
        schemamodel::LanguageEntry entry;
        entry.first = in.getString();
        entry.second = in.getString();
        entry.third = in.getString();
        languages.push_back(std::move(entry));
    }
    // The end of the list is checked in before the members change, so a failure here too leaves
    // the old settings.
    in.finishList();
    mainLanguage_ = std::move(mainLanguage);
    secondText_ = std::move(secondText);
    designAlias_ = designAlias;
    languages_ = std::move(languages);
}

// `QueryInterface` adds the reference the caller gets, and `Release` then gives up the one from
// `make`. If the query failed, that `Release` would end the copy and the result would be null.
IUnknown* SettingsHolder::clone() {
    SettingsHolder* copy = make();
    copy->mainLanguage_ = mainLanguage_;
    copy->secondText_ = secondText_;
    copy->designAlias_ = designAlias_;
    void* identity = nullptr;
    static_cast<ISchemaContext*>(copy)->QueryInterface(IUnknown::iid, &identity);
    static_cast<ISchemaContext*>(copy)->Release();
    return static_cast<IUnknown*>(identity);
}

}  // namespace drafel
