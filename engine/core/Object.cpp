/*
 * Ties a table handle to the object's lifetime, constructor to destructor.
 */
#include "engine/core/Object.h"

namespace eng {

Object::Object() : handle_(HandleTable::Get().Allocate(this)) {}

Object::~Object() {
    HandleTable::Get().Release(handle_);
}

}  // namespace eng
