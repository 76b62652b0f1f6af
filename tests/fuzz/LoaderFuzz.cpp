// libFuzzer target: one of the game's data loaders (chosen at build time by FUZZ_DATA_FILE) on
// any bytes. A loader may accept the input or throw eng::DataError; anything else (a crash, an
// abort, another exception, a sanitizer report) is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/data/DataFile.h"
#include "game/city/CityMap.h"
#include "game/company/CompanyLook.h"
#include "game/company/DriversRoster.h"
#include "game/core/BusSelection.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/RouteData.h"

namespace {

// The loaders read files, so each input goes through a real file, as the game's data does.
const std::string& ScratchFile() {
    static const std::string path =
        "/tmp/citybus-fuzz-" + std::to_string(getpid()) + "-" + FUZZ_DATA_FILE;
    return path;
}

void Load(const std::string& file, const std::string& path) {
    if (file == "levels.json") LevelDataContainer{path};
    if (file == "buses.json") BusSelection{path};
    if (file == "drivers.json") DriverSelection{path};
    if (file == "city.json") CityMap::Load(path);
    if (file == "routes.json") LoadRoutes(path, CityMap::First());
    if (file == "roster.json") DriversRoster{path};
    if (file == "company.json") CompanyLook{path};
    // A bus body the garage downloaded: read as the garage reads it.
    if (file == "bus_body.json") ReadBusBody(eng::DataNode::Load(path)["body"]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(ScratchFile().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    try {
        Load(FUZZ_DATA_FILE, ScratchFile());
    } catch (const eng::DataError&) {
        // The one way a loader may refuse its input.
    }
    return 0;
}
