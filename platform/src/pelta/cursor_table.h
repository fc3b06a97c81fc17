// The cursors LoadCursorW has handed out, the one shown and the pointer position.
#pragma once

#include <map>
#include <optional>
#include <utility>

#include "pelta/cursors.h"

namespace pelta {

class CursorTable {
  public:
    static CursorTable& instance();

    // Null for an unknown standard id, and for an id the module of the instance does
    // not hold (pelta/module_resources.h).
    HCURSOR load(HINSTANCE instance, int resourceId);
    std::optional<CursorInfo> describe(HCURSOR cursor) const;

    HCURSOR shown() const { return shown_; }
    HCURSOR show(HCURSOR cursor);
    POINT position() const { return position_; }
    void moveTo(POINT screenPoint) { position_ = screenPoint; }
    // The arrow shown, the pointer at (0, 0).
    void reset();

  private:
    CursorTable();

    std::map<std::pair<std::uint32_t, int>, HCURSOR> byResource_;
    std::map<std::uint32_t, CursorInfo> byHandle_;
    std::uint32_t nextId_ = 0x100;
    HCURSOR shown_;
    POINT position_;
};

}  // namespace pelta
