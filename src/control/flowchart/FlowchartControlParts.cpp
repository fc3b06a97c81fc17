// The interface parts' operations that only keep or answer a field of the control;
// the others live with the subject they belong to.
#include "control/flowchart/FlowchartControl.h"

#include "interfaces/ClassIds.h"
#include "foundation/ComUtilities.h"
#include "foundation/StandardTextList.h"

namespace drafel {

// --- ISchemaOwner --------------------------------------------------------------------------------

void OwnerPart::setDocumentLink(ISchemaDocumentLink* link) { control().documentLink = link; }

void OwnerPart::setReadOnly(bool value) { control().readOnly = value; }
// In the host's mode 0 the host edits the form, and the field is never read-only.
bool OwnerPart::isReadOnly() { return control().getMode() != 0 && control().readOnly; }
void OwnerPart::setReadOnlyFlag(bool value) { control().readOnly = value; }
bool OwnerPart::getReadOnlyFlag() { return control().readOnly; }

void OwnerPart::setDocumentMode(bool value) { control().documentMode = value; }
bool OwnerPart::isFlowchartMode() { return control().flowchartMode; }

std::int32_t OwnerPart::getUseOutput() { return control().useOutput; }
void OwnerPart::setUseOutput(std::int32_t value) { control().useOutput = value; }

void OwnerPart::setSchemaPropertiesOnEmptySelection(bool on) { control().schemaPropertiesOnEmptySelection = on; }
void OwnerPart::setSchemaPropertiesOnFocusOnly(bool on) { control().schemaPropertiesOnFocusOnly = on; }

// The field's schema value keeps the file name; the control remembers it as the
// path its save command writes to.
orsa::BasicString& OwnerPart::getSchemaFileName(orsa::BasicString& name) {
    name = orsa::BasicString();
    if (control().schemaValue) name = control().schemaValue->getFileName();
    return name;
}
void OwnerPart::setSchemaFileName(const orsa::BasicString& name) {
    if (control().schemaValue) control().schemaValue->setFileName(name);
    control().schemaFileName = name;
}
void OwnerPart::setDefaultFileName(const orsa::BasicString& name) { control().defaultFileName = name; }

// --- ISchemaViewState ----------------------------------------------------------------------------

bool ViewStatePart::isReadOnly() { return control().owner().isReadOnly(); }

IUnknown** ViewStatePart::getModelContext(IUnknown** out) {
    if (!out) return out;
    *out = control().schemaContext.get();
    if (*out) (*out)->AddRef();
    return out;
}

bool ViewStatePart::isDocumentMode() { return control().documentMode; }

// --- IValue ---------------------------------------------------------------------------------------

const GUID* ValuePart::getTypeId() { return &clsid::kGraphicalSchemaFieldType; }

// --- IStandardTextList ---------------------------------------------------------------------------

void StandardTextsPart::getText(std::int32_t index, orsa::BasicString& text) { standardListText(index, text); }

}  // namespace drafel
