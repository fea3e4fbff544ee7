/*
 * Stores component type descriptions, finds them by name or C++ type, and builds components from
 * them. byName_ owns the entries, while byType_ and each entry's base hold plain pointers into it,
 * which stay valid because entries live behind unique_ptr and are not removed here. Lookups of
 * fields and operations climb the base links. The ConvertArg specializations turn message
 * arguments into operation parameters.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    // The nearest type wins, so a field hides one of the same name further up the chain.
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& opName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& o : t->operations)
            if (o.name == opName) return &o;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry r;
    return r;
}

TypeInfo* TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    if (auto it = byName_.find(info->name); it != byName_.end()) {
        // The new description is dropped and the first entry returned, with its fields already
        // filled.
        if (it->second->cppType == info->cppType) return it->second.get();
        Debug::LogError("Component type name '" + info->name + "' registered twice for different types");
        return nullptr;
    }
    TypeInfo* raw = info.get();
    // Plain assignment, so a second name for the same C++ type redirects lookup by type to the
    // newer entry.
    byType_[raw->cppType] = raw;
    byName_[raw->name] = std::move(info);
    return raw;
}

void TypeRegistry::RefuseMissingBase(const std::string& name) {
    const std::string message =
        "Component type '" + name + "' registered before its base type: register the base's module first";
    Debug::LogError(message);
    ENGINE_ASSERT(false, message);
}

TypeRegistry* TypeRegistry::BeginModule(TypeRegistry* registry, Module module) {
    TypeRegistry& r = registry ? *registry : Get();
    if (std::find(r.modules_.begin(), r.modules_.end(), module) != r.modules_.end()) return nullptr;
    // Recorded before the caller registers anything, so a nested call for the same module gets
    // null instead of recursing.
    r.modules_.push_back(module);
    return &r;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    // The order follows the hash map and is unspecified; sort the result where order matters.
    for (auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

std::unique_ptr<Component> TypeRegistry::Create(const TypeInfo& type) const {
    // Types without a factory, such as abstract ones, give null, which callers must handle.
    if (!type.factory) return nullptr;
    std::unique_ptr<Component> c = type.factory();
    Prepare(c.get(), &type, type.callbackMask, type.executionOrder);
    return c;
}

void TypeRegistry::Prepare(Component* c, const TypeInfo* info, std::uint32_t callbackMask,
                           int executionOrder) {
    c->typeInfo_ = info;
    // Components that are not Behaviours have no callback data and receive only their type.
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        b->callbackMask_ = callbackMask;
        b->executionOrder_ = executionOrder;
    }
}

template <>
std::string ConvertArg<std::string>(const MessageArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    throw std::invalid_argument(std::string("expected a string argument, got ") + ArgKindName(KindOf(a)));
}
template <>
int ConvertArg<int>(const MessageArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    throw std::invalid_argument(std::string("expected an int argument, got ") + ArgKindName(KindOf(a)));
}
template <>
float ConvertArg<float>(const MessageArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    // The one widening allowed: int 3 arrives as 3.0f, whereas a float sent to an int parameter
    // throws.
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    throw std::invalid_argument(std::string("expected a float argument, got ") + ArgKindName(KindOf(a)));
}
template <>
bool ConvertArg<bool>(const MessageArg& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    throw std::invalid_argument(std::string("expected a bool argument, got ") + ArgKindName(KindOf(a)));
}

}  // namespace engine
