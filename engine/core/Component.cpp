/*
 * Answers a component's name, tag, transform and messages through its game object, with a fallback
 * for each while there is none.
 */
#include "engine/core/Component.h"

#include "engine/core/Fault.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : name_; }

void Component::setName(std::string name) {
    // Renaming a component renames its object, so its sibling components report the new name too.
    if (gameObject_) gameObject_->setName(std::move(name));
    else name_ = std::move(name);
}

const std::string& Component::tag() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag : untagged;
}

bool Component::CompareTag(const std::string& t) const { return tag() == t; }

void Component::SendMessage(const std::string& method, const MessageArg& arg, bool receiverRequired) const {
    if (gameObject_) gameObject_->SendMessage(method, arg, receiverRequired);
}

std::string Component::typeName() const {
    // typeid on the dereferenced object gives the most derived class, not Component.
    return typeInfo_ ? typeInfo_->name : DemangleTypeName(typeid(*this).name());
}

}  // namespace engine
