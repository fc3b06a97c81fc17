// Command bands: the layout of toolbars, menus and status fields that a module
// describes as groups of entries and hands to the band manager.
#pragma once

#include <vector>

#include "com/object.h"
#include "process/process.h"
#include "services/command_state.h"
#include "tavo/composite_id.h"
#include "tavo/interface_ptr.h"

struct ICommandBand : IUnknown {
    static constexpr GUID iid = com::guid("7DF15090-7A63-11D4-84A1-008048DA06DF");
    // Appends `count` entries to `group`; `flag` is kept with every entry, `zero` is
    // reserved and passed as 0.
    virtual void addEntries(const tavo::CompositeID& group, const CommandState* entries, int count, int flag,
                            int zero) = 0;
    // Makes `band`'s layout part of this one (the band keeps a reference).
    virtual void addBand(ICommandBand* band, int zero) = 0;
    // Ends the description of the band.
    virtual void complete() = 0;
};

namespace platform {

// The class the band objects are made by.
inline constexpr CLSID kCommandBandClass = com::guid("F459D5F0-E7C0-11D4-9DCD-0050BAE2BC79");

// One entry as the band received it, with the flag of the call that added it.
struct BandEntry {
    CommandState state;
    int flag = 0;
};

struct BandGroup {
    tavo::CompositeID id;
    std::vector<BandEntry> entries;
};

// The stand-in's band object: it keeps what it is told, for tests and listings.
class TIKO_API CommandBand : public com::ComObjectRoot, public ICommandBand {
  public:
    static const com::InterfaceEntry* interfaceMap();
    // The stand-in object behind `band`; null when the band is not one.
    static const CommandBand* from(const ICommandBand* band);

    void addEntries(const tavo::CompositeID& group, const CommandState* entries, int count, int flag,
                    int zero) override;
    void addBand(ICommandBand* band, int zero) override;
    void complete() override;

    // Groups in the order they were first given entries.
    const std::vector<BandGroup>& groups() const { return groups_; }
    // The group `id`; null when the band has no entries in it.
    const BandGroup* findGroup(const tavo::CompositeID& id) const;
    const std::vector<tavo::InterfacePtr<ICommandBand>>& addedBands() const { return addedBands_; }
    bool isComplete() const { return complete_; }

  protected:
    CommandBand() = default;
    ~CommandBand() override;

  private:
    std::vector<BandGroup> groups_;
    std::vector<tavo::InterfacePtr<ICommandBand>> addedBands_;
    bool complete_ = false;
};

}  // namespace platform
