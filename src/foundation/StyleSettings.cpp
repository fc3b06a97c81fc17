/*
 * Tells the platform, through the process it is handed, about two style settings and one file
 * type. Each registration first gets its service from that process, then builds what it registers,
 * and last hands it over; the services must therefore be present before these steps run.
 */
#include "foundation/StyleSettings.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"

namespace drafel {

// The table is static because callers get a pointer to it; the end entry marks where a reader
// stops.
const com::InterfaceEntry* FlowchartStyleProvider::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<FlowchartStyleProvider, ISettingsRegistration>(),
                                              com::endOfMap()};
    return map;
}

void FlowchartStyleProvider::registerSettings(TIKO_Process* process) {
    ISettingsStorage* storage = getSettingsStorage(process);
    tavo::InterfacePtr<IRecentStyleList> list;
    createRecentStyleList(list, process);
    if (list) list->resize(0);
    // Each setting gets its own value object around the one list.
    storage->registerSetting(kLineStylesSettingKey, kRecentStyleSettingKind, tavo::Value(list.get()));
    // The kind is the same for both settings, so the key alone keeps border styles apart from line
    // styles.
    storage->registerSetting(kBorderStylesSettingKey, kRecentStyleSettingKind, tavo::Value(list.get()));
}

void registerFileType(TIKO_Process* process) {
    IDocumentManager* manager = getDocumentManager(process);
    FileTypeDescription description;
    description.typeId = kStoredSchemaDocumentType;
    description.description = loadModuleText("IDS_DOCTEXT");
    // The filter is a pattern and the extension below is bare, without a dot; a change to one
    // needs the same change to the other.
    description.filter = u"*.qsh";
    description.extensions.push_back(u"qsh");
    description.flags[0] = 1;
    description.flags[1] = 1;
    description.number = 70.0;
    description.picture = tavo::TqPicture(tavo::URL(u"tqres", u"kelda/_fileTypeQSH.zip"));

    // A factory that cannot be made is passed on as null, as when any creation fails.
    tavo::InterfacePtr<IDocumentFactory> factory;
    // The local pointer holds its reference until this function returns, so the factory is alive
    // throughout the registration call.
    createObjectOf(factory, classes::kDocumentFactory, process);
    manager->registerDocumentType(description, factory.get(), 0);
}

}  // namespace drafel
