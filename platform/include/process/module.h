// TIKO_Module: a component library's module object and the class registrar.
#pragma once

#include "process/process.h"
#include "tavo/resource_bundle.h"

class TIKO_Process;

// Registers and revokes the classes of a module's list with a process.
class TIKO_API TIKO_ClassRegistrar {
  public:
    virtual ~TIKO_ClassRegistrar();
    // Makes the record's class factory (when not yet made) and registers it.
    virtual void registerEntry(TIKO_Process* process, ClassMapEntry& entry);
    virtual void revokeEntry(TIKO_Process* process, ClassMapEntry& entry);
};

class TIKO_API TIKO_Module {
  public:
    TIKO_Module(const char* name, const char* version) noexcept : name_(name), version_(version) {}

    void initialize();
    void cleanup();
    // Walks the class list from its head and registers, or revokes, every entry.
    void registerAll(TIKO_Process* process, TIKO_ClassRegistrar* registrar);
    void revokeAll(TIKO_Process* process, TIKO_ClassRegistrar* registrar);

    // Makes `entry` the new head of the class list (the classes' static initialisers).
    void link(ClassMapEntry& entry) noexcept {
        entry.next = classList_;
        classList_ = &entry;
    }
    ClassMapEntry* classList() const noexcept { return classList_; }
    const char* name() const noexcept { return name_; }
    const char* version() const noexcept { return version_; }
    void setBundle(TIKO_ResourceBundle* bundle) noexcept { bundle_ = bundle; }
    TIKO_ResourceBundle* bundle() const noexcept { return bundle_; }
    bool initialized() const noexcept { return state_ != nullptr; }

  private:
    void* state_ = nullptr;
    const char* name_;
    const char* version_;
    ClassMapEntry* classList_ = nullptr;
    TIKO_ResourceBundle* bundle_ = nullptr;
};
