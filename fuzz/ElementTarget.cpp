// An element's stored form, read into a shape of a schema, and the module's shape
// item reading the same input.
#include "FuzzSupport.h"
#include "interfaces/ClassIds.h"
#include "schemamodel/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginRun();
    fuzz::checkElementForm(fuzz::textOf(data, size), schemamodel::kDecoration, drafel::clsid::kDecorationItem);
    return 0;
}
