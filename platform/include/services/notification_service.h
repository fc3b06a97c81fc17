// Posting of and subscription to notification ids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "com/object.h"
#include "process/process.h"
#include "tavo/interface_ptr.h"

// A subscriber of notifications.
struct INotificationSink : IUnknown {
    static constexpr GUID iid = com::guid("D15F2BB0-BD08-11D3-B950-008048DA0334");
    virtual void onNotify(const GUID& id, std::int32_t argument, IUnknown* data) = 0;
};

// Where a subscription was made (the subscribing code's source location).
struct SubscriptionTag {
    const char* file = "";
    std::int32_t line = 0;
};

struct INotificationService : IUnknown {
    static constexpr GUID iid = com::guid("EBF766AA-F32C-11D3-9851-008048DA1252");
    // Delivers the notification to every sink subscribed to its id, in the order they
    // subscribed, before it returns.
    virtual void post(const GUID& id, std::int32_t argument, IUnknown* data) = 0;  // 3
    // The sink is held without a count, so that it can unsubscribe while it is being
    // destroyed; subscribing a sink to an id twice keeps one subscription.
    virtual void subscribe(const GUID& id, INotificationSink* sink, const SubscriptionTag& tag) = 0;  // 4
    virtual void unsubscribe(const GUID& id, INotificationSink* sink) = 0;                           // 5
};

namespace platform {

struct Subscription {
    GUID id{};
    INotificationSink* sink = nullptr;
    std::string file;
    std::int32_t line = 0;
};

struct PostedNotification {
    GUID id{};
    std::int32_t argument = 0;
    tavo::InterfacePtr<IUnknown> data;
    std::size_t delivered = 0;  // sinks that received it
};

// The stand-in's notification service; it keeps its subscriptions and what was posted.
class TIKO_API NotificationService : public com::ComObjectRoot, public INotificationService {
  public:
    static const com::InterfaceEntry* interfaceMap();
    static NotificationService* from(IUnknown* service);

    const std::vector<Subscription>& subscriptions() const { return subscriptions_; }
    const std::vector<PostedNotification>& posted() const { return posted_; }

    void post(const GUID& id, std::int32_t argument, IUnknown* data) override;
    void subscribe(const GUID& id, INotificationSink* sink, const SubscriptionTag& tag) override;
    void unsubscribe(const GUID& id, INotificationSink* sink) override;

  protected:
    NotificationService() = default;
    ~NotificationService() override = default;

  private:
    bool isSubscribed(const GUID& id, INotificationSink* sink) const;

    std::vector<Subscription> subscriptions_;
    std::vector<PostedNotification> posted_;
};

}  // namespace platform
