/*
 * Keeps the local pose as the source of truth and derives world values from the parent chain when
 * they are read. A pose change ends in MarkDirty, which flags the whole subtree; the next read
 * runs Recompute, which brings the parent's cache up to date first. World-space setters convert
 * their argument into the parent's space and go through the local setters. SetParent also keeps
 * the scene's root list in step, since an object without a parent is listed there.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::MarkDirty() {
    // version_ belongs to this transform and moveCount_ is shared by all, so moving a node with
    // three descendants raises four versions by one and moveCount_ by four.
    ++version_;
    ++moveCount_;
    if (watcher_) watcher_->TransformChanged(*this);
    // The whole subtree is walked even when this node is dirty already: its descendants are
    // dirty too, but each of them must show a new version for every move, or a cache that read
    // a child's version between two moves of its parent would keep the first pose.
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::Recompute() const {
    // Translation * rotation * scale, composed in place: scaling the rotation's columns and
    // setting the last one gives the same matrix as two full products, which cost most of the
    // time of a moving hierarchy (every walker's limbs, every frame).
    Mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        // Kept apart from the matrix, whose columns carry scale and so do not give back a pure
        // rotation.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) Recompute();
    return world_;
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

Quat Transform::rotation() const {
    if (dirty_) Recompute();
    return worldRotation_;
}

// With a parent at (10, 0, 0) scaled by 2, a world x of 14 is stored as local x 2.
void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// The order does not matter: each call solves its local value against the parent alone. The
// subtree is marked twice, so versions rise by two.
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

// A target within about a millionth of a unit gives no usable direction, so the rotation is left
// as it is.
void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 dir = worldTarget - position();
    if (glm::length2(dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

// A Self delta is rotated but not scaled: (0, 0, 1) moves one world unit forward even on an object
// scaled by 2.
void Transform::Translate(Vec3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    const Quat q = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1.0f));
}

Vec3 Transform::TransformVector(Vec3 local) const {
    // With w = 0 the translation column drops out; rotation and scale still apply.
    return Vec3(localToWorldMatrix() * Vec4(local, 0.0f));
}

Vec3 Transform::InverseTransformVector(Vec3 world) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 0.0f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_) {
        // Parenting to itself or a descendant asserts in debug builds; with asserts off the call
        // returns before anything has changed.
        assert(p != this && "SetParent would make a cycle: pick a parent outside this subtree");
        if (p == this) return;
    }
    // Must be read before parent_ changes, because all three are derived through the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    GameObject* go = gameObject();
    if (parent_) {
        parent_->RemoveChild(this);
    } else if (go && go->scene()) {
        go->scene()->RemoveRoot(go);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // A child lives in its parent's scene.
        if (go && parent_->gameObject()->scene() != go->scene())
            go->scene()->MoveSubtreeTo(go, parent_->gameObject()->scene());
    } else if (go && go->scene()) {
        go->scene()->AddRoot(go);
    }
    if (worldPositionStays) {
        // Solved against the new parent: a world scale of 6 under a parent scale of 2 becomes 3,
        // and a zero parent axis gives 0 instead of a division by zero.
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ =
            parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    // Needed even when the local pose is kept, since the new parent changes the world pose.
    MarkDirty();
    if (go) go->PropagateActive(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    const size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject()->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed path does not end the search: for "Arm/Hand", a second child named "Arm" is
        // tried when the first has no "Hand".
        if (Transform* t = child->Find(name.substr(slash + 1))) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const GameObject* go = gameObject();
    return go && go->scene() ? go->scene()->RootIndexOf(go) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (gameObject() && gameObject()->scene())
            gameObject()->scene()->SetRootIndex(gameObject(), index);
        return;
    }
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The index counts positions after removal and is clamped: in [A, B, C], moving A to 1 gives
    // [B, A, C], and a huge index means last.
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// `child` must be in the list, as erasing end() is undefined. Its parent_ is left for SetParent to
// update.
void Transform::RemoveChild(Transform* child) {
    children_.erase(std::find(children_.begin(), children_.end(), child));
}

}  // namespace eng
