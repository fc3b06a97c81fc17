// The platform's stream objects: memory blocks, stream bindings and list-stream holders.
#pragma once

#include "com/unknown.h"

// Binds a list-stream reader or writer to a memory block or a file.
struct IStreamBinding : IUnknown {
    static constexpr GUID iid = com::guid("86EB9CD0-FFA0-4E4C-8134-05DCF57C253C");
};

// An in-memory file.
struct IMemoryBlock : IUnknown {
    static constexpr GUID iid = com::guid("BC354E75-3C37-11D4-985C-008048DA1252");
};

// A list-stream reader object; gives its tavo::ListInStream.
struct IListInStreamHolder : IUnknown {
    static constexpr GUID iid = com::guid("24865124-AB36-11D4-B9A4-008048DA0334");
};

// A list-stream writer object; gives its tavo::ListOutStream.
struct IListOutStreamHolder : IUnknown {
    static constexpr GUID iid = com::guid("24865123-AB36-11D4-B9A4-008048DA0334");
};

// Class id, save and load through the list streams.
struct IListStreamPersist : IUnknown {
    static constexpr GUID iid = com::guid("45B81B41-9540-11D4-9427-008048DA11F9");
};
