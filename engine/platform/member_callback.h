// Member functions bound to the engine's C-style callbacks. A callback is a plain function pointer
// whose first argument is a datum naming an object (a std::intptr_t, as in VS_CALLBACK, the bots'
// completions and timers, or a void*, as in the window hooks); memberCallback<&Class::method>
// converts to any such pointer and calls the method on the object the datum names.
#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

namespace VEL {
namespace detail {

// A callback that hands a value by pointer (the tweens' "const T* value") reaches a method that
// takes the value itself.
template <class Parameter, class Argument>
decltype(auto) adaptArgument(Argument&& argument) {
  using Given = std::decay_t<Argument>;
  if constexpr (std::is_pointer_v<Given> && !std::is_pointer_v<std::decay_t<Parameter>>) {
    if constexpr (std::is_convertible_v<decltype(*argument), Parameter>)
      return *argument;
    else
      return std::forward<Argument>(argument);
  } else {
    return std::forward<Argument>(argument);
  }
}

// The object a method is called on (const for a const method), its result and its call.
template <class O, class R, class... P>
struct memberShape {
  using Object = O;
  using Result = R;
  template <auto Method, class... A>
  static R invoke(O* object, A&&... arguments) {
    static_assert(sizeof...(A) == sizeof...(P), "the method takes the callback's arguments after the datum");
    return (object->*Method)(adaptArgument<P>(std::forward<A>(arguments))...);
  }
};
template <class Method>
struct memberOf;
template <class C, class R, class... P>
struct memberOf<R (C::*)(P...)> : memberShape<C, R, P...> {};
template <class C, class R, class... P>
struct memberOf<R (C::*)(P...) const> : memberShape<const C, R, P...> {};

template <class Object, class Datum>
Object* objectNamedBy(Datum datum) {
  if constexpr (std::is_pointer_v<Datum>)
    return static_cast<Object*>(datum);
  else
    return reinterpret_cast<Object*>(datum);
}

// The plain function: a void method answers 0 to a callback that returns a number.
template <auto Method, class R, class Datum, class... A>
R callMemberThrough(Datum datum, A... arguments) {
  using Member = memberOf<decltype(Method)>;
  auto* object = objectNamedBy<typename Member::Object>(datum);
  if constexpr (std::is_void_v<R> || std::is_void_v<typename Member::Result>) {
    Member::template invoke<Method>(object, std::forward<A>(arguments)...);
    if constexpr (!std::is_void_v<R>) return R{};
  } else {
    return static_cast<R>(Member::template invoke<Method>(object, std::forward<A>(arguments)...));
  }
}

}  // namespace detail

// Converts to the function pointer a callback needs, R (*)(Datum, A...) with Datum a std::intptr_t
// or a pointer. The datum must name an object of the method's own class (not of a class derived
// from it), as callbackData(this) does inside that class.
template <auto Method>
struct VT_MEMBER_CALLBACK {
  template <class R, class Datum, class... A>
  using Function = R (*)(Datum, A...);
  template <class R, class Datum, class... A>
  constexpr operator Function<R, Datum, A...>() const {
    return &detail::callMemberThrough<Method, R, Datum, A...>;
  }
};

template <auto Method>
constexpr VT_MEMBER_CALLBACK<Method> memberCallback{};

// The class a method belongs to.
template <auto Method>
using VT_METHOD_CLASS = std::remove_const_t<typename detail::memberOf<decltype(Method)>::Object>;

// The object as the method's own class sees it, for a datum that must name that class: a pointer
// to a derived class is adjusted to its base here, which a datum made from it would not be.
template <auto Method, class Object>
auto* methodObject(Object* object) {
  using Class = VT_METHOD_CLASS<Method>;
  if constexpr (std::is_const_v<Object>)
    return static_cast<const Class*>(object);
  else
    return static_cast<Class*>(object);
}

// The std::intptr_t datum that names the object.
template <class Object>
std::intptr_t callbackData(Object* object) {
  return reinterpret_cast<std::intptr_t>(object);
}

}  // namespace VEL
