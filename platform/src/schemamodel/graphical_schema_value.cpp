// The platform's script value of a graphical schema: the schema, the object it is
// linked to, its context and file name, and the script members it shows. Stored as
// the file name followed by the schema's own stored form (an empty list without a
// schema); the members are not stored.
#include "com/object.h"
#include "platform/catalog.h"
#include "process/process.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/schema_interfaces.h"
#include "schemamodel/schema_value_members.h"
#include "schema_value_script.h"
#include "stored_values.h"
#include "tavo/exception.h"
#include "tavo/interface_ptr.h"
#include "tavo/list_stream.h"
#include "tavo/stream_objects.h"

namespace schemamodel {
namespace {

// Scripts reach the value through SchemaValueScript, which gets the value and its member list from
// the two protected overrides below. The schema is held by reference, so a change made through the
// value is seen by everyone else who holds that schema.
class GraphicalSchemaValue : public com::ComObjectRoot,
                             public IGraphicalSchemaValue,
                             public IListStreamPersist,
                             public SchemaValueScript,
                             public ISchemaValueMembers {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<GraphicalSchemaValue, IGraphicalSchemaValue>(),
                                                  com::entry<GraphicalSchemaValue, IListStreamPersist>(),
                                                  com::entry<GraphicalSchemaValue, IScriptContext>(),
                                                  com::entry<GraphicalSchemaValue, IContextDefBase>(),
                                                  com::entry<GraphicalSchemaValue, IMemberInfo>(),
                                                  com::entry<GraphicalSchemaValue, ISchemaValueMembers>(),
                                                  com::endOfMap()};
        return map;
    }

    void setSchema(IGraphicalSchema* schema) override { schema_.assign(schema); }
    void getSchema(IGraphicalSchema** schema) override { give(schema_, schema); }
    void setLinkedObject(IUnknown* object) override {
        // The link is kept as the object's answer for kMetadataObjectIid, so getLinkedObject may
        // return another pointer than the one passed in. Null, or an object that does not answer,
        // clears the link.
        IUnknown* linked = nullptr;
        if (object) object->QueryInterface(kMetadataObjectIid, reinterpret_cast<void**>(&linked));
        // Adopted and not assigned, because QueryInterface has already counted the reference;
        // assigning would add a second one that nobody gives back.
        linked_ = tavo::InterfacePtr<IUnknown>::adopt(linked);
    }
    void getLinkedObject(IUnknown** object) override { give(linked_, object); }
    void setSchemaContext(IUnknown* context) override { context_.assign(context); }
    orsa::BasicString getFileName() override { return fileName_; }
    void setFileName(const orsa::BasicString& name) override { fileName_ = name; }
    void reservedNotice(IUnknown*) override {}
    void reservedReset() override {}
    bool reservedCheck(IUnknown*) override { return true; }

    void setMemberList(std::shared_ptr<const ScriptMemberList> members) override { members_ = std::move(members); }
    // Never the bare field: without a list of its own the value reports the process-wide one.
    // Setting a null list therefore goes back to that default.
    std::shared_ptr<const ScriptMemberList> getMemberList() override { return scriptMembers(); }

    const GUID& getClassId() override { return kGraphicalSchemaValueClass; }

    void save(IListOutStreamHolder* writer) override {
        if (!writer) throw tavo::Exception(tavo::kArgumentExceptionId, u"a schema value is saved without a writer");
        tavo::ListOutStream& out = writer->getStream();
        out.putBeginOfList();
        out.put(fileName_);
        // The schema writes itself through the same holder, so its list lands inside this one,
        // right after the file name. A held schema that cannot be stored is treated like none: the
        // empty list keeps its place, and the form is the name followed by {}.
        if (auto persist = tavo::queryInterface<IListStreamPersist>(schema_.get())) {
            persist->save(writer);
        } else {
            out.putBeginOfList();
            out.putEndOfList();
        }
        out.putEndOfList();
    }

    // The schema is read into a new schema object, which replaces the held one only
    // when the whole value has been read.
    void load(IListInStreamHolder* reader) override {
        if (!reader) throw tavo::Exception(tavo::kArgumentExceptionId, u"a schema value is loaded without a reader");
        tavo::ListInStream& in = reader->getStream();
        in.getBeginOfList();
        // Kept in a local, like the new schema below, until the whole list has been read.
        orsa::BasicString name = in.getString();
        tavo::InterfacePtr<IGraphicalSchema> schema;
        // Without a current process, or when creation fails, the pointer stays null, and the check
        // below turns that into an exception before the schema's part is read.
        if (TIKO_Process* process = tavo::current_process())
            process->createObject(kGraphicalSchemaClass, IGraphicalSchema::iid, schema.putVoid());
        auto persist = tavo::queryInterface<IListStreamPersist>(schema.get());
        if (!persist) throw tavo::Exception(tavo::kGeneralExceptionId, u"the process cannot make a graphical schema");
        persist->load(reader);
        // The last step that reads input. A throw here or earlier leaves the file name and schema
        // as they were, because both are assigned only afterwards.
        in.finishList();
        fileName_ = name;
        // A load that gets here leaves a schema held. The linked object, the context and the
        // member list are not part of the stored form and stay as they are.
        schema_ = std::move(schema);
    }

  protected:
    IGraphicalSchemaValue& scriptSelf() override { return *this; }
    std::shared_ptr<const ScriptMemberList> scriptMembers() override {
        return members_ ? members_ : schemaValueMembers();
    }

  private:
    // Hands out a counted reference, or null when nothing is held; a null out pointer is ignored.
    template <class I>
    static void give(const tavo::InterfacePtr<I>& held, I** out) {
        if (!out) return;
        *out = held.get();
        if (*out) (*out)->AddRef();
    }

    tavo::InterfacePtr<IGraphicalSchema> schema_;
    // Typed as IUnknown, but it is the pointer obtained for kMetadataObjectIid in setLinkedObject.
    tavo::InterfacePtr<IUnknown> linked_;
    tavo::InterfacePtr<IUnknown> context_;
    orsa::BasicString fileName_;
    std::shared_ptr<const ScriptMemberList> members_;  // null: the process-wide list
};

// Ties the class id that getClassId returns to the function that creates the value. The object is
// not used by name; constructing it is its whole purpose.
platform::PlatformClassRegistration schemaValueClass{kGraphicalSchemaValueClass,
                                                     &com::createInstance<GraphicalSchemaValue>, {},
                                                     "GraphicalSchemaValue"};

}  // namespace
}  // namespace schemamodel
