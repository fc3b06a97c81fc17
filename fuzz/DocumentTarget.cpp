// A schema document read from a stored file: damaged content throws the document
// error and leaves the document as it was (its title, modified flag and schema); a
// file that reads is written, read into a fresh document and written again alike.
#include "FuzzSupport.h"
#include "interfaces/ClassIds.h"
#include "interfaces/ISchemaDocumentLink.h"
#include "quent/document.h"
#include "quent/document_exception.h"

namespace {

tavo::InterfacePtr<IDocument> newDocument() {
    auto document = fuzz::make<IDocument>(drafel::clsid::kSchemaDocument);
    fuzz::require(static_cast<bool>(document), "the process makes a schema document");
    return document;
}

tavo::InterfacePtr<IMemoryBlock> blockWith(std::string_view text) {
    auto block = fuzz::make<IMemoryBlock>(platform::kScratchMemoryBlockClass);
    fuzz::require(static_cast<bool>(block), "the platform gives a memory block");
    if (!text.empty()) block->write(text.data(), text.size());
    block->rewind();
    return block;
}

// What the document writes of itself.
std::string storedText(IDocument& document) {
    auto block = fuzz::make<IMemoryBlock>(platform::kMemoryBlockClass);
    fuzz::require(static_cast<bool>(block), "the platform gives a memory block");
    document.saveTo(block.get());
    std::string text(static_cast<std::size_t>(block->getSize()), '\0');
    block->rewind();
    text.resize(static_cast<std::size_t>(block->read(text.data(), text.size())));
    return text;
}

std::string presentation(IDocument& document) {
    orsa::BasicString text;
    return orsa::toUtf8(document.getPresentation(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginRun();
    auto document = newDocument();
    document->setTitle(u"Order");
    tavo::queryInterface<drafel::ISchemaDocumentLink>(document.get())->markModified();
    const std::string before = storedText(*document);
    tavo::queryInterface<drafel::ISchemaDocumentLink>(document.get())->markModified();
    const std::string title = presentation(*document);
    try {
        document->loadFrom(blockWith(fuzz::textOf(data, size)).get());
    } catch (const quent::DocumentException&) {
        fuzz::requireSame(title, presentation(*document), "a damaged file leaves the title and modified flag");
        fuzz::requireSame(before, storedText(*document), "a damaged file leaves the schema");
        return 0;
    }
    fuzz::require(!document->isModified(), "a read document is not modified");
    const std::string first = storedText(*document);
    auto again = newDocument();
    again->loadFrom(blockWith(first).get());
    fuzz::requireSame(first, storedText(*again), "a written document reads and writes alike");
    return 0;
}
