// The platform's schema context: the main language (English until told otherwise),
// a second text, the design alias and the schema's languages. It stores itself in
// one list: main language, second text, design alias, then the languages.
#include <vector>

#include "com/object.h"
#include "platform/catalog.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/schema_interfaces.h"
#include "stored_values.h"
#include "tavo/exception.h"
#include "tavo/list_stream.h"
#include "tavo/stream_objects.h"

namespace schemamodel {
namespace {

// Keeps its state in four plain members: the getters hand out copies, the setters overwrite, and
// the stream methods write the members out or replace them together. No setter checks its value
// against the other members, so the main language need not be among the listed languages. The
// stored list carries no field names, so save and load must agree on the order of the values.
class SchemaContext : public com::ComObjectRoot, public ISchemaContext, public ISchemaContextSetup,
                      public IListStreamPersist {
  public:
    // An interface is found through this table, so a newly added base needs its own entry here,
    // before the end marker.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<SchemaContext, ISchemaContext>(),
                                                  com::entry<SchemaContext, ISchemaContextSetup>(),
                                                  com::entry<SchemaContext, IListStreamPersist>(), com::endOfMap()};
        return map;
    }

    orsa::BasicString getMainLanguage() override { return mainLanguage_; }
    orsa::BasicString getSecondText() override { return secondText_; }
    std::int32_t getDesignAlias() override { return designAlias_; }
    // Replaces whatever the caller's vector held; nothing is appended to it.
    void getLanguages(std::vector<LanguageEntry>& languages) override {
        if (&languages != &languages_) languages = languages_;
    }
    void setSecondText(const orsa::BasicString& text) override { secondText_ = text; }
    void setMainLanguage(const orsa::BasicString& code) override { mainLanguage_ = code; }

    void setLanguages(const std::vector<LanguageEntry>& languages) override { languages_ = languages; }
    void setDesignAlias(std::int32_t alias) override { designAlias_ = alias; }

    const GUID& getClassId() override { return kSchemaContextClass; }

    // A newly made context is stored as {"#", "", 0, {{"en", "English", ""}}}. The inner list is
    // written even when there are no languages, because load expects its opening.
    void save(IListOutStreamHolder* writer) override {
        if (!writer) throw tavo::Exception(tavo::kArgumentExceptionId, u"a schema context is saved without a writer");
        tavo::ListOutStream& out = writer->getStream();
        out.putBeginOfList();
        out.put(mainLanguage_);
        out.put(secondText_);
        out.put(designAlias_);
        out.putBeginOfList();
        for (const auto& e : languages_) {
            out.putBeginOfList();
            out.put(e.first);
            out.put(e.second);
            out.put(e.third);
            out.putEndOfList();
        }
        out.putEndOfList();
        out.putEndOfList();
    }

    // Everything is read into locals first, so an exception from the stream leaves the context as
    // it was.
    void load(IListInStreamHolder* reader) override {
        if (!reader) throw tavo::Exception(tavo::kArgumentExceptionId, u"a schema context is loaded without a reader");
        tavo::ListInStream& in = reader->getStream();
        in.getBeginOfList();
        orsa::BasicString main = in.getString();
        orsa::BasicString second = in.getString();
        std::int32_t alias = in.getInt32();
        std::vector<LanguageEntry> languages;
        in.getBeginOfList();
        while (!in.atEndOfList()) {
            in.getBeginOfList();
            LanguageEntry e;
            e.first = in.getString();
            e.second = in.getString();
            e.third = in.getString();
            // finishList passes over values left unread, so an entry with more than three values
            // still loads; the outer list is closed the same way.
            in.finishList();
            languages.push_back(std::move(e));
        }
        in.getEndOfList();
        in.finishList();
        // Reached only once the outer list has been closed; from here on nothing is read.
        mainLanguage_ = main;
        secondText_ = second;
        designAlias_ = alias;
        languages_ = std::move(languages);
    }

  private:
    // A context without languages: texts are kept under the language-less code.
    orsa::BasicString mainLanguage_{u"#"};
    orsa::BasicString secondText_;
    std::int32_t designAlias_ = 0;
    // The starting list has one entry, with an empty third text. setLanguages and load replace it
    // whole, so an empty list given there leaves no languages.
    std::vector<LanguageEntry> languages_{LanguageEntry{u"en", u"English", {}}};
};

// Built during static initialization, as a namespace-scope object; it ties the id that getClassId
// reports to the function that makes instances.
platform::PlatformClassRegistration schemaContextClass{kSchemaContextClass, &com::createInstance<SchemaContext>, {},
                                                       "SchemaContext"};

}  // namespace
}  // namespace schemamodel
