// Interfaces of the schema model module: schemas, element models and their companions.
#pragma once

#include "com/unknown.h"

// A graphical schema (the same object answers as the schema model).
struct IGraphicalSchema : IUnknown {
    static constexpr GUID iid = com::guid("1E21E633-A2F9-4BB7-8AAA-CC63BC4354B5");
};

// The script value of a graphical schema.
struct IGraphicalSchemaValue : IUnknown {
    static constexpr GUID iid = com::guid("5BAEFCCD-E329-46C3-A177-FF48A10A25F5");
};

// The context of a control or a document: languages, design alias.
struct ISchemaContext : IUnknown {
    static constexpr GUID iid = com::guid("3B095890-1DDE-47E8-A225-FD77D7B31310");
};

// The view properties of a schema: grid, print settings.
struct IViewProperties : IUnknown {
    static constexpr GUID iid = com::guid("937FD52A-F927-40D1-AB5A-9EDDCD57AA3E");
};

// The general model of one element of a schema.
struct IItemModel : IUnknown {
    static constexpr GUID iid = com::guid("134A8449-5584-45DC-9A6B-B398959C0798");
};

// The event-handler names an element's model holds.
struct IEventHandlersModel : IUnknown {
    static constexpr GUID iid = com::guid("344334C7-17BF-4761-BE6A-037AE8EF09C6");
};

// The model of a sub-process point.
struct ISubprocessPointModel : IUnknown {
    static constexpr GUID iid = com::guid("95D43723-AE22-4128-A062-6CACABC80690");
};

// Another module's extension attached to a schema.
struct ISchemaExtension : IUnknown {
    static constexpr GUID iid = com::guid("C97AF3F5-AFFF-4EBB-8BC5-247944A5987B");
};
