/*
 * Keeps two plain pointers that Install sets together; both getters return null until then, and
 * neither object is deleted here.
 */
#include "game/platform/PlatformServices.h"

namespace {
pkg::analytics::PushService* g_push = nullptr;
pkg::analytics::DependencyCheck* g_check = nullptr;
}  // namespace

void PlatformServices::Install(pkg::analytics::PushService* push,
                               pkg::analytics::DependencyCheck* check) {
    g_push = push;
    g_check = check;
}
pkg::analytics::PushService* PlatformServices::Push() {
    return g_push;
}
pkg::analytics::DependencyCheck* PlatformServices::Dependencies() {
    return g_check;
}
