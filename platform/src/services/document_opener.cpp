/*
 * Records requests to open documents and notes of saved files instead of acting on them. The lists
 * and the prepared answer are static, so all openers share them and they can be set or read
 * without an instance. Nothing here empties them.
 */
#include "services/document_opener.h"

#include "platform/catalog.h"

namespace platform {
namespace {

PlatformClassRegistration documentOpenerClass{kDocumentOpenerClass,
                                              &com::createInstance<DocumentOpener, com::Aggregation::refused>, {},
                                              "DocumentOpener"};

}  // namespace

const com::InterfaceEntry* DocumentOpener::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<DocumentOpener, IDocumentOpener>(), com::endOfMap()};
    return map;
}

std::vector<std::pair<tavo::URL, std::int32_t>>& DocumentOpener::notedFiles() {
    static std::vector<std::pair<tavo::URL, std::int32_t>> files;
    return files;
}

std::vector<orsa::BasicString>& DocumentOpener::openRequests() {
    static std::vector<orsa::BasicString> titles;
    return titles;
}

// Returned by reference so that the answer of tryOpen can be changed; it starts as false.
bool& DocumentOpener::takesOpenRequests() {
    static bool takes = false;
    return takes;
}

// The title is logged before the answer is given, so declined requests appear in the list too.
bool DocumentOpener::tryOpen(std::int32_t, const GUID&, const orsa::BasicString& title, const orsa::BasicString&,
                             std::int32_t) {
    openRequests().push_back(title);
    return takesOpenRequests();
}

void DocumentOpener::noteSavedFile(const tavo::URL& file, std::int32_t kind) { notedFiles().emplace_back(file, kind); }

}  // namespace platform
