#include "services/recent_style_list.h"

#include <vector>

#include "com/object.h"
#include "platform/catalog.h"

namespace platform {
namespace {

class RecentStyleList : public com::ComObjectRoot, public IRecentStyleList {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<RecentStyleList, IRecentStyleList>(), com::endOfMap()};
        return map;
    }
    void resize(std::int32_t count) override { entries_.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }
    std::int32_t count() override { return static_cast<std::int32_t>(entries_.size()); }
    tavo::CompositeID entry(std::int32_t index) override {
        return index >= 0 && index < count() ? entries_[static_cast<std::size_t>(index)] : tavo::CompositeID{};
    }
    void setEntry(std::int32_t index, const tavo::CompositeID& style) override {
        if (index >= 0 && index < count()) entries_[static_cast<std::size_t>(index)] = style;
    }

  private:
    std::vector<tavo::CompositeID> entries_;
};

PlatformClassRegistration registration{com::guid("649E95CA-E319-4550-9BEF-EE49B4740822"),
                                       &com::createInstance<RecentStyleList>, {}, "RecentStyleList"};

}  // namespace
}  // namespace platform
