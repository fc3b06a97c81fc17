// SchemaEditorLink: how the platform gives a graphical-schema value a user interface.
// It holds a schema as a graphical-schema value does and opens a copy of it in the
// module's own document window, or has the control that shows it print it. Edits in
// the window change the copy's document, never the held schema.
#pragma once

#include "com/object.h"
#include "quent/document.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/interface_ptr.h"

namespace drafel {

class SchemaEditorLink : public com::ComObjectRoot, public IGraphicalSchemaValue, public ISchemaEditorLink {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // --- IGraphicalSchemaValue: what the link holds ---
    void setSchema(IGraphicalSchema* schema) override { schema_.assign(schema); }
    void getSchema(IGraphicalSchema** schema) override;
    void setLinkedObject(IUnknown* object) override;
    void getLinkedObject(IUnknown** object) override;
    void setSchemaContext(IUnknown* context) override { schemaContext_.assign(context); }
    orsa::BasicString getFileName() override { return fileName_; }
    void setFileName(const orsa::BasicString& name) override { fileName_ = name; }
    void reservedNotice(IUnknown*) override {}
    void reservedReset() override {}
    bool reservedCheck(IUnknown*) override { return true; }

    // --- ISchemaEditorLink ---
    // A copy of the held schema in a new document and its window, unless the
    // platform's document opener takes the request over. Nothing without a schema.
    void openEditorWindow(const orsa::BasicString& title, const tavo::URL& file) override;
    // Marks the schema and asks the control that shows it to print it (with the
    // dialog when asked); nothing without a schema.
    void printSchema(bool withDialog) override;

  private:
    tavo::InterfacePtr<IGraphicalSchema> copyOfSchema();

    tavo::InterfacePtr<IGraphicalSchema> schema_;
    tavo::InterfacePtr<IUnknown> linkedObject_;
    tavo::InterfacePtr<IUnknown> schemaContext_;
    orsa::BasicString fileName_;
};

}  // namespace drafel
