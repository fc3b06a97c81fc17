// A line's stored form, read into a line of a schema, and the module's line item
// reading the same input.
#include "FuzzSupport.h"
#include "interfaces/ClassIds.h"
#include "schemamodel/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginRun();
    fuzz::checkElementForm(fuzz::textOf(data, size), schemamodel::kLine, drafel::clsid::kLineItem);
    return 0;
}
