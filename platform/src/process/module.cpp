/*
 * Offers a module's linked list of class map entries to the process for registration, or takes the
 * registrations back. The module walks the list; the registrar turns one entry into a
 * ClassRegistration, obtains its factory and keeps the returned cookie in the entry. That cookie
 * is the state both directions share: zero means not registered, so repeating either call changes
 * nothing.
 */
#include "process/module.h"

#include "com/class_factory.h"

TIKO_ClassRegistrar::~TIKO_ClassRegistrar() = default;

void TIKO_ClassRegistrar::registerEntry(TIKO_Process* process, ClassMapEntry& entry) {
    // A record registered already (a second load) keeps its one registration.
    if (!process || !entry.clsid || entry.registerCookie != 0) return;
    // The factory stays in the entry after revokeEntry, so a later registration reuses it.
    if (!entry.classFactory && entry.getClassObject)
        entry.getClassObject(entry.createInstance, IClassFactory::iid, reinterpret_cast<void**>(&entry.classFactory));
    if (!entry.classFactory) return;

    ClassRegistration record;
    record.clsid = *entry.clsid;
    // The category array ends at the entry whose category is null.
    if (entry.getCategoryMap)
        if (const CategoryMapEntry* map = entry.getCategoryMap())
            for (; map->category; ++map) record.categories.push_back(*map->category);
    record.kind = entry.kind;
    if (entry.kind == kScriptType && entry.getNames)
        if (const ScriptNames* names = entry.getNames()) {
            if (names->english) record.englishName = names->english;
            if (names->russian) record.russianName = names->russian;
        }
    if (entry.kind == kServiceClass && entry.serviceId) record.serviceId = *entry.serviceId;
    if (entry.moduleName) record.moduleName = entry.moduleName;
    // registerClass counts cookies up from 1 and returns 0 for a null factory, which leaves 0 free
    // to mean not registered.
    entry.registerCookie = process->registerClass(record, static_cast<IClassFactory*>(entry.classFactory));
}

void TIKO_ClassRegistrar::revokeEntry(TIKO_Process* process, ClassMapEntry& entry) {
    if (!process || entry.registerCookie == 0) return;
    process->revokeClass(entry.registerCookie);
    entry.registerCookie = 0;
}

namespace {
// The component library's module state: only its existence is observable here.
int moduleStateToken = 0;
}  // namespace

void TIKO_Module::initialize() { state_ = &moduleStateToken; }

void TIKO_Module::cleanup() { state_ = nullptr; }

void TIKO_Module::registerAll(TIKO_Process* process, TIKO_ClassRegistrar* registrar) {
    if (!registrar) return;
    for (ClassMapEntry* e = classList_; e; e = e->next) registrar->registerEntry(process, *e);
}

void TIKO_Module::revokeAll(TIKO_Process* process, TIKO_ClassRegistrar* registrar) {
    if (!registrar) return;
    for (ClassMapEntry* e = classList_; e; e = e->next) registrar->revokeEntry(process, *e);
}
