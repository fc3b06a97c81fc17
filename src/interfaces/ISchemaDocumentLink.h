// The link from a control to the schema document it edits.
#pragma once

#include "com/unknown.h"
#include "tavo/url.h"

namespace drafel {

struct ISchemaDocumentLink : IUnknown {
    static constexpr GUID iid = com::guid("07D95677-00F0-416D-A28C-AAD683B1280F");
    // 3: sets the document's modified flag, tells its listeners and refreshes the
    // window titles.
    virtual void markModified() = 0;
    // 4: refreshes the window titles.
    virtual void refreshTitle() = 0;
    // 5: reads the document's content from the file the URL names.
    virtual void openFromFile(const tavo::URL& file) = 0;
};

}  // namespace drafel
