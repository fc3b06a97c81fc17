// The transitions of a switch point: the codes and, beside them, the transition
// records. The two lists are kept independently, so that they may differ in length
// while a caller adds a transition in two steps.
#pragma once

#include <cstdint>
#include <vector>

#include "orsa/string.h"
#include "schemamodel/records.h"
#include "tavo/list_stream.h"

namespace schemamodel {

class SwitchTransitions {
  public:
    std::int32_t codeCount() const { return static_cast<std::int32_t>(codes_.size()); }
    // Null for an index outside.
    const orsa::BasicString* code(std::int32_t index) const;
    // Stores without any check; nothing for an index outside.
    void setCode(std::int32_t index, const orsa::BasicString& code);
    // Stores unless another transition has the code; false (nothing stored) otherwise
    // or for an index outside.
    bool setCodeIfUnused(std::int32_t index, const orsa::BasicString& code);
    // Appends a generated code unique among the codes and returns its index.
    std::int32_t addGeneratedCode(std::int32_t scriptVariant);
    void removeCode(std::int32_t index);
    std::int32_t find(const orsa::BasicString& code) const;

    const std::vector<SwitchTransition>& records() const { return records_; }
    std::int32_t recordCount() const { return static_cast<std::int32_t>(records_.size()); }
    void setRecords(const std::vector<SwitchTransition>& records) { records_ = records; }

    void save(tavo::ListOutStream& out) const;
    static SwitchTransitions load(tavo::ListInStream& in);
    friend bool operator==(const SwitchTransitions&, const SwitchTransitions&) = default;

  private:
    bool inRange(std::int32_t index) const { return index >= 0 && index < codeCount(); }

    std::vector<orsa::BasicString> codes_;
    std::vector<SwitchTransition> records_;
};

}  // namespace schemamodel
