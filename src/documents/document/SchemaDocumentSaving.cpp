// Saving a schema document to its file, or to one the user chooses.
#include "documents/document/SchemaDocument.h"

#include "foundation/ComUtilities.h"
#include "foundation/ServiceGetters.h"
#include "services/document_manager.h"
#include "services/file_service.h"
#include "services/ui_records.h"
#include "services/ui_service.h"

namespace drafel {
namespace {

constexpr std::uint32_t kSaveDialogFlags = 0x110;
constexpr std::uint32_t kOpenForWritingNew = 0x12;

// ":", "/" and "\\" cannot stand in a file name.
orsa::BasicString withoutPathCharacters(const orsa::BasicString& name) {
    orsa::BasicString out;
    for (char16_t c : name.view()) {
        const char16_t unit = c == u':' || c == u'/' || c == u'\\' ? u'_' : c;
        out.append(&unit, 1);
    }
    return out;
}

FileTypeDescription fileTypeOf(const GUID& typeId) {
    FileTypeDescription description;
    if (IDocumentManager* manager = getDocumentManager()) manager->getFileType(typeId, description);
    return description;
}

bool hasReadOnlyAttribute(const tavo::URL& target) {
    IFileService* files = getFileService();
    if (!files) return false;
    auto* info = files->getFileInfo(target, 0);
    if (!info) return false;
    const bool readOnly = (info->getAttributes() & kFileAttributeReadOnly) != 0;
    info->Release();
    return readOnly;
}

}  // namespace

orsa::BasicString SchemaDocument::proposedFileName() {
    if (!name_.empty()) return withoutPathCharacters(name_);
    orsa::BasicString proposed = title_;
    const FileTypeDescription type = fileTypeOf(kSchemaDocumentTypeId);
    if (!type.extensions.empty()) proposed.append(u".").append(type.extensions.front());
    return withoutPathCharacters(proposed);
}

bool SchemaDocument::save(std::int32_t mode) {
    if (hosted_ && mode == kSave) {
        fireEvent(&IDocumentEvents::onSaveRequested);
        return true;
    }
    tavo::URL target = url_;
    bool asked = false;
    if (mode != kSave || target.isEmpty() || hasReadOnlyAttribute(target)) {
        if (!askForTarget(target)) return false;
        asked = true;
    }
    if (!writeToUrl(target, mode)) return false;
    (void)asked;  // the recent-files entry of a save through the dialog comes with the factory
    return true;
}

bool SchemaDocument::askForTarget(tavo::URL& target) {
    IUIService* ui = getUIService();
    if (!ui) return false;
    if (hosted_) target = tavo::URL();
    const FileTypeDescription type = fileTypeOf(kSchemaDocumentTypeId);
    FileDialogParams request(kSaveDialogFlags);
    request.filters.push_back({type.description, type.filter});
    request.initialPath = target.isEmpty() ? proposedFileName() : target.securePresentation();
    if (!ui->fileDialog(request, 0, 0) || request.chosenFiles.empty()) return false;
    if (hosted_ && target.isEmpty()) {
        // Saved as a file, the document leaves its host; only one that has a disposal
        // owner can.
        if (!disposalOwner_) return false;
        const tavo::InterfacePtr<IUnknown> self(static_cast<IDocument*>(this));
        fireEvent(&IDocumentEvents::onDetached);
        disposalOwner_.reset();
        owner_.reset();
        hosted_ = false;
    }
    target = tavo::URL(u"file", request.chosenFiles.front()).normalize();
    return true;
}

bool SchemaDocument::writeToUrl(const tavo::URL& target, std::int32_t mode) {
    IFileService* files = getFileService();
    if (!files) return false;
    auto stream = tavo::InterfacePtr<IUnknown>::adopt(files->openStream(target, kOpenForWritingNew));
    if (!stream) return false;
    if (mode == kSaveCopy)
        writeSchema(stream.get());
    else
        saveTo(stream.get());
    auto file = tavo::queryInterface<IFileStream>(stream.get());
    return !file || file->flush();
}

}  // namespace drafel
