// Objects of the platform that the module makes by class id.
#pragma once

#include "com/unknown.h"
#include "services/comparison.h"  // IValueComparer, handed to item comparisons

// Opens the editor window of a document; saves to a file.
struct IDocumentOpener : IUnknown {
    static constexpr GUID iid = com::guid("F963B157-E772-40EF-BEE0-AB539207DE0A");
};

// Presentation text and window of a document.
struct IDocumentPresentation : IUnknown {
    static constexpr GUID iid = com::guid("D38DD0C9-03F9-4B57-A51F-6548BC1CE857");
};

// An entry of the recent-files list.
struct IRecentFileEntry : IUnknown {
    static constexpr GUID iid = com::guid("D98D6F70-6BB1-11D5-BF72-0050BAE2BC79");
};

// Page and print settings.
struct IPrintSettings : IUnknown {
    static constexpr GUID iid = com::guid("552C4C30-F3A5-430F-8DD5-501B6BBA72FD");
};

// The printer device of a print job.
struct IPrinterDevice : IUnknown {
    static constexpr GUID iid = com::guid("3125196F-967F-4B6D-82AC-65871D09160E");
};

// Makes the reference graphics device of a control.
struct IReferenceDeviceFactory : IUnknown {
    static constexpr GUID iid = com::guid("FD876888-3155-4C7B-A33D-5367376A8082");
};

// The choice list of a style picker.
struct IStyleChoiceList : IUnknown {
    static constexpr GUID iid = com::guid("BDAEB1E2-F4D5-41F0-8AB3-3C1EF364F241");
};

// The cursor of middle-button panning.
struct IPanCursor : IUnknown {
    static constexpr GUID iid = com::guid("F05DE04C-ED9C-4140-9EE4-BF884815AB24");
};

// An element owned by a control (the text box of the title editor).
struct IOwned : IUnknown {
    static constexpr GUID iid = com::guid("22D22380-87E3-11D4-9425-008048DA11F9");
};

// The platform's searcher of multi-language texts.
struct ISearchResults : IUnknown {
    static constexpr GUID iid = com::guid("474D2D98-67B5-4E86-9E09-8A37802943D9");
};

// The single language of a configuration.
struct ILanguageInfo : IUnknown {
    static constexpr GUID iid = com::guid("37DEC923-E701-4865-B264-E09C9275B95F");
};

// Shows help topics.
struct IHelpViewer : IUnknown {
    static constexpr GUID iid = com::guid("2B2F120D-FD15-4AB6-B9A8-91CFF828C2E8");
};

// Configuration metadata behind route points.
struct IConfigurationSupport : IUnknown {
    static constexpr GUID iid = com::guid("31151A18-3EAB-4630-A783-5C8A22EBBD29");
};

// Support object of the action point properties.
struct IActionPointSupport : IUnknown {
    static constexpr GUID iid = com::guid("4F663FCF-8942-4475-9E36-4D2ED7405F40");
};

// Support object of the sub-process point.
struct ISubprocessSupport : IUnknown {
    static constexpr GUID iid = com::guid("36D0C450-55E9-44F3-B70A-67358313940B");
};

// Makes the documents of one document type.
struct IDocumentFactory : IUnknown {
    static constexpr GUID iid = com::guid("EA26B900-A5D1-11D4-942A-008048DA11F9");
};


// The value of a form element.
struct IFormItemValue : IUnknown {
    static constexpr GUID iid = com::guid("EC1B815C-060C-41FC-BF31-6A70AA53B396");
};

// The layout of a form element.
struct IFormItemLayout : IUnknown {
    static constexpr GUID iid = com::guid("0A65A1A9-ADC4-4B97-89BC-84BBAC239BAE");
};

// The kind of a form element.
struct IFormItemKind : IUnknown {
    static constexpr GUID iid = com::guid("63E6DC41-7D8E-11D4-9423-008048DA11F9");
};

// The title of a form element.
struct IFormItemTitle : IUnknown {
    static constexpr GUID iid = com::guid("1E4235BF-B9C0-4771-86EE-D0AF41685F74");
};

// A property palette editor.
struct IPropertyEditor : IUnknown {
    static constexpr GUID iid = com::guid("761FA9CD-E53D-4D11-8E68-FFA3B84B7EA8");
};

// The palette editor of a multi-language string.
struct ILocalStringEditor : IUnknown {
    static constexpr GUID iid = com::guid("0558B347-0A59-449E-BD52-50C12F66883D");
};
// The strip of type pictures a module provides for the platform's type lists.
struct ITypePictureStrip : IUnknown {
    static constexpr GUID iid = com::guid("56898F54-FF42-4894-9232-C001C82A5581");
};
