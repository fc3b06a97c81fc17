// The properties window: it shows the properties of the objects it is filled with.
#pragma once

#include <cstdint>
#include <vector>

#include "com/object.h"
#include "orsa/string.h"
#include "process/process.h"
#include "tavo/interface_ptr.h"
#include "tavo/local_string.h"
#include "tavo/text.h"
#include "tavo/value.h"

// The palette's record of one property, which a provider fills. The palette makes
// it; the numbers of kind, displayMode, percent, groupOption, textMode and typeId
// are the palette's own codes.
struct PaletteRecord {
    orsa::BasicString title;
    orsa::BasicString description;
    // The script names, English first; a static pair, or null.
    const tavo::TermPair* scriptNamePair = nullptr;
    orsa::BasicString category;
    // The script names by language: "en" and "ru".
    tavo::LocalWString scriptName;
    std::int32_t kind = 1;
    tavo::Value defaultValue;
    std::int32_t displayMode = 1;
    // Caption of a group of properties shown together, and its number of properties.
    orsa::BasicString group;
    std::int32_t percent = 200;
    std::int32_t groupSize = 1;
    std::int32_t groupOption = 0;
    std::int32_t textMode = 1;
    GUID typeId{};
    // Fields no provider writes.
    bool reservedFlag = false;
    orsa::BasicString reservedText;
    std::int32_t reservedNumber = 1;
    bool reservedSecondFlag = false;
};

// An object that describes its properties to the palette.
struct IPropertyProvider : IUnknown {
    static constexpr GUID iid = com::guid("888744E7-B616-11D4-9436-004095E12FC7");
};

// The property the palette puts its cursor on.
struct PaletteEntry {
    orsa::BasicString title;
    orsa::BasicString description;
    orsa::BasicString category;
    bool expanded = false;
};

struct IPropertyPalette : IUnknown {
    static constexpr GUID iid = com::guid("944F4464-B9FF-11D4-9436-004095E12FC7");
    virtual void reserved3() {}
    virtual void reserved4() {}
    // Shows the properties of these objects (entries may be null: an object without
    // properties); what it showed before goes.
    virtual void fill(const std::vector<IPropertyProvider*>& providers) = 0;  // 5
    // Shows the properties of one object.
    virtual void setProvider(IPropertyProvider* provider) = 0;  // 6
    // Puts these objects in place of the ones shown, without anything else.
    virtual void replaceProviders(const std::vector<IPropertyProvider*>& providers) = 0;  // 7
    // Empties the palette.
    virtual void reset() = 0;  // 8
    virtual void reserved9() {}
    // Brings the palette up (true) or lets it go (false).
    virtual void activate(bool show) = 0;  // 10
    // Whether the palette may be brought up by itself (after an item was placed).
    virtual bool canActivate() = 0;  // 11
    // Reads the values of the shown objects again; `all` also rebuilds the list.
    virtual void refresh(bool all) = 0;  // 12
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
    // Commits an edit that is still open in the palette.
    virtual void flushEdits() = 0;  // 23
    // Puts the palette's cursor on this property.
    virtual void showEntry(const PaletteEntry& entry) = 0;  // 24
};

namespace platform {

// The stand-in's palette: it keeps what it is shown and counts what it is asked.
class TIKO_API PropertyPalette : public com::ComObjectRoot, public IPropertyPalette {
  public:
    static const com::InterfaceEntry* interfaceMap();
    // The stand-in behind `palette`; null when it is not one.
    static PropertyPalette* from(IUnknown* palette);

    // The objects shown, in order (null entries kept).
    std::vector<IPropertyProvider*> shown() const;
    const PaletteEntry* currentEntry() const { return hasEntry_ ? &entry_ : nullptr; }
    bool isActive() const { return active_; }
    void setCanActivate(bool can) { canActivate_ = can; }
    int fillCount() const { return fills_; }
    int refreshCount() const { return refreshes_; }
    bool lastRefreshWasFull() const { return lastRefreshAll_; }
    int flushCount() const { return flushes_; }
    int resetCount() const { return resets_; }

    void fill(const std::vector<IPropertyProvider*>& providers) override;
    void setProvider(IPropertyProvider* provider) override;
    void replaceProviders(const std::vector<IPropertyProvider*>& providers) override;
    void reset() override;
    void activate(bool show) override { active_ = show; }
    bool canActivate() override { return canActivate_; }
    void refresh(bool all) override;
    void flushEdits() override { ++flushes_; }
    void showEntry(const PaletteEntry& entry) override;

  protected:
    PropertyPalette() = default;
    ~PropertyPalette() override = default;

  private:
    void show(const std::vector<IPropertyProvider*>& providers);

    std::vector<tavo::InterfacePtr<IPropertyProvider>> shown_;
    PaletteEntry entry_;
    bool hasEntry_ = false;
    bool active_ = false;
    bool canActivate_ = true;
    bool lastRefreshAll_ = false;
    int fills_ = 0;
    int refreshes_ = 0;
    int flushes_ = 0;
    int resets_ = 0;
};

}  // namespace platform
