// Objects of the platform that the module makes by class id.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "pelta/printing.h"
#include "win/global_memory.h"
#include "win/print_records.h"

namespace tavo {
struct Color;
struct Font;
struct TqBorder;
}  // namespace tavo
namespace pelta {
class Window;
}  // namespace pelta
#include "tavo/geometry.h"
#include "orsa/string.h"
#include "tavo/url.h"
#include "tavo/value.h"
#include "services/comparison.h"  // IValueComparer, handed to item comparisons
#include "services/search_parameters.h"
#include "services/search_sinks.h"
#include "tavo/local_string.h"

// Opens the editor window of a document; saves to a file.
struct IDocumentOpener : IUnknown {
    static constexpr GUID iid = com::guid("F963B157-E772-40EF-BEE0-AB539207DE0A");
    // 3: the platform opens the editor of a document of `documentKind` (2: a stored
    // schema, known by its editor key) itself; true when it did, and the caller makes
    // no window of its own.
    virtual bool tryOpen(std::int32_t documentKind, const GUID& editorKey, const orsa::BasicString& title,
                         const orsa::BasicString& fileName, std::int32_t reserved) = 0;
    // 4: a file was saved (kind 2: by a control's save), for the recent files.
    virtual void noteSavedFile(const tavo::URL& file, std::int32_t kind) = 0;
};

// Presentation text and window of a document.
struct IDocumentPresentation : IUnknown {
    static constexpr GUID iid = com::guid("D38DD0C9-03F9-4B57-A51F-6548BC1CE857");
    // 3: the mark a read-only document's title carries.
    virtual void getReadOnlyMark(orsa::BasicString& mark) = 0;
    // 4: the question before a changed document closes, without the title.
    virtual void getSaveQuestion(orsa::BasicString& question) = 0;
    // 5: the base of the titles of new documents, before their number.
    virtual void getNewDocumentTitle(orsa::BasicString& text) = 0;
};

// An entry of the recent-files list.
struct IRecentFileEntry : IUnknown {
    static constexpr GUID iid = com::guid("D98D6F70-6BB1-11D5-BF72-0050BAE2BC79");
    // 3: the file the entry opens and the type of its document.
    virtual void setFile(const tavo::URL& file, const GUID& documentType) = 0;
};

// A global memory block shared by counted holders: the last release frees it.
struct IGlobalMemoryHolder : IUnknown {
    static constexpr GUID iid = com::guid("0E5B7D43-2F8A-4C61-9B1E-7D3A6C5F2E90");
    virtual HGLOBAL getBlock() = 0;  // 3: not for the caller to free
};

// Page and print settings: what the system knows of its printers.
struct IPrintSettings : IUnknown {
    static constexpr GUID iid = com::guid("552C4C30-F3A5-430F-8DD5-501B6BBA72FD");
    // 3: whether there is a printer to print on (a default one).
    virtual bool hasPrinter() = 0;
    // 4: the object speaks of the named printer from now on; false when it is unknown.
    virtual bool selectPrinter(const orsa::BasicString& name) = 0;
    // 5: the named printer's own DEVMODEW and DEVNAMES, each in a shared holder
    // (counted for the caller); both null for an unknown printer.
    virtual void getPrinterSetup(const orsa::BasicString& name, IGlobalMemoryHolder** devMode,
                                 IGlobalMemoryHolder** devNames) = 0;
    // 6: writes a duplex mode (1 simplex, 2 long edge, 3 short edge) into the locked
    // DEVMODEW with DM_DUPLEX; 4 (as the printer says) and any other value leave it.
    virtual void applyDuplex(std::int32_t duplex, HGLOBAL devNames, DEVMODEW* devMode) = 0;
    // 7: the default printer's name; empty without one.
    virtual orsa::BasicString getDefaultPrinterName() = 0;
};

// A printer device object: it holds one print dialog record and the blocks and the
// device context the record refers to, which go with the object.
struct IPrinterDevice : IUnknown {
    static constexpr GUID iid = com::guid("3125196F-967F-4B6D-82AC-65871D09160E");
    // 3: a fresh record: its size, PD_RETURNDC and PD_USEDEVMODECOPIESANDCOLLATE, one
    // copy, pages 1 to 0xFFFF; what the record held before is freed.
    virtual void preparePrintDialog() = 0;
    // 4: the record (the object's own).
    virtual VPRINTDLG* getPrintDialog() = 0;
};

// Makes the reference graphics device of a control.
struct IReferenceDeviceFactory : IUnknown {
    static constexpr GUID iid = com::guid("FD876888-3155-4C7B-A33D-5367376A8082");
};

// The choice list of a style picker; also the value and text of one choice in a
// property editor's list.
struct IStyleChoiceList : IUnknown {
    static constexpr GUID iid = com::guid("BDAEB1E2-F4D5-41F0-8AB3-3C1EF364F241");
    virtual void setValue(const tavo::Value& value) = 0;       // 3
    virtual void getValue(tavo::Value& value) = 0;             // 4
    virtual void setText(const orsa::BasicString& text) = 0;   // 5
    virtual void getText(orsa::BasicString& text) = 0;         // 6
};

// The cursor of middle-button panning.
struct IPanCursor : IUnknown {
    static constexpr GUID iid = com::guid("F05DE04C-ED9C-4140-9EE4-BF884815AB24");
    // Shows the anchor mark at a client point of `window` while panning runs.
    virtual void show(pelta::Window* window, const tavo::Point& anchor) = 0;  // 3
    // Takes the anchor mark off the screen.
    virtual void hide() = 0;  // 4
};

// An element owned by a control or a form (the text box of the title editor, a form
// control); the owner is the object that hosts it.
struct IOwned : IUnknown {
    static constexpr GUID iid = com::guid("22D22380-87E3-11D4-9425-008048DA11F9");
    virtual void setOwner(IUnknown* owner) = 0;  // 3: counted
    virtual IUnknown* getOwner() = 0;            // 4: not AddRef'd
};

// The platform's searcher of multi-language texts: it finds, lists and replaces the
// matches of a search text across the language variants of a text. A match is named
// by a key of the searcher's own form, which callers store and hand back unchanged.
struct ISearchResults : IUnknown {
    static constexpr GUID iid = com::guid("474D2D98-67B5-4E86-9E09-8A37802943D9");
    // 3: every match in every variant of the text, to the sink's open entry.
    virtual void collectMatches(const SearchParameters& parameters, const tavo::LocalWString& text,
                                ISearchResultSink* sink) = 0;
    // 4: the key of the first match; false when the text holds none.
    virtual bool findFirstMatch(const SearchParameters& parameters, const tavo::LocalWString& text,
                                orsa::BasicString& key) = 0;
    // 5: the key of the next match after the one `from` names; false when none follows.
    // `from` and `key` may be one string.
    virtual bool findNextMatch(const SearchParameters& parameters, const tavo::LocalWString& text,
                               const orsa::BasicString& from, orsa::BasicString& key) = 0;
    // 6: replaces the match the key names; true when the text changed.
    virtual bool replaceMatch(const SearchParameters& parameters, tavo::LocalWString& text,
                              const orsa::BasicString& key, const orsa::BasicString& replacement) = 0;
};

// The single language of a configuration. Classes register under this id as a
// category; the code counts only when exactly one such class is registered.
struct ILanguageInfo : IUnknown {
    static constexpr GUID iid = com::guid("37DEC923-E701-4865-B264-E09C9275B95F");
    // 3: the code of the language, as multi-language texts key it ("en", "ru").
    virtual void getLanguageCode(orsa::BasicString& code) = 0;
};

// Shows help topics.
struct IHelpViewer : IUnknown {
    static constexpr GUID iid = com::guid("2B2F120D-FD15-4AB6-B9A8-91CFF828C2E8");
    // 3: shows the topics (help URLs), over `parent` when there is one.
    virtual void show(IUnknown* parent, const std::vector<tavo::URL>& topics) = 0;
};

struct IItemModel;
struct ILineModel;

// One line of a difference list that the configuration support appends: a kind (0 the
// label of a property, 1 a note, 2 the value in this object, 3 the value in the other)
// and its text.
struct ConfigurationDifferenceLine {
    std::int32_t kind = 0;
    orsa::BasicString text;
    friend bool operator==(const ConfigurationDifferenceLine&, const ConfigurationDifferenceLine&) = default;
};

// Configuration metadata behind route points: the objects a route map belongs to, their
// business processes, addressing values and event procedures, and the message list.
// Out objects are set to a new reference (or null); the caller releases them.
struct IConfigurationSupport : IUnknown {
    static constexpr GUID iid = com::guid("31151A18-3EAB-4630-A783-5C8A22EBBD29");
    // 3: the value type of a business-process reference.
    virtual void getBusinessProcessType(GUID& type) = 0;
    // 4: prepares the property palette's editor of a business-process reference.
    virtual void setupBusinessProcessEditor(IUnknown* owner, IUnknown* editor, IUnknown* schemaContext) = 0;
    // 5: the metadata of the object a route map belongs to.
    virtual void getOwnerMetadata(IUnknown** metadata, IUnknown* owner) = 0;
    // 6: the metadata object whose value lists the action points offer.
    virtual void getMetadataObject(IUnknown** object, IUnknown* owner) = 0;
    // 7: the object the metadata links to.
    virtual void getMetadataLink(IUnknown** link, IUnknown* metadata) = 0;
    // 8: the platform's flag of an object (an owner or its metadata).
    virtual bool hasObjectFlag(IUnknown* object) = 0;
    // 9: the context object that replaces the form's for an owner.
    virtual void getOwnerContextObject(IUnknown** context, IUnknown* owner, IUnknown* formContext) = 0;
    // 10: the four objects needed to open the event procedures of an owner.
    virtual void resolveModuleContext(IUnknown** first, IUnknown** second, IUnknown** third, IUnknown** fourth,
                                      IUnknown* owner, IUnknown* schemaContext) = 0;
    // 11: adds a text to the message list, with a link that leads to the item.
    virtual void addItemMessage(std::int32_t itemId, const orsa::BasicString& text, IUnknown* owner) = 0;
    // 12: whether the named procedure can be opened.
    virtual bool canOpenProcedure(IUnknown* owner, IUnknown* moduleContext, const orsa::BasicString& name) = 0;
    // 13: opens the named procedure in the module editor.
    virtual void openProcedure(IUnknown* owner, IUnknown* editorContext, IUnknown* moduleContext,
                               const orsa::BasicString& name) = 0;
    // 14: takes the element and line models handed over (the models are not kept).
    virtual void takeElements(IUnknown* owner, const std::vector<IItemModel*>& elements,
                              const std::vector<ILineModel*>& lines, std::int32_t designAlias) = 0;
    // 15: sets `found` when the addressing value fits the type.
    virtual void checkAddressingValue(const tavo::Value& value, bool& found, IUnknown* metadata,
                                      const GUID& type) = 0;
    // 16: whether two addressing values are equal.
    virtual bool compareAddressingValues(const tavo::Value& own, const tavo::Value& other, IUnknown* metadata,
                                         IUnknown* comparer) = 0;
    // 17: appends the differences of two addressing values.
    virtual void listAddressingDifferences(const tavo::Value& own, const tavo::Value& other, IUnknown* metadata,
                                           IUnknown* comparer, IUnknown* differenceTexts,
                                           std::vector<ConfigurationDifferenceLine>& lines) = 0;
    // 18: the text by which the platform presents a metadata object.
    virtual void getPresentation(IUnknown* metadata, orsa::BasicString& text) = 0;
    virtual void reservedSupport19() {}
    // 20: shows the route map of a business process.
    virtual void showBusinessProcessMap(const GUID& process, IUnknown* metadata) = 0;
    // 21: whether two business-process references are equal.
    virtual bool compareBusinessProcesses(IValueComparer* comparer, const GUID& own, const GUID& other) = 0;
    // 22: appends the differences of two business-process references.
    virtual void listBusinessProcessDifferences(IUnknown* comparer, const GUID& own, const GUID& other,
                                                IUnknown* differenceTexts,
                                                std::vector<ConfigurationDifferenceLine>& lines) = 0;
};

// The identity of a metadata object: a 16-byte id.
struct IMetadataIdentity : IUnknown {
    static constexpr GUID iid = com::guid("12BFDDD0-36CC-11D4-940F-008048DA11F9");
    virtual void reservedIdentity3() {}
    virtual void reservedIdentity4() {}
    // 5
    virtual void getId(GUID& id) = 0;
};

// Support object of the action point properties. An addressing attribute's value
// type is this class's id while the class can be made; the palette's editor of such
// a value answers the interface too. No operation of it is called.
struct IActionPointSupport : IUnknown {
    static constexpr GUID iid = com::guid("4F663FCF-8942-4475-9E36-4D2ED7405F40");
};

// An object that stands for a configuration object by its reference (a business
// process, for the sub-process point).
struct IObjectReference : IUnknown {
    static constexpr GUID iid = com::guid("18DFB3D0-4CFA-11D4-9415-008048DA11F9");
    // 3
    virtual void getReference(GUID& reference) = 0;
};

// Support object of the sub-process point.
struct ISubprocessSupport : IUnknown {
    static constexpr GUID iid = com::guid("36D0C450-55E9-44F3-B70A-67358313940B");
    // 3: the object that stands for `reference` (counted), answering IObjectReference.
    virtual void getObjectForReference(const GUID& reference, IUnknown** object) = 0;
};

// Makes the documents of one document type.
struct IDocument;
struct IDocumentFactory : IUnknown {
    static constexpr GUID iid = com::guid("EA26B900-A5D1-11D4-942A-008048DA11F9");
    // 3: a new document (an empty path) or one read from the file at `path`; the
    // observer (may be null) hears of the document before it is named or read. A file
    // that cannot be read throws; no document is given out then.
    virtual IDocument** createDocument(IDocument** out, const orsa::BasicString& path, IUnknown* observer) = 0;
};


// The value of a form element, as a script holds it.
struct IFormItemValue : IUnknown {
    static constexpr GUID iid = com::guid("EC1B815C-060C-41FC-BF31-6A70AA53B396");
    // 3: the element's model (a new reference, or null).
    virtual void getItemModel(IItemModel** model) = 0;
};

// The layout of a form element.
struct IFormItemLayout : IUnknown {
    static constexpr GUID iid = com::guid("0A65A1A9-ADC4-4B97-89BC-84BBAC239BAE");
    // 3: the element enters (true) or leaves the form's layout editing.
    virtual void setEditing(bool editing) = 0;
    virtual void reservedLayout4() {}
    // 5: the form lays the element out again.
    virtual void refreshItem() = 0;
};

// The kind of a form element. Only the two operations the module calls are named;
// the slots before them belong to the form.
struct IFormItemKind : IUnknown {
    static constexpr GUID iid = com::guid("63E6DC41-7D8E-11D4-9423-008048DA11F9");
    virtual void reservedKind3() {}
    virtual void reservedKind4() {}
    virtual void reservedKind5() {}
    virtual void reservedKind6() {}
    virtual void reservedKind7() {}
    virtual void reservedKind8() {}
    virtual void reservedKind9() {}
    virtual void reservedKind10() {}
    virtual void reservedKind11() {}
    virtual void reservedKind12() {}
    virtual void reservedKind13() {}
    virtual void reservedKind14() {}
    virtual void reservedKind15() {}
    virtual void reservedKind16() {}
    virtual void reservedKind17() {}
    virtual void reservedKind18() {}
    virtual void reservedKind19() {}
    virtual void reservedKind20() {}
    virtual void reservedKind21() {}
    virtual void reservedKind22() {}
    virtual void reservedKind23() {}
    virtual void reservedKind24() {}
    virtual void reservedKind25() {}
    virtual void reservedKind26() {}
    virtual void reservedKind27() {}
    virtual void reservedKind28() {}
    virtual void reservedKind29() {}
    virtual void reservedKind30() {}
    virtual void reservedKind31() {}
    virtual void reservedKind32() {}
    virtual void reservedKind33() {}
    virtual void reservedKind34() {}
    virtual void reservedKind35() {}
    virtual void reservedKind36() {}
    virtual void reservedKind37() {}
    virtual void reservedKind38() {}
    virtual void reservedKind39() {}
    virtual void reservedKind40() {}
    virtual void reservedKind41() {}
    virtual void reservedKind42() {}
    virtual void reservedKind43() {}
    virtual void reservedKind44() {}
    virtual void reservedKind45() {}
    virtual void reservedKind46() {}
    virtual void reservedKind47() {}
    virtual void reservedKind48() {}
    virtual void reservedKind49() {}
    virtual void reservedKind50() {}
    virtual void reservedKind51() {}
    virtual void reservedKind52() {}
    virtual void reservedKind53() {}
    virtual void reservedKind54() {}
    virtual void reservedKind55() {}
    // 56: the text by which the form presents the element.
    virtual void getKindText(orsa::BasicString& text) = 0;
    virtual void reservedKind57() {}
    virtual void reservedKind58() {}
    // 59: whether the element may become the form's active element.
    virtual bool acceptsActivation() = 0;
};

// The title and names of a form element; 4 to 6 ask by the site's item id and answer
// whether they gave a text.
struct IFormItemTitle : IUnknown {
    static constexpr GUID iid = com::guid("1E4235BF-B9C0-4771-86EE-D0AF41685F74");
    virtual void getTitleText(orsa::BasicString& text) = 0;                      // 3
    virtual bool getItemName(std::int32_t itemId, orsa::BasicString& text) = 0;  // 4
    virtual bool getKindName(std::int32_t itemId, orsa::BasicString& text) = 0;  // 5
    virtual bool getItemNote(std::int32_t itemId, orsa::BasicString& text) = 0;  // 6
};

// A setting of a property palette editor: a number, an id and a flag.
struct PropertyEditorRecord {
    std::int32_t number = 0;
    GUID id{};
    bool flag = false;
    friend bool operator==(const PropertyEditorRecord&, const PropertyEditorRecord&) = default;
};

// A property palette editor (colours and the like).
struct IPropertyEditor : IUnknown {
    static constexpr GUID iid = com::guid("761FA9CD-E53D-4D11-8E68-FFA3B84B7EA8");
    virtual void reserved3() {}
    virtual void reserved4() {}
    // The style object whose entries the editor offers (kept with a reference).
    virtual void setStyleProvider(IUnknown* provider) = 0;  // 5
    virtual void setEditorFlag(bool flag) = 0;               // 6
    virtual void setEditorRecord(const PropertyEditorRecord& record) = 0;  // 7
};

// The palette editor of a multi-language string.
struct ILocalStringEditor : IUnknown {
    static constexpr GUID iid = com::guid("0558B347-0A59-449E-BD52-50C12F66883D");
    // The schema context whose languages the editor offers (kept with a reference).
    virtual void setSchemaContext(IUnknown* context) = 0;  // 3
};
// The pictures of value types that a module offers the platform's type lists (type
// choice lists and the like). A picture is an image object (a cell of an image strip)
// handed out as IUnknown with a new reference; a type without a picture answers false
// and null. The same interface also answers the id {936EFFDE-1F59-4498-816F-8D495E205838}.
struct ITypePictureStrip : IUnknown {
    static constexpr GUID iid = com::guid("56898F54-FF42-4894-9232-C001C82A5581");
    // 3: how many types the strip has pictures for.
    virtual std::int32_t getTypeCount() = 0;
    // 4: the picture of a type; `flags` 0 asks for the usual picture.
    virtual bool getTypePicture(const GUID& type, std::int32_t flags, IUnknown** picture) = 0;
    // 5: the type at a position of the strip's list (from 0); false past its end.
    virtual bool getTypeAt(std::int32_t position, GUID* type) = 0;
    // 6: whether the strip has a picture for the type.
    virtual bool hasTypePicture(const GUID& type) = 0;
    // 7: the index of the type's image in the picture strip; -1 for none.
    virtual std::int32_t getImageIndex(const GUID& type) = 0;
    // 8: the image at an index of the picture strip.
    virtual bool getImage(std::int32_t index, IUnknown** picture) = 0;
    // 9: the position of the type in the strip's list; false (and -1) when it has none.
    virtual bool findType(const GUID& type, std::int32_t* position) = 0;
    // 10: the large picture of a type; false when the strip has only the usual size.
    virtual bool getLargeTypePicture(const GUID& type, IUnknown** picture) = 0;
    // 11: every type the strip has a picture for, in its order.
    virtual void listTypes(std::vector<GUID>& types) = 0;
    // 12: the picture of a type in a state (1 disabled, 2 selected); false when the
    // strip has none of its own, and the caller derives one from the usual picture.
    virtual bool getTypeStatePicture(const GUID& type, std::int32_t state, IUnknown** picture) = 0;
};

// The images a type picture strip hands out, attached to the strip under the id of
// this interface: image `index` of the attaching module's picture strip.
struct ITypeImageSource : IUnknown {
    static constexpr GUID iid = com::guid("D37D974F-3E65-4EF6-971E-93E38C65D89C");
    // 3: *out (set to null first) gets a new image object, as IUnknown; returns `out`.
    virtual IUnknown** getImage(IUnknown** out, std::int32_t index) = 0;
};
