#pragma once
// A small reflection of components: each component type declares, in one place, its configured
// fields and its named operations:
//
//   static void reflect(engine::Reflector<CoinMover>& r) {
//     r.field("speed", &CoinMover::speed).operation("StopCoin", &CoinMover::StopCoin);
//   }
//
// The declaration serves timers and messages by operation name, interface bindings, template
// copying and the headless runner's watched fields. A template copy is a default-constructed
// component given exactly the reflected fields (references into the copied tree are remapped),
// so a component reflects every field its scene data configures and leaves runtime state
// (physics handles, GPU buffers, caches) out. A derived type lists its base's fields with
// `r.base<Base>()`; a type without a reflect of its own takes its base's.

#include <cxxabi.h>

#include <concepts>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace engine {

class Component;

// Frame phases a component type takes part in, found from the hooks it overrides.
enum PhaseMask : unsigned {
  kPhaseUpdate = 1u << 0,
  kPhaseFixedUpdate = 1u << 1,
  kPhaseLateUpdate = 1u << 2,
  kPhaseGui = 1u << 3,
};

// Maps a referenced object or component of a copied template to its copy (or leaves it).
using RefRemap = std::function<std::shared_ptr<Lifeline>(const std::shared_ptr<Lifeline>&)>;

struct FieldInfo {
  std::string name;
  std::function<std::string(const Component&)> read;
  std::function<void(Component& to, const Component& from)> copy;  // into a template copy
  std::function<void(Component&, const RefRemap&)> remap;          // empty unless the field holds references
};

struct OperationInfo {
  std::string name;
  std::function<void(Component&, const Value&)> call;
};

struct TypeInfo {
  std::string name;
  unsigned phases = 0;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // A default-constructed copy holding the reflected fields of the original.
  std::function<std::unique_ptr<Component>(const Component&)> clone;

  const OperationInfo* findOperation(std::string_view opName) const;
  const FieldInfo* findField(std::string_view fieldName) const;
};

namespace detail {

std::string shortTypeName(const char* mangled);
std::string objectNameOf(const std::shared_ptr<Lifeline>& life);
std::string formatFloat(double v);

template <typename M>
std::string toText(const M& v) {
  if constexpr (std::is_same_v<M, bool>) {
    return v ? "true" : "false";
  } else if constexpr (std::is_enum_v<M>) {
    return std::to_string(static_cast<long long>(v));
  } else if constexpr (std::is_floating_point_v<M>) {
    return formatFloat(v);
  } else if constexpr (std::is_arithmetic_v<M>) {
    return std::to_string(v);
  } else if constexpr (std::is_convertible_v<M, std::string_view>) {
    return std::string(std::string_view(v));
  } else if constexpr (std::is_same_v<M, Vec3>) {
    return "(" + formatFloat(v.x) + ", " + formatFloat(v.y) + ", " + formatFloat(v.z) + ")";
  } else if constexpr (std::is_same_v<M, Vec2>) {
    return "(" + formatFloat(v.x) + ", " + formatFloat(v.y) + ")";
  } else if constexpr (std::is_same_v<M, Quat>) {
    return "(" + formatFloat(v.x) + ", " + formatFloat(v.y) + ", " + formatFloat(v.z) + ", " +
           formatFloat(v.w) + ")";
  } else if constexpr (std::is_same_v<M, Color>) {
    return "RGBA(" + formatFloat(v.r) + ", " + formatFloat(v.g) + ", " + formatFloat(v.b) + ", " +
           formatFloat(v.a) + ")";
  } else if constexpr (std::is_base_of_v<RefBase, M>) {
    return objectNameOf(v.lifeline());
  } else if constexpr (requires {
                         v.begin();
                         v.end();
                         v.size();
                       }) {
    std::string out = "[";
    bool first = true;
    for (const auto& item : v) {
      if (!first) out += ", ";
      first = false;
      out += toText(item);
    }
    return out + "]";
  } else {
    return "<" + shortTypeName(typeid(M).name()) + ">";
  }
}

template <typename M>
constexpr bool holdsRefs() {
  if constexpr (std::is_base_of_v<RefBase, M>) {
    return true;
  } else if constexpr (requires(M m) {
                         m.begin();
                         typename M::value_type;
                       }) {
    return std::is_base_of_v<RefBase, typename M::value_type>;
  } else {
    return false;
  }
}

template <typename M>
void remapRefs(M& v, const RefRemap& remap) {
  if constexpr (std::is_base_of_v<RefBase, M>) {
    if (v.lifeline()) v.rebind(remap(v.lifeline()));
  } else {
    for (auto& item : v) remapRefs(item, remap);
  }
}

template <typename A>
bool fromValue(const Value& v, A& out) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
    if (auto* i = std::get_if<int>(&v)) return out = *i != 0, true;
  } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
    if (auto* i = std::get_if<int>(&v)) return out = static_cast<D>(*i), true;
    if (auto* f = std::get_if<float>(&v)) return out = static_cast<D>(*f), true;
  } else if constexpr (std::is_floating_point_v<D>) {
    if (auto* f = std::get_if<float>(&v)) return out = static_cast<D>(*f), true;
    if (auto* i = std::get_if<int>(&v)) return out = static_cast<D>(*i), true;
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
  } else if constexpr (std::is_same_v<D, Object*>) {
    if (auto* o = std::get_if<ObjectRef>(&v)) return out = o->get(), out != nullptr;
  }
  return false;
}

void logBadArgument(std::string_view type, std::string_view op);

}  // namespace detail

// A field a template copy can take: copied into the new component by assignment.
template <typename M>
concept CopyableField = std::is_copy_assignable_v<M>;

template <typename T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  // A field declared by T or by one of its bases.
  template <typename M, typename C>
  Reflector& field(std::string name, M C::*member) {
    static_assert(CopyableField<M>, "a reflected field is copied into template copies by assignment");
    FieldInfo f = readable(std::move(name), member);
    f.copy = [member](Component& to, const Component& from) {
      static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field whose copy goes through a setter, for state the setter derives from it.
  template <typename M, typename C, typename S>
  Reflector& field(std::string name, M C::*member, void (C::*setter)(S)) {
    static_assert(std::is_constructible_v<std::decay_t<S>, const M&>);
    FieldInfo f = readable(std::move(name), member);
    f.copy = [member, setter](Component& to, const Component& from) {
      (static_cast<T&>(to).*setter)(static_cast<const T&>(from).*member);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // The fields and operations a base class reflects, for a derived type's own reflect.
  template <typename B>
  Reflector& base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "base<B>() names a base class of T");
    Reflector<B> r(info_);
    B::reflect(r);
    return *this;
  }

  // An operation with no argument, or with one number, flag or text.
  template <typename C, typename... A>
  Reflector& operation(std::string name, void (C::*method)(A...)) {
    static_assert(sizeof...(A) <= 1, "a named operation takes at most one argument");
    static_assert(std::is_base_of_v<C, T>);
    OperationInfo op;
    op.name = name;
    const std::string typeName = info_.name;
    if constexpr (sizeof...(A) == 0) {
      op.call = [method](Component& c, const Value&) { (static_cast<T&>(c).*method)(); };
    } else {
      op.call = [method, typeName, name](Component& c, const Value& v) {
        using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
        Arg arg{};
        if (!detail::fromValue(v, arg)) {
          detail::logBadArgument(typeName, name);
          return;
        }
        (static_cast<T&>(c).*method)(arg);
      };
    }
    info_.operations.push_back(std::move(op));
    return *this;
  }

 private:
  template <typename M, typename C>
  static FieldInfo readable(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "a reflected field belongs to T or to one of its bases");
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](const Component& c) { return detail::toText(static_cast<const T&>(c).*member); };
    if constexpr (detail::holdsRefs<M>()) {
      f.remap = [member](Component& c, const RefRemap& remap) {
        detail::remapRefs(static_cast<T&>(c).*member, remap);
      };
    }
    return f;
  }

  TypeInfo& info_;
};

// A component type a template copy can make: default-constructible (its reflected fields are
// CopyableField, which `Reflector::field` checks where they are declared). Every object can be
// copied as a template, so adding a component to any object asks for this.
template <typename T>
concept TemplateCopyable = std::derived_from<T, Component> && std::default_initializable<T>;

namespace detail {

// T's own reflect, or the one it inherits from a base B (whose fields apply to a T as well).
template <typename T, typename B>
void reflectInto(void (*reflect)(Reflector<B>&), TypeInfo& info) {
  static_assert(std::is_base_of_v<B, T>);
  Reflector<B> r(info);
  reflect(r);
}

}  // namespace detail

template <typename T>
unsigned phasesOf();  // defined in Component.h, where the hooks are declared

template <typename T>
const TypeInfo& typeInfoOf() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = detail::shortTypeName(typeid(T).name());
    t.phases = phasesOf<T>();
    if constexpr (requires { &T::reflect; }) detail::reflectInto<T>(&T::reflect, t);
    if constexpr (TemplateCopyable<T>) {
      t.clone = [fields = t.fields](const Component& original) -> std::unique_ptr<Component> {
        auto copy = std::make_unique<T>();
        for (const FieldInfo& f : fields) f.copy(*copy, original);
        return copy;
      };
    }
    return t;
  }();
  return info;
}

}  // namespace engine
