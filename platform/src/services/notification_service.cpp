/*
 * Delivers notifications synchronously to the sinks subscribed under an id and keeps a record of
 * each post. subscribe and unsubscribe maintain pairs of id and sink; post appends its record,
 * then calls the matching sinks one after another on the caller's stack and counts the deliveries
 * in that record.
 */
#include "services/notification_service.h"

#include <algorithm>

#include "platform/catalog.h"

namespace platform {
namespace {

ServiceRegistration notificationRegistration{INotificationService::iid, []() -> IUnknown* {
                                                 return static_cast<INotificationService*>(
                                                     com::makeObject<NotificationService>());
                                             }};

}  // namespace

const com::InterfaceEntry* NotificationService::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<NotificationService, INotificationService>(),
                                              com::endOfMap()};
    return map;
}

// Gives null when the service is another implementation of the interface. The query's reference is
// dropped on return, so the caller must keep the service alive while using the result.
NotificationService* NotificationService::from(IUnknown* service) {
    auto s = tavo::queryInterface<INotificationService>(service);
    return dynamic_cast<NotificationService*>(s.get());
}

bool NotificationService::isSubscribed(const GUID& id, INotificationSink* sink) const {
    return std::any_of(subscriptions_.begin(), subscriptions_.end(),
                       [&](const Subscription& s) { return s.id == id && s.sink == sink; });
}

void NotificationService::post(const GUID& id, std::int32_t argument, IUnknown* data) {
    // An index is kept because a sink may post again from onNotify, and the growing vector could
    // move the records. If four records exist, this post is number 4 and a nested one becomes
    // number 5.
    std::size_t record = posted_.size();
    posted_.push_back({id, argument, tavo::InterfacePtr<IUnknown>(data), 0});
    // Sinks may subscribe or unsubscribe while they are told: the ones subscribed when
    // the post began are told, unless they left before their turn.
    std::vector<INotificationSink*> sinks;
    for (const Subscription& s : subscriptions_)
        if (s.id == id) sinks.push_back(s.sink);
    for (INotificationSink* sink : sinks) {
        if (!isSubscribed(id, sink)) continue;
        // Counted before the call, so the sink already sees itself included in the count.
        ++posted_[record].delivered;
        sink->onNotify(id, argument, data);
    }
}

void NotificationService::subscribe(const GUID& id, INotificationSink* sink, const SubscriptionTag& tag) {
    // A repeated subscription is ignored and the tag of the first one stays.
    if (!sink || isSubscribed(id, sink)) return;
    subscriptions_.push_back({id, sink, tag.file ? tag.file : "", tag.line});
}

void NotificationService::unsubscribe(const GUID& id, INotificationSink* sink) {
    subscriptions_.erase(std::remove_if(subscriptions_.begin(), subscriptions_.end(),
                                        [&](const Subscription& s) { return s.id == id && s.sink == sink; }),
                         subscriptions_.end());
}

}  // namespace platform
