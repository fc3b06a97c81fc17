// Saving a schema document to its file, or to one the user chooses.
#include "documents/document/SchemaDocument.h"

#include "foundation/ComUtilities.h"
#include "foundation/ServiceGetters.h"
#include "services/document_manager.h"
#include "services/file_service.h"
#include "services/recent_style_list.h"
#include "services/settings_storage.h"
#include "tavo/value_type.h"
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

// The platform's recent-files list: read before a save through the dialog writes, and
// given the saved file afterwards. Without the stored list, its list interface or an
// entry object nothing is added; the save is not affected.
class RecentFiles {
  public:
    static RecentFiles read() {
        RecentFiles recent;
        if (ISettingsStorage* storage = getSettingsStorage()) {
            recent.value_ = storage->getSetting(kRecentFilesKey);
            recent.list_ = tavo::queryInterface<IRecentStyleList>(recent.value_.getObject());
        }
        return recent;
    }
    void add(const tavo::URL& file, const GUID& documentType) {
        ISettingsStorage* storage = getSettingsStorage();
        if (!list_ || !storage) return;
        tavo::InterfacePtr<IRecentFileEntry> entry;
        createRecentFileEntry(entry);
        if (!entry) return;
        entry->setFile(file, documentType);
        auto entryValue = tavo::queryInterface<tavo::IValue>(entry.get());
        tavo::value_list_item item;
        item.value = tavo::Value(static_cast<IUnknown*>(entryValue.get()));
        list_->insertItem(item, 0);
        storage->setSetting(kRecentFilesKey, value_);
    }

  private:
    static constexpr const char16_t* kRecentFilesKey = u"App/MRUFileList";
    tavo::Value value_;
    tavo::InterfacePtr<IRecentStyleList> list_;
};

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
    RecentFiles recent;
    if (mode != kSave || target.isEmpty() || hasReadOnlyAttribute(target)) {
        if (!askForTarget(target)) return false;
        if (mode != kSaveCopy) recent = RecentFiles::read();
    }
    if (!writeToUrl(target, mode)) return false;
    recent.add(target, kSchemaDocumentTypeId);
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
        leaveDisposalOwner();
        owner_.reset();
        hosted_ = false;
        // The platform's document manager keeps the document open from now on.
        if (IDocumentManager* manager = getDocumentManager()) manager->adoptDocument(this);
    }
    target = tavo::URL(u"file", request.chosenFiles.front()).normalize();
    return true;
}

// A file the service cannot open or write is shown to the user and the save fails;
// the document keeps its file, title and modified flag. Other errors pass on.
bool SchemaDocument::writeToUrl(const tavo::URL& target, std::int32_t mode) {
    IFileService* files = getFileService();
    if (!files) return false;
    try {
        auto stream = tavo::InterfacePtr<IUnknown>::adopt(files->openStream(target, kOpenForWritingNew));
        if (!stream) return false;
        if (mode == kSaveCopy)
            writeSchema(stream.get());
        else
            saveTo(stream.get());
        auto file = tavo::queryInterface<IFileStream>(stream.get());
        return !file || file->flush();
    } catch (const tavo::Exception& error) {
        if (error.id() != platform::kFileErrorId) throw;
        if (IUIService* ui = getUIService()) ui->reportException(error, 0, true, 0, ExceptionReportOptions{});
        return false;
    }
}

}  // namespace drafel
