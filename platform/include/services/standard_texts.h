// The stand-in's standard texts: one table of texts by number per process. The
// process offers it as a service, and every object made by the standard-texts class
// is that table, so what a test or the host puts in is what the module reads.
#pragma once

#include <cstdint>
#include <map>

#include "com/object.h"
#include "orsa/string.h"
#include "process/process.h"
#include "tavo/value_objects.h"

namespace platform {

// Class id of the standard texts, the one the module makes them by.
inline constexpr GUID kStandardTextsClass = com::guid("A9B3BC01-8878-4366-9EA4-40FF74D73AC6");

// Starts empty: the platform's real texts are its own, and a stand-in that made some up
// would let a test pass on words nobody chose. Numbers without a text answer "".
class TIKO_API StandardTexts : public com::ComObjectRoot, public IStandardTexts {
  public:
    static const com::InterfaceEntry* interfaceMap();
    // The table of `process`; null when the process offers none.
    static StandardTexts* of(TIKO_Process& process);

    void setText(std::int32_t number, const orsa::BasicString& text) { texts_[number] = text; }
    void removeText(std::int32_t number) { texts_.erase(number); }
    void clear() { texts_.clear(); }

    void getText(std::int32_t number, orsa::BasicString& text) override;

  protected:
    StandardTexts() = default;
    ~StandardTexts() override = default;

  private:
    std::map<std::int32_t, orsa::BasicString> texts_;
};

}  // namespace platform
