#pragma once
// Component types by name, with their settings (fields) and public operations, so that scene
// files fill settings, buttons bind to operations and messages find receivers without glue per
// component. A component type describes itself with a static Reflect:
//
//   class LevelTimer : public Behaviour {
//   public:
//       float startTime = 120;  ///< s
//       void AddTime(float s);
//       static void Reflect(TypeBuilder<LevelTimer>& t) {
//           t.Field("startTime", &LevelTimer::startTime).Op("AddTime", &LevelTimer::AddTime);
//       }
//   };
//   TypeRegistry::Get().Register<LevelTimer>("LevelTimer");
//
// Types come in modules, one registration function per library, of the form
//
//   void RegisterLevelTypes(engine::TypeRegistry* registry) {   // declared with "= nullptr"
//       engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterLevelTypes);
//       if (!r) return;                  // this registry has the module already
//       engine::RegisterUiTypes(r);      // first the modules whose types these build on
//       r->Register<TimerReduce>("TimerReduce");
//   }
//
// so that a module may be registered twice, and modules in any order, with the same result.
// The game's registry is process-wide (Get()); tests may make their own instances.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Callbacks.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Message.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::string typeName;  ///< for error messages ("float", "Vector3", "link to Transform", ...)
    /// Fills the field of `obj` from a scene-file value; false with `error` set on a bad value.
    std::function<bool(Component* obj, const DataValue& value, LinkResolver& links, std::string& error)> read;
    /// Copies the field from `src` to `dst`, remapping links into a copied tree.
    std::function<void(const Component* src, Component* dst, const RemapFn& remap)> copy;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component* obj, const MessageArg& arg)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    const TypeInfo* base = nullptr;  ///< registered base type whose fields/operations apply too
    std::function<std::unique_ptr<Component>()> factory;  ///< null for abstract or engine-made types
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    int executionOrder = 0;
    std::uint32_t callbackMask = 0;
    bool isBehaviour = false;

    /// Own fields first, then the base chain's.
    const FieldInfo* FindField(const std::string& fieldName) const;
    const OperationInfo* FindOperation(const std::string& opName) const;
    bool IsA(const TypeInfo* other) const;
};

/// Converts a message argument to an operation's parameter type: exact kinds pass, an integer
/// feeds a float parameter; anything else throws std::invalid_argument.
template <class A>
A ConvertArg(const MessageArg& a);
template <>
std::string ConvertArg<std::string>(const MessageArg& a);
template <>
int ConvertArg<int>(const MessageArg& a);
template <>
float ConvertArg<float>(const MessageArg& a);
template <>
bool ConvertArg<bool>(const MessageArg& a);

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class F>
    TypeBuilder& Field(const std::string& name, F C::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<F>::Name();
        f.read = [member](Component* obj, const DataValue& v, LinkResolver& links, std::string& err) {
            return detail::ReadValue(v, static_cast<T*>(obj)->*member, links, err);
        };
        f.copy = [member](const Component* src, Component* dst, const RemapFn& remap) {
            auto& d = static_cast<T*>(dst)->*member;
            d = static_cast<const T*>(src)->*member;
            FieldCodec<F>::Remap(d, remap);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C, class R>
    TypeBuilder& Op(const std::string& name, R (C::*fn)()) {
        return AddOp(name, ArgKind::None,
                     [fn](Component* o, const MessageArg&) { (static_cast<T*>(o)->*fn)(); });
    }
    template <class C, class R, class A>
    TypeBuilder& Op(const std::string& name, R (C::*fn)(A)) {
        using Arg = std::decay_t<A>;
        return AddOp(name, ArgKindOf<Arg>(), [fn](Component* o, const MessageArg& a) {
            (static_cast<T*>(o)->*fn)(ConvertArg<Arg>(a));
        });
    }

    /// Lower runs first; default 0.
    TypeBuilder& ExecutionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

private:
    template <class A>
    static constexpr ArgKind ArgKindOf() {
        if constexpr (std::is_same_v<A, std::string>) return ArgKind::String;
        else if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
        else if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
        else static_assert(sizeof(A) == 0, "operations take no argument or one string, int, float or bool");
    }
    TypeBuilder& AddOp(const std::string& name, ArgKind kind,
                       std::function<void(Component*, const MessageArg&)> call) {
        info_.operations.push_back(OperationInfo{name, kind, std::move(call)});
        return *this;
    }
    TypeInfo& info_;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    /// Registers T under `name`; T::Reflect(TypeBuilder<T>&) is called when T has one. Returns
    /// the entry, or null when refused. A repeat of the same name for the same T changes
    /// nothing and returns the existing entry; the name already taken by another C++ type logs
    /// an error and is refused (the first type keeps it). T registered again under a second name
    /// gets a second entry, and Find<T>() answers with the later one.
    template <class T>
    TypeInfo* Register(const std::string& name);
    /// Registers T with `Base` as its base for fields and operations. Base must be registered
    /// already: otherwise a programmer error (ENGINE_ASSERT; in a release build a logged error)
    /// and T is refused.
    template <class T, class Base>
    TypeInfo* Register(const std::string& name) {
        static_assert(std::is_base_of_v<Base, T>, "Register<T, Base>: T must derive from Base");
        const TypeInfo* base = Find(typeid(Base));
        if (!base) {
            RefuseMissingBase(name);
            return nullptr;
        }
        TypeInfo* info = Register<T>(name);
        if (info) info->base = base;
        return info;
    }

    /// A module's registration function; see the top of this file.
    using Module = void (*)(TypeRegistry* registry);
    /// The guard each module's registration function starts with: the registry to fill
    /// (`registry`, or Get() when null), or null when `module` has begun in it before.
    static TypeRegistry* BeginModule(TypeRegistry* registry, Module module);

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    std::vector<const TypeInfo*> All() const;

    /// Creates a detached component of a registered type, ready for AddComponentInstance.
    std::unique_ptr<Component> Create(const TypeInfo& type) const;
    /// Sets the type and callback data on a component made by AddComponent<T>.
    static void Prepare(Component* c, const TypeInfo* info, std::uint32_t callbackMask, int executionOrder);

private:
    TypeInfo* Add(std::unique_ptr<TypeInfo> info);
    static void RefuseMissingBase(const std::string& name);
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<Module> modules_;
};

template <class T>
TypeInfo* TypeRegistry::Register(const std::string& name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->factory = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        info->isBehaviour = true;
        info->callbackMask = CallbackMaskOf<T>();
    }
    TypeInfo* added = Add(std::move(info));
    if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) {
        if (added && added->fields.empty() && added->operations.empty()) {
            TypeBuilder<T> builder(*added);
            T::Reflect(builder);
        }
    }
    return added;
}

}  // namespace engine
