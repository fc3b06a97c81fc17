/*
 * Builds an exception that carries a document path; its message comes from the current process's
 * document manager, or is the bare path when there is no process or the process has no such
 * service.
 */
#include "quent/document_exception.h"

#include "process/process.h"
#include "services/document_manager.h"

namespace quent {
namespace {
orsa::BasicString composedText(const orsa::BasicString& path) {
    TIKO_Process* process = tavo::current_process();
    auto* manager = process ? static_cast<IDocumentManager*>(process->getService(IDocumentManager::iid)) : nullptr;
    return manager ? manager->formatErrorText(1, path) : path;
}
}  // namespace

DocumentException::DocumentException(const orsa::BasicString& path, std::shared_ptr<const tavo::Exception> inner)
    : tavo::Exception(kDocumentExceptionId, composedText(path), std::move(inner)), kind_(1), path_(path) {}

DocumentException::~DocumentException() = default;

}  // namespace quent
