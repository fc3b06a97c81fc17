// The data every element has, whatever its kind, and its stored form.
#pragma once

#include <cstdint>

#include "orsa/string.h"
#include "tavo/base_values.h"
#include "schemamodel/records.h"
#include "tavo/geometry.h"
#include "tavo/list_stream.h"
#include "tavo/local_string.h"

namespace schemamodel {

struct ItemProperties {
    tavo::LocalWString title;
    tavo::LocalWString toolTip;
    orsa::BasicString name;
    orsa::BasicString boundLanguage;
    tavo::Rect rect;
    tavo::Font font;
    // New elements take the style colours of the window: back, line and text.
    tavo::Color colors[kItemColorCount] = {
        tavo::Color(tavo::Color::kStyle, tavo::CompositeID(GUID{}, -1)),
        tavo::Color(tavo::Color::kStyle, tavo::CompositeID(GUID{}, -22)),
        tavo::Color(tavo::Color::kStyle, tavo::CompositeID(GUID{}, -3)),
    };
    std::int32_t tabIndex = -1;
    std::int32_t pictureStretch = 0;
    std::int32_t vAlign = 1;
    std::int32_t hAlign = 1;
    std::int32_t groupId = 0;
    std::int32_t zOrder = 0;
    std::int32_t picturePlacement = 1;
    bool transparent = false;
    bool hyperlink = false;

    void save(tavo::ListOutStream& out) const;
    static ItemProperties load(tavo::ListInStream& in);
    friend bool operator==(const ItemProperties&, const ItemProperties&) = default;
};

}  // namespace schemamodel
