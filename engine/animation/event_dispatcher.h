// Event listeners and the dispatcher that delivers integer event ids to them, at once or queued for
// later in the frame, with or without a payload.
#pragma once
#include <boost/any.hpp>
#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class VCProperty;
class VCEventDispatcher;

// A handler with its object, over a function type that names the payload: Closure<void (*)(A...)> is
// called as function(object, payload...).
template <class F>
struct Closure;

template <class... A>
struct Closure<void (*)(A...)> {
  void* object = nullptr;
  void (*function)(void* object, A... payload) = nullptr;
};

// An event id that carries its payload kind F (a function type as for Closure), so that a handler or
// a payload of another kind does not compile, and whether it waits in the queue: a queued id is
// delivered at the end of the frame, so the id decides, never the caller. Converts to the plain id.
template <class F, bool Queued = false>
struct VT_EVENT_ID {
  static_assert(!Queued || std::is_same_v<F, void (*)()>, "a queued id carries no payload");
  static constexpr bool queued = Queued;
  int value;
  constexpr operator int() const { return value; }
};

namespace VEL {

namespace detail {
template <class T>
struct identity {
  using type = T;
};

template <class M>
struct memberHandler {
  using Parameters = void;  // not a member function: matches no payload
};
template <class C, class... P>
struct memberHandler<void (C::*)(P...)> {
  using Parameters = std::tuple<P...>;
};

// True when the member function's parameters are exactly the payload.
template <class M, class... A>
constexpr bool handlerTakes = std::is_same_v<typename memberHandler<M>::Parameters, std::tuple<A...>>;

template <auto Handler, class Object, class... A>
void callMember(void* object, A... payload) {
  (static_cast<Object*>(object)->*Handler)(std::forward<A>(payload)...);
}
}  // namespace detail

// Mixed into every listening class: one stored handler per event id. A listener remembers the
// dispatchers it joined and leaves them when it is destroyed; a dispatcher destroyed first lets its
// listeners go, so neither side is left pointing at the other.
class gListener {
 public:
  gListener() = default;
  // A copy has the same handlers but has joined no dispatcher.
  gListener(const gListener& other) : handlers(other.handlers) {}
  // Takes the handlers; the dispatchers this listener joined stay as they are.
  gListener& operator=(const gListener& other);
  ~gListener();

  // The handler stored under the id, or null.
  const boost::any* findHandler(int id) const;

  // Stores the closure under the id unless a handler is there already (the first one stays), then
  // joins the dispatcher unless it is among its listeners.
  template <class F, bool Queued>
  void listen(VCEventDispatcher& dispatcher, VT_EVENT_ID<F, Queued> id, Closure<F> closure);

  // The same for a member function of the listening object; its parameters must be the id's payload.
  // Used as listen<&Class::onEvent>(dispatcher, id, this).
  template <auto Handler, class Object, bool Queued, class... A>
  auto listen(VCEventDispatcher& dispatcher, VT_EVENT_ID<void (*)(A...), Queued> id, Object* object)
      -> std::enable_if_t<detail::handlerTakes<decltype(Handler), A...>>;

  std::map<int, boost::any> handlers;

 private:
  friend class ::VCEventDispatcher;
  // Not owned: every dispatcher that holds this listener (registered or about to be).
  std::vector<VCEventDispatcher*> mDispatchers;
};

}  // namespace VEL

// Delivers ids to the registered listeners in registration order. Changes to the listener set made
// while a delivery runs (also inside nested ones) wait until the outermost delivery ends; a listener
// removed during a delivery is not called again from that moment on.
class VCEventDispatcher {
 public:
  VCEventDispatcher() = default;
  // Lets every listener go: none of them will try to leave it later.
  ~VCEventDispatcher();
  VCEventDispatcher(const VCEventDispatcher&) = delete;
  VCEventDispatcher& operator=(const VCEventDispatcher&) = delete;

  // Appends the listener unless it is registered (or about to be).
  void addListener(VEL::gListener* listener);
  // Takes the listener out; during a delivery it is skipped from now on and its pending addition is
  // dropped. The dispatcher never touches a removed listener again.
  void removeListener(VEL::gListener* listener);

  // A queued id waits for dispatchQueued; any other no-payload id reaches the listeners' handlers now.
  template <bool Queued>
  void fire(VT_EVENT_ID<void (*)(), Queued> id) {
    if constexpr (Queued)
      mQueued.push_back(id.value);
    else
      deliverTo(id.value);
  }
  // An id with a payload is fired with its payload.
  template <class F, bool Queued>
  void fire(VT_EVENT_ID<F, Queued> id) = delete;

  // Delivers every queued id in order, including ids queued meanwhile, then applies the pending
  // listener changes and empties the queue.
  void dispatchQueued();
  // Appends the pending additions, then drops the slots of removed listeners.
  void applyPending();

  // Delivers the id with its payload to the handlers of that payload kind (a copy per listener), now:
  // a queued id does not match.
  template <class... A>
  void deliver(VT_EVENT_ID<void (*)(A...)> id, typename VEL::detail::identity<A>::type... payload);

  void fireString(VT_EVENT_ID<void (*)(std::string)> id, std::string text) { deliver(id, std::move(text)); }
  void fireProperty(VT_EVENT_ID<void (*)(std::string, const VCProperty*)> id, std::string key,
                    const VCProperty* value) {
    deliver(id, std::move(key), value);
  }
  // The cell, cell-and-mark and cells kinds: the types come from the id.
  template <class Cell>
  void fireElement(VT_EVENT_ID<void (*)(Cell*)> id, typename VEL::detail::identity<Cell*>::type cell) {
    deliver(id, cell);
  }
  template <class Cell, class Mark>
  void fireElementMark(VT_EVENT_ID<void (*)(Cell*, Mark)> id,
                       typename VEL::detail::identity<Cell*>::type cell,
                       typename VEL::detail::identity<Mark>::type mark) {
    deliver(id, cell, mark);
  }
  template <class Cells>
  void fireElements(VT_EVENT_ID<void (*)(const Cells*)> id,
                    typename VEL::detail::identity<const Cells*>::type cells) {
    deliver(id, cells);
  }

  // Registered listeners, not counting those removed during the running delivery.
  std::size_t listenerCount() const;
  bool isDispatching() const { return mDispatching > 0; }
  const std::vector<int>& queued() const { return mQueued; }

 private:
  template <class... A>
  void deliverTo(int id, A&... payload);
  void beginDelivery() { ++mDispatching; }
  void endDelivery();
  bool isRegistered(const VEL::gListener* listener) const;
  // Records in the listener that it is held here, or no longer is.
  void noteJoined(VEL::gListener* listener);
  void noteLeft(VEL::gListener* listener);

  std::vector<int> mQueued;
  // Not owned. A slot is cleared (not erased) when its listener leaves during a delivery, so the
  // vector never changes shape while it is walked.
  std::vector<VEL::gListener*> mListeners;
  int mDispatching = 0;  // nesting depth of deliveries
  bool mDeliveringQueue = false;
  std::vector<VEL::gListener*> mPendingAdditions;
};

// ---- templates

template <class... A>
void VCEventDispatcher::deliver(VT_EVENT_ID<void (*)(A...)> id,
                                typename VEL::detail::identity<A>::type... payload) {
  deliverTo(id.value, payload...);
}

template <class... A>
void VCEventDispatcher::deliverTo(int id, A&... payload) {
  using Stored = Closure<void (*)(std::decay_t<A>...)>;
  beginDelivery();
  for (std::size_t i = 0; i < mListeners.size(); ++i) {
    VEL::gListener* listener = mListeners[i];
    if (!listener) continue;
    const boost::any* handler = listener->findHandler(id);
    if (!handler) continue;
    // A handler of another payload kind is skipped. Copied: the handler may change its listener.
    const Stored* stored = boost::any_cast<Stored>(handler);
    if (!stored || !stored->function) continue;
    const Stored closure = *stored;
    closure.function(closure.object, payload...);
  }
  endDelivery();
}

namespace VEL {

template <class F, bool Queued>
void gListener::listen(VCEventDispatcher& dispatcher, VT_EVENT_ID<F, Queued> id, Closure<F> closure) {
  if (!findHandler(id.value)) handlers[id.value] = closure;
  dispatcher.addListener(this);
}

template <auto Handler, class Object, bool Queued, class... A>
auto gListener::listen(VCEventDispatcher& dispatcher, VT_EVENT_ID<void (*)(A...), Queued> id, Object* object)
    -> std::enable_if_t<detail::handlerTakes<decltype(Handler), A...>> {
  Closure<void (*)(A...)> closure;
  closure.object = object;
  closure.function = &detail::callMember<Handler, Object, A...>;
  listen(dispatcher, id, closure);
}

}  // namespace VEL
