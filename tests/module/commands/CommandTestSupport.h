// Shared pieces of the command-registration tests: the GUIDs written out as the
// platform knows them (not taken from the module's headers, so a wrong constant
// there shows), short readable names for them, and a fixture with a standard
// process whose objects must all be gone once it is destroyed.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "memra/memra.h"
#include "platform/catalog.h"
#include "services/band_manager.h"
#include "services/command_band.h"

namespace drafel::test {

inline constexpr GUID kOwn = com::guid("B42B6639-26CD-4F96-81CD-DC4F3E115AD1");
inline constexpr GUID kStd{};
inline constexpr GUID kD719 = com::guid("D71989D3-4D9A-419A-BF01-0162CBE47C76");
inline constexpr GUID k916A = com::guid("916A70F2-51B5-4B87-8687-6F3909CAA51E");
inline constexpr GUID kB78F = com::guid("B78F2E80-EC68-11D4-9DCF-0050BAE2BC79");
inline constexpr GUID k6B72 = com::guid("6B7291BF-BCD2-41AF-BAC7-414D47CC6E6A");
inline constexpr GUID kSep = com::guid("9D0A2E40-B978-11D4-84B6-008048DA06DF");

inline constexpr GUID kRouteMapLayout = com::guid("C46485FA-DC1C-400E-875E-C2B48EDCB5C0");
inline constexpr GUID kGraphicalLayout = com::guid("3019719F-7B9C-46FA-8F5C-D44F85839BD8");
inline constexpr GUID kFlowchartLayout = com::guid("2C74D409-547F-4C2E-912A-7A9F39BFE7D8");
inline constexpr GUID kLeadingLayout = com::guid("98D87A84-F80B-4C5D-939C-BB3C4690B7B2");
inline constexpr GUID kMiddleLayout = com::guid("CEADF7BC-97FD-4958-98D2-C1F4A9634118");

inline constexpr GUID kCommandBandClass = com::guid("F459D5F0-E7C0-11D4-9DCD-0050BAE2BC79");

// "own", "Std", "D719", ... for the groups above; the full text for any other GUID.
inline std::string shortName(const GUID& g) {
    struct Named {
        GUID id;
        const char* name;
    };
    static const Named names[] = {{kOwn, "own"},   {kStd, "Std"},   {kD719, "D719"},
                                  {k916A, "916A"}, {kB78F, "B78F"}, {k6B72, "6B72"},
                                  {kSep, "sep"},   {kRouteMapLayout, "C464"}, {kGraphicalLayout, "3019"},
                                  {kFlowchartLayout, "2C74"}, {kLeadingLayout, "98D8"}, {kMiddleLayout, "CEAD"}};
    for (const Named& n : names)
        if (n.id == g) return n.name;
    return com::toString(g);
}

inline std::string shortName(const tavo::CompositeID& id) { return shortName(id.group) + ":" + std::to_string(id.number); }

// One band entry as "band D719:109 order=5 size=80x12 fields=3,3 flag=1"; anything
// else that differs from a fresh record is named, so that a stray field shows.
inline std::string describe(const platform::BandEntry& entry) {
    const CommandState& s = entry.state;
    const CommandState fresh(s.id);
    std::ostringstream out;
    out << (s.numbers[0] == 1 ? "band " : "command ") << shortName(s.id);
    if (s.order != 0.0) out << " order=" << s.order;
    if (!(s.size == tavo::kEmptySize)) out << " size=" << s.size.cx << 'x' << s.size.cy;
    if (s.numbers[1] != 0 || s.numbers[2] != 0) out << " fields=" << s.numbers[1] << ',' << s.numbers[2];
    if (entry.flag != 0) out << " flag=" << entry.flag;
    if (s.numbers[0] != 0 && s.numbers[0] != 1) out << " kind=" << s.numbers[0];
    if (!(s.tag == GUID{})) out << " tag=" << shortName(s.tag);
    if (s.object) out << " object";
    bool otherFields = s.reserved1 != 0 || s.reserved2[0] != 0 || s.reserved2[1] != 0 || s.reserved3 != 0 ||
                       s.reserved4 != 0;
    for (int i = 0; i < 7; ++i) otherFields = otherFields || s.flags[i] != fresh.flags[i];
    if (otherFields) out << " other-fields-changed";
    return out.str();
}

// A process with the platform's services; TearDown destroys it and checks that no
// platform block (component object, string block) outlives it.
class CommandRegistrationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        blocksAtStart_ = memra::liveBlocks();
        process_ = platform::createStandardProcess(false);
    }
    void TearDown() override {
        process_.reset();
        EXPECT_EQ(memra::liveBlocks(), blocksAtStart_) << "objects outlived the process";
    }

    TIKO_Process* process() const { return process_.get(); }
    IBandManager* bandManager() const { return static_cast<IBandManager*>(process_->getService(IBandManager::iid)); }
    const platform::BandManager& standIn() const {
        const platform::BandManager* manager = platform::BandManager::from(bandManager());
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

  private:
    std::size_t blocksAtStart_ = 0;
    std::unique_ptr<TIKO_Process> process_;
};

// The reference count of `object` (one AddRef and one Release).
inline ULONG referenceCount(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

}  // namespace drafel::test
