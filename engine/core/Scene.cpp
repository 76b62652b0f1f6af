/*
 * Owns the game objects of a scene and keeps several views of them in step: the owning array, the
 * root list, the name and tag indexes and the component index. Release and Adopt move an object
 * out of or into all of these except the root list, which callers look after. Creation inside a
 * build is queued and woken when the outermost build closes. Destruction runs the shutdown and
 * destroy hooks over a whole tree before freeing any of it. Type searches sort their results by
 * hierarchy paths.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {
// One counter serves all scenes, so serials stay unique and comparable when an object moves from
// one scene to another.
uint64_t g_nextSerial = 1;

// Lists a parent before its children. Free relies on this order when it releases from the back.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}

bool CreatedBefore(const GameObject* a, const GameObject* b) {
    return a->serial() < b->serial();
}

void InsertSorted(std::vector<GameObject*>& list, GameObject* go) {
    // A new object has the highest serial and lands at the end; a renamed or adopted one may land
    // in the middle, as serial 5 does between 2 and 7.
    list.insert(std::upper_bound(list.begin(), list.end(), go, CreatedBefore), go);
}

// Index lists are sorted by creation: a binary search, not a walk, so unloading a scene with
// thousands of same-named objects is not quadratic.
void EraseSorted(std::vector<GameObject*>& list, GameObject* go) {
    auto it = std::lower_bound(list.begin(), list.end(), go, CreatedBefore);
    if (it != list.end() && *it == go) list.erase(it);
}

void EraseFrom(std::vector<GameObject*>& list, GameObject* go) {
    // Roots are kept in hierarchy order, which SetRootIndex can change, so a binary search by
    // serial would not work here.
    auto it = std::find(list.begin(), list.end(), go);
    if (it != list.end()) list.erase(it);
}
}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    DestroyAll();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), g_nextSerial++));
    GameObject* go = owned.get();
    // The object remembers its place in objects_, which lets Release find it without a search.
    go->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    IndexName(go);
    IndexTag(go);
    // Each object starts out as a root, and SetParent then places it under the parent given.
    roots_.push_back(go);
    if (building()) {
        go->building_ = true;
        // Queued as a Ref, so an object destroyed before the build closes reads as null in
        // EndBuild.
        pendingWake_.push_back(go);
    }
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

GameObject* Scene::Instantiate(const Template& tmpl, Transform* parent) {
    if (!tmpl) return nullptr;
    BeginBuild();
    GameObject* root = tmpl.build(*this);
    // Parented before EndBuild, so when this is the outermost build, components wake with the tree
    // already in its place.
    if (root && parent) root->transform()->SetParent(parent, false);
    EndBuild();
    return root;
}

GameObject* Scene::Instantiate(const Template& tmpl, Vec3 position, Quat rotation,
                               Transform* parent) {
    if (!tmpl) return nullptr;
    BeginBuild();
    GameObject* root = tmpl.build(*this);
    if (root) {
        if (parent) root->transform()->SetParent(parent, false);
        // The pose is set after parenting and before the build closes, so waking components
        // already see it.
        root->transform()->SetPositionAndRotation(position, rotation);
    }
    EndBuild();
    return root;
}

void Scene::BeginBuild() {
    ++buildDepth_;
}

void Scene::EndBuild() {
    assert(buildDepth_ > 0 && "EndBuild without BeginBuild");
    // Builds nest: a template instantiated inside another takes the depth from 2 back to 1 and
    // wakes nothing; the outer close does it all.
    if (--buildDepth_ > 0) return;
    std::vector<Ref<GameObject>> wake;
    // Leaves the member list empty, so a build opened by a waking component gathers its own
    // objects and does not alter the list being walked.
    wake.swap(pendingWake_);
    for (auto& ref : wake)
        if (GameObject* go = ref.Get()) go->building_ = false;
    // Creation order: parents are made before their children, so they wake first.
    for (auto& ref : wake) {
        // Resolved again, since an object woken earlier in this loop may have destroyed this one.
        GameObject* go = ref.Get();
        if (go && go->activeInHierarchy()) go->RefreshComponents();
    }
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* go : it->second)
        if (includeInactive || go->activeInHierarchy()) return go;
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* go : it->second)
        if (go->activeInHierarchy()) return go;
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (GameObject* go : it->second)
        if (go->activeInHierarchy()) out.push_back(go);
    return out;
}

void Scene::IndexName(GameObject* go) {
    InsertSorted(byName_[go->name()], go);
}
void Scene::UnindexName(GameObject* go) {
    // The key is read from the object, so a rename must unindex under the old name first and index
    // again after the change. Tags follow the same rule.
    auto it = byName_.find(go->name());
    if (it == byName_.end()) return;
    EraseSorted(it->second, go);
    if (it->second.empty()) byName_.erase(it);
}
void Scene::IndexTag(GameObject* go) {
    InsertSorted(byTag_[go->tag()], go);
}
void Scene::UnindexTag(GameObject* go) {
    auto it = byTag_.find(go->tag());
    if (it == byTag_.end()) return;
    EraseSorted(it->second, go);
    if (it->second.empty()) byTag_.erase(it);
}

void Scene::AddRoot(GameObject* go) {
    roots_.push_back(go);
}
void Scene::RemoveRoot(GameObject* go) {
    EraseFrom(roots_, go);
}

int Scene::RootIndexOf(const GameObject* go) const {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Scene::SetRootIndex(GameObject* go, int index) {
    EraseFrom(roots_, go);
    // The index counts places after the removal. With roots A, B, C, moving A to 2 gives B, C, A.
    // Negative values become 0 and large ones mean the end.
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(at), go);
}

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    const size_t slot = go->slot_;
    assert(slot < objects_.size() && objects_[slot].get() == go);
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // The last object fills the gap, so removal shifts nothing: releasing slot 1 of 5 moves the
    // object in slot 4 to slot 1. The order of objects_ therefore carries no meaning.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
    // The object is still alive in `owned`, so its name, tag and components can be read to take it
    // out of the indexes.
    UnindexName(go);
    UnindexTag(go);
    for (const auto& c : go->components_) components_.Remove(c.get());
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    go->slot_ = objects_.size();
    // The indexes read the object through get(), so this comes before the pointer is moved into
    // objects_. Its serial is unchanged, which puts it at its creation place among the objects
    // here.
    IndexName(go.get());
    IndexTag(go.get());
    for (const auto& c : go->components_) components_.Add(c.get());
    objects_.push_back(std::move(go));
}

void Scene::MoveSubtreeTo(GameObject* go, Scene* other) {
    std::vector<GameObject*> nodes;
    CollectSubtree(go, nodes);
    for (GameObject* node : nodes) other->Adopt(Release(node));
}

void Scene::DestroySubtree(GameObject* go) {
    std::vector<GameObject*> nodes;
    CollectSubtree(go, nodes);
    // Everything is switched off first, then destroyed, so no OnDestroy sees a half-live tree.
    for (GameObject* node : nodes)
        for (auto& c : node->components_) c->RunShutdown();
    for (GameObject* node : nodes)
        for (auto& c : node->components_) c->RunDestroy();
    Free(go);
}

void Scene::Free(GameObject* go) {
    // Detached first, so neither the parent's child list nor roots_ is left with a pointer to a
    // freed object.
    if (Transform* parent = go->transform()->parent())
        parent->RemoveChild(go->transform());
    else
        RemoveRoot(go);
    std::vector<GameObject*> nodes;
    CollectSubtree(go, nodes);
    std::vector<std::unique_ptr<GameObject>> owned;
    owned.reserve(nodes.size());
    for (GameObject* node : nodes) owned.push_back(Release(node));
    // Children are freed before their parents so no transform outlives its parent.
    while (!owned.empty()) owned.pop_back();
}

void Scene::DestroyAll() {
    // Walks a copy, because hooks may change the root list. The order of shutdown before destroy
    // holds within each root's tree; later roots are still live while an earlier one is destroyed.
    for (GameObject* root : std::vector<GameObject*>(roots_)) {
        std::vector<GameObject*> nodes;
        CollectSubtree(root, nodes);
        for (GameObject* node : nodes)
            for (auto& c : node->components_) c->RunShutdown();
        for (GameObject* node : nodes)
            for (auto& c : node->components_) c->RunDestroy();
    }
    // Everything goes, so the indexes go whole: taken out one object at a time, the thousands of
    // untagged objects of a city would each shift one long list.
    byName_.clear();
    byTag_.clear();
    components_.Clear();
    // Free takes each root out of roots_, so this loop also needs a copy, made afresh after the
    // hooks have run.
    for (GameObject* root : std::vector<GameObject*>(roots_)) Free(root);
    assert(objects_.empty());
}

bool Scene::Findable(const Component* c, bool includeInactive) {
    return !c->destroyed_ && (includeInactive || c->gameObject()->activeInHierarchy());
}

std::vector<size_t> Scene::PathOf(const GameObject* go) const {
    std::vector<size_t> path;
    const Transform* t = go->transform();
    // Climbs from the object to its root, noting the place among siblings at each level, then
    // reverses. The fourth child of the first child of the third root gives 2, 0, 3.
    for (const Transform* parent = t->parent(); parent; t = parent, parent = t->parent()) {
        const auto& siblings = parent->children();
        path.push_back(
            static_cast<size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    path.push_back(static_cast<size_t>(RootIndexOf(t->gameObject())));
    std::reverse(path.begin(), path.end());
    return path;
}

namespace {
size_t PlaceOn(const GameObject* go, const Component* c) {
    const auto& list = go->components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return i;
    return list.size();
}
}  // namespace

bool Scene::Precedes(const Component* a, const Component* b) const {
    const GameObject* ga = a->gameObject();
    const GameObject* gb = b->gameObject();
    // Component places matter only within one object; different objects are compared by path.
    if (ga == gb) return PlaceOn(ga, a) < PlaceOn(gb, b);
    // An ancestor's path is a prefix of its descendants': it sorts first, as the walk meets it.
    const std::vector<size_t> pa = PathOf(ga), pb = PathOf(gb);
    return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
}

void Scene::InHierarchyOrder(std::vector<Component*>& found) const {
    if (found.size() < 2) return;
    struct Keyed {
        std::vector<size_t> path;
        Component* c;
    };
    // Each path is worked out once per component here, not in every comparison of the sort.
    std::vector<Keyed> keyed;
    keyed.reserve(found.size());
    for (Component* c : found) {
        // Child places count from 1 and the object's own components sit at 0 before their own
        // place, so an object's components sort before everything under it, as the walk goes.
        std::vector<size_t> path = PathOf(c->gameObject());
        // Without the shift, a component's own place could tie with a child's place. For root 2,
        // its component 3 gets 2, 0, 3, while component 1 of its first child gets 2, 1, 0, 1 and
        // sorts after it. The root place needs no shift, as every path starts with one.
        for (size_t i = 1; i < path.size(); ++i) ++path[i];
        path.push_back(0);
        path.push_back(PlaceOn(c->gameObject(), c));
        keyed.push_back({std::move(path), c});
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed& x, const Keyed& y) { return x.path < y.path; });
    for (size_t i = 0; i < found.size(); ++i) found[i] = keyed[i].c;
}

}  // namespace eng
