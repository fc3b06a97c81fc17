/*
 * Implements two small platform objects that are created by class id and refuse aggregation. One
 * holds a file's URL together with its document type; the other records the topic lists it is
 * asked to show instead of opening anything, in one static list shared by all its instances.
 */
#include "services/recent_files.h"

#include "platform/catalog.h"

namespace platform {
namespace {

PlatformClassRegistration recentFileEntryClass{kRecentFileEntryClass,
                                               &com::createInstance<RecentFileEntry, com::Aggregation::refused>,
                                               {}, "RecentFileEntry"};
PlatformClassRegistration helpViewerClass{kHelpViewerClass, &com::createInstance<HelpViewer, com::Aggregation::refused>,
                                          {IHelpViewer::iid}, "HelpViewer"};

}  // namespace

const com::InterfaceEntry* RecentFileEntry::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<RecentFileEntry, IRecentFileEntry>(),
                                              com::entry<RecentFileEntry, tavo::IValue>(), com::endOfMap()};
    return map;
}

void RecentFileEntry::setFile(const tavo::URL& file, const GUID& documentType) {
    file_ = file;
    documentType_ = documentType;
}

const com::InterfaceEntry* HelpViewer::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<HelpViewer, IHelpViewer>(), com::endOfMap()};
    return map;
}

// Built on the first call and kept after the viewers are gone. Each show adds one element, even
// for an empty topic list, and callers get the list itself rather than a copy.
std::vector<std::vector<tavo::URL>>& HelpViewer::shownTopics() {
    static std::vector<std::vector<tavo::URL>> topics;
    return topics;
}

void HelpViewer::show(IUnknown*, const std::vector<tavo::URL>& topics) { shownTopics().push_back(topics); }

}  // namespace platform
