/*
 * Equips an editor for one addressing attribute by querying it for interfaces and serving each one
 * it answers, so an editor without one merely skips that step. Objects are attached under kind
 * GUIDs in two passes: the general ones first, then, for a flagged owner, others under the same
 * kinds. The type pattern and the option come last, once the editor has its objects and mode.
 */
#include "routepoints/AttributeEditorSetup.h"

#include "quent/form_control.h"
#include "services/platform_objects.h"
#include "services/property_editors.h"
#include "tavo/interface_ptr.h"

namespace drafel {

namespace {

constexpr GUID kMetadataKind = com::guid("12BFDDD2-36CC-11D4-940F-008048DA11F9");
constexpr GUID kTypePicturesKind = com::guid("936EFFDE-1F59-4498-816F-8D495E205838");
constexpr GUID kMetadataObjectKind = com::guid("F1F5250E-88A8-4970-A637-1EB32BCA409E");
constexpr std::int32_t kActionPointEditorMode = 1;

// The owner's type pictures show every type of the pattern.
bool picturesShowEveryType(IUnknown* pictures, const tavo::TypeDomainPattern& pattern) {
    auto strip = tavo::queryInterface<ITypePictureStrip>(pictures);
    if (!strip) return false;
    // An empty pattern passes as soon as the strip exists. With two types of which only the first
    // has a picture, the second round answers false.
    for (const GUID& type : pattern.types) {
        tavo::InterfacePtr<IUnknown> picture;
        if (!strip->getTypePicture(type, 0, picture.put())) return false;
    }
    return true;
}

}  // namespace

void prepareAttributeEditor(IUnknown* editor, const tavo::TypeDomainPattern& pattern, ItemHost* host,
                            IUnknown* schemaContext) {
    if (!editor) return;
    const ItemHost::AttributeEditorObjects owner = host ? host->getAttributeEditorObjects()
                                                        : ItemHost::AttributeEditorObjects{};
    auto attached = tavo::queryInterface<IAttachedObjects>(editor);
    if (attached) {
        attached->attachObject(host ? host->getOwnerMetadata() : nullptr, kMetadataKind);
        attached->attachObject(schemaContext, kSchemaContextObjectKind);
        attached->attachObject(owner.typePictures, kTypePicturesKind);
    }
    if (tavo::queryInterface<IActionPointSupport>(editor)) {
        // The mode is set before initialize, so initialisation already runs with it.
        if (auto mode = tavo::queryInterface<IControlMode>(editor)) mode->setMode(kActionPointEditorMode);
        if (auto control = tavo::queryInterface<IFormControl>(editor)) {
            control->initialize();
            control->setInitFlag();
        }
    }
    if (owner.ownerFlagged && attached) {
        // All or nothing: a single type without a picture keeps both the metadata and the pictures
        // of the first pass, so the two always come from the same source.
        if (picturesShowEveryType(owner.ownerTypePictures, pattern)) {
            attached->attachObject(owner.metadataLink, kMetadataKind);
            attached->attachObject(owner.ownerTypePictures, kTypePicturesKind);
        }
        // The host is used unchecked here, which relies on the flag being false in the empty
        // record that replaces a missing host.
        attached->attachObject(host->queryMetadataObject().get(), kMetadataObjectKind);
    }
    if (auto types = tavo::queryInterface<ITypePatternEditor>(editor)) types->setTypePattern(pattern);
    if (auto option = tavo::queryInterface<IValueEditorOption>(editor)) option->setOption(true);
}

}  // namespace drafel
