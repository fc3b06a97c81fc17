// Registration and display of command bands.
#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "com/object.h"
#include "services/command_band.h"
#include "services/command_state.h"
#include "tavo/composite_id.h"

struct IBandManager : IUnknown {
    static constexpr GUID iid = com::guid("8F885821-D353-11D3-8A57-008048DA06DF");
    // Describes `count` commands or bands of module `moduleName`.
    virtual void registerCommands(const char* moduleName, const CommandDescriptor* first, int count) = 0;
    virtual void registerShortcuts(const ShortcutEntry* first, int count) = 0;
    // Keeps `band` as the layout `bandId` (replacing a band registered under it before).
    virtual void registerBand(const GUID& bandId, ICommandBand* band) = 0;
    // *out gets a new reference to the layout `bandId`, or null when there is none.
    virtual void findBand(ICommandBand** out, const GUID& bandId) = 0;
    virtual void reserved7() {}
    virtual void reserved8() {}
    virtual void reserved9() {}
    virtual void reserved10() {}
    virtual void reserved11() {}
    virtual void reserved12() {}
    virtual void reserved13() {}
    virtual void reserved14() {}
    virtual void reserved15() {}
    virtual void reserved16() {}
    virtual void reserved17() {}
    virtual void reserved18() {}
    virtual void reserved19() {}
    virtual void reserved20() {}
    virtual void reserved21() {}
    virtual void reserved22() {}
    // 23: the state of these commands changed; the bands showing them ask their
    // handlers again (a manager that shows no bands has nothing to ask).
    virtual void refreshCommandStates(const std::vector<tavo::CompositeID>&) {}
};

namespace platform {

// The platform's own layouts, registered before any module loads.
inline constexpr GUID kPlatformLeadingBand = com::guid("98D87A84-F80B-4C5D-939C-BB3C4690B7B2");
inline constexpr GUID kPlatformMiddleBand = com::guid("CEADF7BC-97FD-4958-98D2-C1F4A9634118");

struct RegisteredCommand {
    std::string moduleName;
    // A copy whose texts point into the manager's own storage.
    CommandDescriptor descriptor;
};

struct RegisteredBand {
    GUID id;
    tavo::InterfacePtr<ICommandBand> band;
};

// The stand-in's band manager: it keeps everything it receives, in order.
class TIKO_API BandManager : public com::ComObjectRoot, public IBandManager {
  public:
    static const com::InterfaceEntry* interfaceMap();
    // The stand-in object behind `manager`; null when the manager is not one.
    static const BandManager* from(const IBandManager* manager);

    void registerCommands(const char* moduleName, const CommandDescriptor* first, int count) override;
    void registerShortcuts(const ShortcutEntry* first, int count) override;
    void registerBand(const GUID& bandId, ICommandBand* band) override;
    void findBand(ICommandBand** out, const GUID& bandId) override;

    const std::vector<RegisteredCommand>& descriptors() const { return descriptors_; }
    const std::vector<ShortcutEntry>& shortcuts() const { return shortcuts_; }
    // Layouts in the order their ids were first registered.
    const std::vector<RegisteredBand>& bands() const { return bands_; }
    // The layout `id` as a stand-in band; null when there is none or it is not one.
    const CommandBand* layout(const GUID& id) const;
    void refreshCommandStates(const std::vector<tavo::CompositeID>& commands) override;
    // Every list of commands handed to refreshCommandStates, in order.
    const std::vector<std::vector<tavo::CompositeID>>& refreshRequests() const { return refreshRequests_; }

  protected:
    BandManager();
    ~BandManager() override;

  private:
    const char* keepText(const char* text);

    std::vector<RegisteredCommand> descriptors_;
    std::vector<ShortcutEntry> shortcuts_;
    std::vector<RegisteredBand> bands_;
    std::vector<std::vector<tavo::CompositeID>> refreshRequests_;
    std::set<std::string, std::less<>> texts_;  // nodes never move, so their texts can be pointed at
};

// Writes every registered layout, one line per entry and per included band:
//   layout <id>: group <group id>:<n>: band|command <id>:<n> [order=..] [size=WxH] [fields=a,b] [flag=f]
//   layout <id>: includes <layout id, or "unregistered">
// Nothing is written for a manager that is not the stand-in's.
TIKO_API void writeBandLayouts(std::ostream& out, const IBandManager* manager);

}  // namespace platform
