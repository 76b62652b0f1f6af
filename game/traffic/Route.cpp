/*
 * Copies the route's points, dropping null entries too, and leaves `pathTransforms` unchanged.
 */
#include "game/traffic/Route.h"

std::vector<eng::Transform*> Route::Nodes(const eng::Transform* path) const {
    std::vector<eng::Transform*> out;
    for (eng::Transform* t : pathTransforms)
        if (t && t != path) out.push_back(t);
    return out;
}
