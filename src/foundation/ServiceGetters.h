// The process-wide services, borrowed: callers never release them nor keep them
// beyond the current operation. Each getter asks the current process; its lookup
// twin asks the process it is given (the load steps, which are handed one).
#pragma once

#include "process/process.h"

#include "services/ui_service.h"
#include "services/appearance_service.h"
#include "services/window_service.h"
#include "services/notification_service.h"
#include "services/file_service.h"
#include "services/settings_storage.h"
#include "services/picture_service.h"
#include "services/property_palette.h"
#include "services/band_manager.h"
#include "services/class_presentation_registry.h"
#include "services/line_class_registry.h"
#include "services/border_class_registry.h"
#include "services/clipboard_service.h"
#include "services/document_manager.h"
#include "services/output_mode_setting.h"
#include "services/boolean_switch.h"

namespace drafel {

// The service with interface I of `process`; null without a process or service.
template <class I>
I* lookupService(TIKO_Process* process) {
    // The cast checks nothing at run time: the process must answer I::iid with a pointer to that
    // very interface. No reference is taken here, which is why callers have nothing to release.
    // Nothing is cached either, so each call asks the process again and a service that was absent
    // earlier can be found later.
    return process ? static_cast<I*>(process->getService(I::iid)) : nullptr;
}

// The pattern of every pair below: the first overload takes the process to ask, the second
// supplies the current one. The return type and the template argument must name the same
// interface; a slip between unrelated interfaces does not compile.
inline IUIService* getUIService(TIKO_Process* process) { return lookupService<IUIService>(process); }
// Null when there is no current process or it has no such service, so test the result before use,
// as checkPrintersInstalled does before it shows its message.
inline IUIService* getUIService() { return lookupService<IUIService>(tavo::current_process()); }
// Passing a null process is not the same as passing none: getAppearanceService(nullptr) answers
// null, while getAppearanceService() asks the current process.
inline IAppearanceService* getAppearanceService(TIKO_Process* process) { return lookupService<IAppearanceService>(process); }
inline IAppearanceService* getAppearanceService() { return lookupService<IAppearanceService>(tavo::current_process()); }
inline IWindowService* getWindowService(TIKO_Process* process) { return lookupService<IWindowService>(process); }
inline IWindowService* getWindowService() { return lookupService<IWindowService>(tavo::current_process()); }
inline INotificationService* getNotificationService(TIKO_Process* process) { return lookupService<INotificationService>(process); }
inline INotificationService* getNotificationService() { return lookupService<INotificationService>(tavo::current_process()); }
inline IFileService* getFileService(TIKO_Process* process) { return lookupService<IFileService>(process); }
inline IFileService* getFileService() { return lookupService<IFileService>(tavo::current_process()); }
// The settings registration uses this form, because it is handed the process whose storage must
// receive the settings.
inline ISettingsStorage* getSettingsStorage(TIKO_Process* process) { return lookupService<ISettingsStorage>(process); }
inline ISettingsStorage* getSettingsStorage() { return lookupService<ISettingsStorage>(tavo::current_process()); }
inline IPictureService* getPictureService(TIKO_Process* process) { return lookupService<IPictureService>(process); }
inline IPictureService* getPictureService() { return lookupService<IPictureService>(tavo::current_process()); }
inline IPropertyPalette* getPropertyPalette(TIKO_Process* process) { return lookupService<IPropertyPalette>(process); }
inline IPropertyPalette* getPropertyPalette() { return lookupService<IPropertyPalette>(tavo::current_process()); }
inline IBandManager* getBandManager(TIKO_Process* process) { return lookupService<IBandManager>(process); }
inline IBandManager* getBandManager() { return lookupService<IBandManager>(tavo::current_process()); }
// The three class registries, for presentations, lines and borders, are separate services with
// their own interface ids; finding one says nothing about the others.
inline IClassPresentationRegistry* getClassPresentationRegistry(TIKO_Process* process) { return lookupService<IClassPresentationRegistry>(process); }
inline IClassPresentationRegistry* getClassPresentationRegistry() { return lookupService<IClassPresentationRegistry>(tavo::current_process()); }
inline ILineClassRegistry* getLineClassRegistry(TIKO_Process* process) { return lookupService<ILineClassRegistry>(process); }
inline ILineClassRegistry* getLineClassRegistry() { return lookupService<ILineClassRegistry>(tavo::current_process()); }
inline IBorderClassRegistry* getBorderClassRegistry(TIKO_Process* process) { return lookupService<IBorderClassRegistry>(process); }
inline IBorderClassRegistry* getBorderClassRegistry() { return lookupService<IBorderClassRegistry>(tavo::current_process()); }
inline IClipboardService* getClipboardService(TIKO_Process* process) { return lookupService<IClipboardService>(process); }
inline IClipboardService* getClipboardService() { return lookupService<IClipboardService>(tavo::current_process()); }
// registerFileType asks here with the process it was given, and makes its document factory for
// that same process.
inline IDocumentManager* getDocumentManager(TIKO_Process* process) { return lookupService<IDocumentManager>(process); }
inline IDocumentManager* getDocumentManager() { return lookupService<IDocumentManager>(tavo::current_process()); }
inline IOutputModeSetting* getOutputModeSetting(TIKO_Process* process) { return lookupService<IOutputModeSetting>(process); }
inline IOutputModeSetting* getOutputModeSetting() { return lookupService<IOutputModeSetting>(tavo::current_process()); }
// The lookup key is IBooleanSwitch::iid, not the class id of the implementing class, so the
// service is found under the id it is offered by.
inline IBooleanSwitch* getBooleanSwitch(TIKO_Process* process) { return lookupService<IBooleanSwitch>(process); }
inline IBooleanSwitch* getBooleanSwitch() { return lookupService<IBooleanSwitch>(tavo::current_process()); }

}  // namespace drafel
