// Small named functions that make platform objects by class id and cast interface
// pointers. All follow one failure rule: the result is an empty smart pointer,
// never an exception.
#pragma once

#include "process/process.h"
#include "schemamodel/interfaces.h"
#include "services/command_band.h"
#include "services/platform_objects.h"
#include "services/recent_style_list.h"
#include "siro/help.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"
#include "tavo/value_objects.h"


namespace drafel {

// Creates an object of `clsid` with interface I through `process`; empty on failure.
template <class I>
void createObjectOf(tavo::InterfacePtr<I>& result, const GUID& clsid, TIKO_Process* process) {
    // Cleared before anything can fail, so a caller that passes a filled pointer gets it back
    // empty on each failure path and cannot mistake its old object for a new one.
    result.reset();
    // A null process counts as a failed creation. The overload without a process relies on this
    // test, as it passes on tavo::current_process() unchecked.
    if (!process) return;
    // Starts as null so that a call that reports success without delivering an object is still
    // recognised below.
    void* object = nullptr;
    if (process->createObject(clsid, I::iid, &object) && object) result = tavo::InterfacePtr<I>::adopt(static_cast<I*>(object));
}

template <class I>
void createObjectOf(tavo::InterfacePtr<I>& result, const GUID& clsid) {
    createObjectOf(result, clsid, tavo::current_process());
}

// Asks `source` for interface I, writing straight into the result.
template <class I, class Source>
void queryObjectAs(tavo::InterfacePtr<I>& result, Source* source) {
    // putVoid hands out the raw place of the pointer, so the old content has to go first. The
    // caller therefore needs a reference to `source` other than the one in `result`, since that
    // one is dropped before the query; assignObjectAs uses the opposite order for that case.
    result.reset();
    // The HRESULT is not needed: by the COM rules a refused query sets the out pointer to null, so
    // an empty `result` stands for both a null source and a missing interface.
    if (source) source->QueryInterface(I::iid, result.putVoid());
}

// Template deduction does not turn a smart pointer into a plain one, so this form needs its own
// overload. An empty `source` passes on null and leaves `result` empty.
template <class I, class Source>
void queryObjectAs(tavo::InterfacePtr<I>& result, const tavo::InterfacePtr<Source>& source) {
    queryObjectAs(result, source.get());
}

// Keeps interface I of `source` in `target`: query first, then store, then release
// the previous pointer, so that assigning the object already held keeps one reference.
template <class I, class Source>
void assignObjectAs(tavo::InterfacePtr<I>& target, Source* source) {
    // Stays null when `source` is null or does not offer I. The target then ends up empty; it does
    // not keep its former object.
    I* queried = nullptr;
    // The query must run while `target` still holds its old pointer, because that may be the last
    // reference that keeps `source` alive.
    if (source) source->QueryInterface(I::iid, reinterpret_cast<void**>(&queried));
    // detach takes the old pointer out without releasing it, which leaves its reference to the
    // explicit Release at the end.
    I* previous = target.detach();
    target = tavo::InterfacePtr<I>::adopt(queried);
    // Released last, since this may destroy the old object and run its code while `target` already
    // has its new value. For an object held once and assigned to itself the count goes from 1 to 2
    // with the query and back to 1 here.
    if (previous) previous->Release();
}

// Class ids of the platform objects the module makes.
namespace classes {
// The ids are evaluated at compile time, and `inline` gives each constant one address in the whole
// program, however many sources include this header. An id by itself says nothing about the
// interface; the create functions below make that pairing.
inline constexpr GUID kGraphicalSchema = com::guid("10FA6B3B-2595-4580-9825-7653BC52E649");
inline constexpr GUID kGraphicalSchemaValue = com::guid("5194DA86-1031-4DF9-AE88-BEDF56D58390");
inline constexpr GUID kSchemaContext = com::guid("2E59719E-D8ED-453C-AD13-7B4DB178375B");
inline constexpr GUID kViewProperties = com::guid("0F7D1758-9069-4925-A15C-814D3C286C48");
// The in and out holders are two classes with an interface each. Swapping their ids would still
// compile, as both are plain GUIDs, and would show only when the object is made.
inline constexpr GUID kListInStreamHolder = com::guid("25802095-C067-4AD9-B340-B23A2349FEC3");
inline constexpr GUID kListOutStreamHolder = com::guid("E3DDF5CD-4150-41B9-9D92-8B2E7CF39DD5");
inline constexpr GUID kDocumentOpener = com::guid("61451096-16EC-4A8C-A5F9-7645236C212E");
inline constexpr GUID kDocumentPresentation = com::guid("85B1A2C0-6600-4554-BC74-9525FDE574FF");
inline constexpr GUID kRecentFileEntry = com::guid("23E67390-6BC4-11D5-BF72-0050BAE2BC79");
inline constexpr GUID kPrintSettings = com::guid("A53CCDBC-FE55-4017-A7A4-77446835A670");
inline constexpr GUID kPrinterDevice = com::guid("5DBBFF25-0EDE-432C-83B0-AF6D17992A8D");
inline constexpr GUID kReferenceDeviceFactory = com::guid("6D22CAD8-950A-4568-AB53-9B7EEE3B5D7E");
inline constexpr GUID kStandardTexts = com::guid("A9B3BC01-8878-4366-9EA4-40FF74D73AC6");
inline constexpr GUID kValueList = com::guid("2D490C70-0148-462F-B512-CD8F0A8CC42B");
inline constexpr GUID kValueTypes = com::guid("112ADCAB-9658-4654-907D-5377097C4E6F");
inline constexpr GUID kMethodCallInfo = com::guid("AD84EA87-4405-499E-BC79-C8FFACAD9AF9");
// Differs from kFontValue in a single digit of the first group, C5 here and C6 there, so take care
// when copying either of them.
inline constexpr GUID kColorValue = com::guid("9CD510C5-ABFC-11D4-9434-004095E12FC7");
inline constexpr GUID kFontValue = com::guid("9CD510C6-ABFC-11D4-9434-004095E12FC7");
inline constexpr GUID kBorderValue = com::guid("641FE713-E640-429A-90A9-56AF40D7F41F");
inline constexpr GUID kPictureValue = com::guid("85D76168-7B84-4321-89CC-E04A68E81047");
inline constexpr GUID kPictureProvider = com::guid("F8BF90F7-1C15-4761-8A50-849ADC6D2C60");
inline constexpr GUID kImageStrip = com::guid("36ABA6D1-DA61-11D4-84C5-008048DA06DF");
inline constexpr GUID kPictureChoice = com::guid("9C9F40C8-00E5-4836-9A82-F913D3ED3836");
inline constexpr GUID kTypePictureStrip = com::guid("4257E456-2052-4746-BB3D-A867FDCF6238");
inline constexpr GUID kBitmapImage = com::guid("1646CCC2-E876-11D3-8A57-008048DA06DF");
// Not in the table of fixed creations below: createCommandBand passes this id together with the
// process it is handed. The same holds for kRecentStyleList and createRecentStyleList.
inline constexpr GUID kCommandBand = com::guid("F459D5F0-E7C0-11D4-9DCD-0050BAE2BC79");
inline constexpr GUID kRecentStyleList = com::guid("649E95CA-E319-4550-9BEF-EE49B4740822");
// Unlike kRecentStyleList, this class is made through the current process, by
// createStyleChoiceList.
inline constexpr GUID kStyleChoiceList = com::guid("1E512AAB-1B41-4EF6-9375-F0137BE9DD91");
inline constexpr GUID kPanCursor = com::guid("4423BCCA-070C-4D28-A4C5-C0D661C0CE03");
// createTextBoxElement requests this class as IOwned, so a caller that needs another interface of
// the object has to query for it afterwards.
inline constexpr GUID kTextBoxElement = com::guid("4A5D153A-6FAF-4573-87F4-3FA57AC038B4");
inline constexpr GUID kSearchResults = com::guid("F0290A4D-85B7-470F-BF06-1300A0C431A6");
// This id and kFlowchartControl have no fixed create function in this header; createObjectOf
// accepts them directly, with the interface taken from the result pointer.
inline constexpr GUID kRouteMapSearchProvider = com::guid("31FAA5DB-20A4-4486-A469-62EBE74802E1");
inline constexpr GUID kFlowchartControl = com::guid("42248403-7748-49DA-B782-E4438FD7BFF3");
inline constexpr GUID kActionPointSupport = com::guid("34E531F2-AD98-4496-AD0C-CA5F0D211741");
inline constexpr GUID kSubprocessSupport = com::guid("AF20F51A-55E8-4660-B11C-79F4AB1AC225");
// Requested as plain IUnknown, which each COM object offers, so a filled result proves only that
// the object was made. Whether it has a particular interface shows in a later query.
inline constexpr GUID kInterfaceVariantObject = com::guid("9AF9F81E-7D2C-4224-971D-71A20D4E0D29");
inline constexpr GUID kModuleContentFactory = com::guid("C384BBBA-8854-4D8D-9853-096001824DF2");
inline constexpr GUID kGraphicsObject = com::guid("B7C3AF8B-6A1E-47A6-B9B6-E03725E7B3A0");
inline constexpr GUID kDocumentFactory = com::guid("492E1273-AA58-4B55-9A97-A6A6467BFAF6");
// createValueFactory takes its class from the caller, so this id can be given to it as the
// argument, just like the id of another class that offers IValueFactory.
inline constexpr GUID kValueFactory = com::guid("1B98D45F-784E-47F1-A33F-02D9C0B4A73B");
}  // namespace classes

// Create by a fixed class, through the current process.
#define DRAFEL_CREATE_FIXED(function, Interface, clsid) \
    inline void function(tavo::InterfacePtr<Interface>& result) { createObjectOf(result, clsid); }
// Each line pairs an interface with a class id, and the compiler cannot check that the class
// offers the interface; a wrong pair gives an empty result at run time. The first line, for
// example, defines createGraphicalSchema(result), which calls createObjectOf(result,
// classes::kGraphicalSchema) and so uses the current process. A further class needs its constant
// above and a line here, before the #undef.
DRAFEL_CREATE_FIXED(createGraphicalSchema, IGraphicalSchema, classes::kGraphicalSchema)
DRAFEL_CREATE_FIXED(createGraphicalSchemaValue, IGraphicalSchemaValue, classes::kGraphicalSchemaValue)
DRAFEL_CREATE_FIXED(createSchemaContext, ISchemaContext, classes::kSchemaContext)
DRAFEL_CREATE_FIXED(createViewProperties, IViewProperties, classes::kViewProperties)
DRAFEL_CREATE_FIXED(createListInStreamHolder, IListInStreamHolder, classes::kListInStreamHolder)
DRAFEL_CREATE_FIXED(createListOutStreamHolder, IListOutStreamHolder, classes::kListOutStreamHolder)
DRAFEL_CREATE_FIXED(createDocumentOpener, IDocumentOpener, classes::kDocumentOpener)
DRAFEL_CREATE_FIXED(createDocumentPresentation, IDocumentPresentation, classes::kDocumentPresentation)
DRAFEL_CREATE_FIXED(createRecentFileEntry, IRecentFileEntry, classes::kRecentFileEntry)
DRAFEL_CREATE_FIXED(createPrintSettings, IPrintSettings, classes::kPrintSettings)
DRAFEL_CREATE_FIXED(createPrinterDevice, IPrinterDevice, classes::kPrinterDevice)
DRAFEL_CREATE_FIXED(createReferenceDeviceFactory, IReferenceDeviceFactory, classes::kReferenceDeviceFactory)
DRAFEL_CREATE_FIXED(createStandardTexts, IStandardTexts, classes::kStandardTexts)
DRAFEL_CREATE_FIXED(createValueList, IValueList, classes::kValueList)
DRAFEL_CREATE_FIXED(createValueTypes, IValueTypes, classes::kValueTypes)
DRAFEL_CREATE_FIXED(createMethodCallInfo, IMethodCallInfo, classes::kMethodCallInfo)
DRAFEL_CREATE_FIXED(createColorValue, IColorValue, classes::kColorValue)
DRAFEL_CREATE_FIXED(createFontValue, IFontValue, classes::kFontValue)
DRAFEL_CREATE_FIXED(createBorderValue, IBorderValue, classes::kBorderValue)
DRAFEL_CREATE_FIXED(createPictureValue, IPictureValue, classes::kPictureValue)
DRAFEL_CREATE_FIXED(createPictureProvider, IPictureProvider, classes::kPictureProvider)
DRAFEL_CREATE_FIXED(createImageStrip, IImageStrip, classes::kImageStrip)
DRAFEL_CREATE_FIXED(createPictureChoice, IPictureChoice, classes::kPictureChoice)
DRAFEL_CREATE_FIXED(createTypePictureStrip, ITypePictureStrip, classes::kTypePictureStrip)
DRAFEL_CREATE_FIXED(createBitmapImage, IBitmapImage, classes::kBitmapImage)
DRAFEL_CREATE_FIXED(createStyleChoiceList, IStyleChoiceList, classes::kStyleChoiceList)
DRAFEL_CREATE_FIXED(createPanCursor, IPanCursor, classes::kPanCursor)
DRAFEL_CREATE_FIXED(createTextBoxElement, IOwned, classes::kTextBoxElement)
DRAFEL_CREATE_FIXED(createSearchResults, ISearchResults, classes::kSearchResults)
DRAFEL_CREATE_FIXED(createActionPointSupport, IActionPointSupport, classes::kActionPointSupport)
DRAFEL_CREATE_FIXED(createSubprocessSupport, ISubprocessSupport, classes::kSubprocessSupport)
DRAFEL_CREATE_FIXED(createInterfaceVariantObject, IUnknown, classes::kInterfaceVariantObject)
DRAFEL_CREATE_FIXED(createModuleContentFactory, IModuleContentFactory, classes::kModuleContentFactory)
#undef DRAFEL_CREATE_FIXED

// Objects the load steps make through the process they are handed.
inline void createCommandBand(tavo::InterfacePtr<ICommandBand>& result, TIKO_Process* process) {
    // The process is passed on explicitly, so the outcome does not depend on
    // tavo::current_process() being set at that moment. A null process gives an empty result.
    createObjectOf(result, classes::kCommandBand, process);
}
// Follows the same rule as createCommandBand: the object comes from the process given, even where
// another one is current.
inline void createRecentStyleList(tavo::InterfacePtr<IRecentStyleList>& result, TIKO_Process* process) {
    createObjectOf(result, classes::kRecentStyleList, process);
}

// Create by the caller's class id (a constant, or the first class that
// TIKO_Process::findClasses lists for the interface).
#define DRAFEL_CREATE_BY_CLASS(function, Interface) \
    inline void function(tavo::InterfacePtr<Interface>& result, const GUID& clsid) { createObjectOf(result, clsid); }
// Here only the interface is fixed, and several classes may offer it. A caller that takes the id
// from findClasses must check that the list is not empty before reading its first entry, as
// soleConfigurationSupport does with its size test.
DRAFEL_CREATE_BY_CLASS(createStreamBinding, IStreamBinding)
DRAFEL_CREATE_BY_CLASS(createMemoryBlock, IMemoryBlock)
DRAFEL_CREATE_BY_CLASS(createListPersist, IListStreamPersist)
DRAFEL_CREATE_BY_CLASS(createValueFactory, IValueFactory)
DRAFEL_CREATE_BY_CLASS(createSchemaExtension, ISchemaExtension)
DRAFEL_CREATE_BY_CLASS(createLanguageInfo, ILanguageInfo)
DRAFEL_CREATE_BY_CLASS(createHelpViewer, IHelpViewer)
DRAFEL_CREATE_BY_CLASS(createConfigurationSupport, IConfigurationSupport)
#undef DRAFEL_CREATE_BY_CLASS

// Queries from a smart pointer (or a plain pointer where callers hold one). The macro
// stays defined so that the queries of the module's own interfaces are made alike.
#define DRAFEL_DEFINE_QUERY(function, Interface)                                               \
    template <class Source>                                                             \
    void function(tavo::InterfacePtr<Interface>& result, const tavo::InterfacePtr<Source>& source) { \
        queryObjectAs(result, source);                                                  \
    }                                                                                   \
    template <class Source>                                                             \
    void function(tavo::InterfacePtr<Interface>& result, Source* source) {              \
        queryObjectAs(result, source);                                                  \
    }
DRAFEL_DEFINE_QUERY(queryItemModel, IItemModel)
DRAFEL_DEFINE_QUERY(queryEventHandlersModel, IEventHandlersModel)
DRAFEL_DEFINE_QUERY(querySubprocessPointModel, ISubprocessPointModel)
DRAFEL_DEFINE_QUERY(queryViewProperties, IViewProperties)
DRAFEL_DEFINE_QUERY(querySchemaExtension, ISchemaExtension)
DRAFEL_DEFINE_QUERY(queryColorValue, IColorValue)
DRAFEL_DEFINE_QUERY(queryFontValue, IFontValue)
DRAFEL_DEFINE_QUERY(queryBorderValue, IBorderValue)
DRAFEL_DEFINE_QUERY(queryPropertyEditor, IPropertyEditor)
DRAFEL_DEFINE_QUERY(queryLocalStringEditor, ILocalStringEditor)
DRAFEL_DEFINE_QUERY(queryLocalString, tavo::ILocalString)
DRAFEL_DEFINE_QUERY(queryFormItemValue, IFormItemValue)
DRAFEL_DEFINE_QUERY(queryFormItemLayout, IFormItemLayout)
DRAFEL_DEFINE_QUERY(queryFormItemKind, IFormItemKind)
DRAFEL_DEFINE_QUERY(queryFormItemTitle, IFormItemTitle)
DRAFEL_DEFINE_QUERY(queryValueComparer, IValueComparer)

// Assignments that keep one interface of any pointer.
template <class Source>
void assignItemModel(tavo::InterfacePtr<IItemModel>& target, Source* source) {
    assignObjectAs(target, source);
}

}  // namespace drafel
