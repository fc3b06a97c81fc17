// A process going away: services leave the table one at a time, so that what a
// service's release sets off never finds a service that is already gone.
#include <gtest/gtest.h>

#include "com/object.h"
#include "process/process.h"

namespace {

constexpr GUID kFirstServiceId = com::guid("7E3B1A90-2C44-4F0B-9A61-5D8E2C7F1B01");
constexpr GUID kSecondServiceId = com::guid("7E3B1A90-2C44-4F0B-9A61-5D8E2C7F1B02");

struct IProbe : IUnknown {
    static constexpr GUID iid = com::guid("7E3B1A90-2C44-4F0B-9A61-5D8E2C7F1B03");
};

// A service that, when it goes, asks the process for the other service, the way an
// object it holds would on its own way out.
class AskingService : public com::ComObjectRoot, public IProbe {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<AskingService, IProbe>(),
                                                  com::entryAs<AskingService, IProbe, kFirstServiceId>(),
                                                  com::entryAs<AskingService, IProbe, kSecondServiceId>(),
                                                  com::endOfMap()};
        return map;
    }
    ~AskingService() override {
        if (!process) return;
        void* other = process->getService(otherId);
        // Whatever is still found must be alive: asking it for an interface works.
        if (other) {
            void* probe = nullptr;
            static_cast<IUnknown*>(other)->QueryInterface(IProbe::iid, &probe);
            if (probe) static_cast<IUnknown*>(probe)->Release();
        }
        *found = other != nullptr;
    }
    TIKO_Process* process = nullptr;
    GUID otherId{};
    bool* found = nullptr;
};

TEST(ProcessTeardown, AServiceReleasedLastFindsNoServiceThatIsGone) {
    bool firstFound = true;
    bool secondFound = true;
    {
        TIKO_Process process;
        auto* first = com::makeObject<AskingService>();
        auto* second = com::makeObject<AskingService>();
        first->process = second->process = &process;
        first->otherId = kSecondServiceId;
        second->otherId = kFirstServiceId;
        first->found = &firstFound;
        second->found = &secondFound;
        process.registerService(kFirstServiceId, static_cast<IProbe*>(first));
        process.registerService(kSecondServiceId, static_cast<IProbe*>(second));
        static_cast<IProbe*>(first)->Release();
        static_cast<IProbe*>(second)->Release();
    }
    // Whichever went first still saw the other; the one that went last saw nothing.
    EXPECT_NE(firstFound, secondFound);
}

}  // namespace
