// SettingsHolder: the module's own schema context of a document: the main language
// code, a second text, the design alias and the language entries under which the
// texts of a stored schema are shown and edited. It only stores, copies and streams
// them; their meaning belongs to those who read them.
#pragma once

#include <cstdint>
#include <vector>

#include "com/object.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/cloneable.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"

namespace drafel {

class SettingsHolder : public com::ComObjectRoot,
                       public ISchemaContext,
                       public IListStreamPersist,
                       public tavo::ICloneable {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // A new holder with empty texts and list, its design alias read from the
    // platform's application property (0 without one); the caller holds the one
    // reference.
    static tavo::InterfacePtr<ISchemaContext> create();

    // --- ISchemaContext ---
    orsa::BasicString getMainLanguage() override { return mainLanguage_; }
    orsa::BasicString getSecondText() override { return secondText_; }
    std::int32_t getDesignAlias() override { return designAlias_; }
    void getLanguages(std::vector<schemamodel::LanguageEntry>& languages) override;
    void setSecondText(const orsa::BasicString& text) override { secondText_ = text; }
    void setMainLanguage(const orsa::BasicString& code) override { mainLanguage_ = code; }

    // --- IListStreamPersist: one list without a version; the holder has no class id ---
    const GUID& getClassId() override;
    void save(IListOutStreamHolder* writer) override;
    // Fields read before a damaged place keep their new values; the stream's
    // exception passes on.
    void load(IListInStreamHolder* reader) override;

    // --- ICloneable: the texts and the design alias, not the language list ---
    IUnknown* clone() override;

  private:
    // A new holder as `create` makes it, holding one reference.
    static SettingsHolder* make();

    orsa::BasicString mainLanguage_;
    orsa::BasicString secondText_;
    std::int32_t designAlias_ = 0;
    std::vector<schemamodel::LanguageEntry> languages_;
};

}  // namespace drafel
