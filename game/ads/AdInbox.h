#pragma once
// Hands SDK events to the main thread. The ad SDKs raise their events and result callbacks on
// threads of their own; a manager wraps each handler with OnMainThread, so the event only queues
// the call, and the manager runs the queue from its Update (Drain), on the main thread, where it
// may touch game state.
//
// The wrapped handler holds the inbox, not the manager: an event that arrives after the manager,
// its object or its scene is gone queues into an inbox nobody drains, and is dropped with it.
//
//   bannerView->OnAdLoaded.Add(OnMainThread(inbox_, [this] { HandleAdLoaded(); }));
//   void Update() override { inbox_->Drain(this); }
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
class Component;
}

namespace game {

class AdInbox {
public:
    /// Queues `action`; any thread.
    void Post(std::function<void()> action);
    /// Runs what is queued, oldest first, each inside the frame loop's fault guard under
    /// `owner`'s name. Main thread. Actions queued meanwhile wait for the next Drain.
    void Drain(const engine::Component* owner);

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

/// `handler` as a callback that, called on any thread with its arguments, queues the call.
template <class... Args, class F>
std::function<void(Args...)> OnMainThread(const std::shared_ptr<AdInbox>& inbox, F handler) {
    return [inbox, handler = std::move(handler)](Args... args) {
        inbox->Post([handler, args...] { handler(args...); });
    };
}

}  // namespace game
