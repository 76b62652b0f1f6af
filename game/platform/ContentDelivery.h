#pragma once
#include <functional>
#include <string>

/// Content delivery as the game sees it: ask for a referenced asset, get called back on the main
/// thread with whether it arrived and where it lies on the device. Without a delivery service
/// installed every request fails (logged).
struct ContentDelivery {
    using Done = std::function<void(bool ok, const std::string& path)>;
    using Service = std::function<void(const std::string& reference, Done done)>;
    static void Install(Service service);
    static void Load(const std::string& reference, Done done);
};
