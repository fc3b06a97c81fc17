// The view settings of a schema as values: what IViewProperties holds, how it is
// stored, and how it is read from and given to any IViewProperties object.
#pragma once

#include <array>
#include <cstdint>

#include "schemamodel/schema_interfaces.h"
#include "tavo/list_stream.h"
#include "tavo/value.h"

namespace schemamodel {

inline constexpr std::int32_t kViewColorCount = 4;
inline constexpr std::int32_t kPrintSettingCount = 19;

struct ViewSettings {
    tavo::Size gridStep{4, 4};
    bool gridEnabled = true;
    std::int32_t drawGridMode = 1;
    std::int32_t zOrderMode = 0;
    std::array<tavo::Color, kViewColorCount> colors{};
    std::array<tavo::Value, kPrintSettingCount> printSettings{};

    // The settings of a new schema: A4 portrait at 100 %, one copy, no duplex.
    static ViewSettings defaults();
    static ViewSettings readFrom(IViewProperties& properties);
    void applyTo(IViewProperties& properties) const;

    void save(tavo::ListOutStream& out) const;
    static ViewSettings load(tavo::ListInStream& in);
};

}  // namespace schemamodel
