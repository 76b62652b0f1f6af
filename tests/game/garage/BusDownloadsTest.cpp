// Bus bodies delivered through the real content loader: sound bodies dress the garage's buses,
// anything else leaves a bus as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/AssetPath.h"
#include "engine/core/Engine.h"
#include "engine/store/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/garage/BusDownloads.h"
#include "game/platform/ContentDelivery.h"
#include "packages/content/ContentSystem.h"
#include "tests/game/garage/GarageFixture.h"

namespace {

// Runs bus body downloads end to end. The constructor writes edited copies of the five shipped
// body files to a temporary content folder, connects ContentDelivery to a real ContentSystem on
// that folder, resets the shared BusSelection catalogue and then builds a garage that reads it. A
// test calls Finish to start the download and step frames until it ends, then reads the outcome
// from the catalogue, the downloader's flag and the stored preference.
struct Downloads {
    test::TempDir content, cache;
    test::Harness h;
    std::unique_ptr<test::Garage> g;
    BusSelection saved;

    /// Serves the five body files from a content folder of the test's own, made by `write`.
    explicit Downloads(const std::function<void(int, nlohmann::json&)>& edit) {
        std::filesystem::create_directories(content.path() + "/content/buses");
        for (int i = 0; i < 5; ++i) {
            std::ifstream in(
                eng::AssetPath("content/buses/bus_body_" + std::to_string(i) + ".json"));
            nlohmann::json body = nlohmann::json::parse(in);
            edit(i, body);
            std::ofstream(content.File("content/buses/bus_body_" + std::to_string(i) + ".json"))
                << body.dump();
        }
        h.engine().AddSystem<pkg::content::ContentSystem>(content.path(), cache.path());
        // The hook looks up the content system at each load, so one has to be running whenever a
        // download starts. `done` is captured by copy and stays valid after this call returns.
        ContentDelivery::Install([](const std::string& ref, ContentDelivery::Done done) {
            pkg::content::ContentSystem::Current()->loader().Load(
                ref, [done](const pkg::content::LoadResult& r) { done(r.ok, r.path); });
        });
        eng::DataAssets::Reset<BusSelection>();
        g = std::make_unique<test::Garage>(h);
    }
    // The hook and the catalogue outlive this object. This body runs before the members are
    // destroyed, so the hook is gone before the harness that holds the content system.
    ~Downloads() {
        ContentDelivery::Install(nullptr);
        eng::DataAssets::Reset<BusSelection>();
    }
    BusDownloads& d() { return *g->screen.downloads; }
    /// The loader works on a thread of its own: frames run until it answered, on the wall clock.
    bool Finish() {
        d().BeginDownload();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The visible downloading text is the busy sign: its hiding ends the wait whether or not
        // the bodies were accepted. The short sleep leaves the loader's thread time between
        // frames.
        while (d().downloadingAssetText.Get()->activeSelf()) {
            if (std::chrono::steady_clock::now() > end) return false;
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

TEST(BusDownloads, SoundBodiesDressTheFirstFiveBuses) {
    Downloads t([](int, nlohmann::json&) {});
    const eng::Vec3 before = t.g->catalogue().buses[1].body.color;
    ASSERT_TRUE(t.Finish());
    EXPECT_TRUE(t.d().DownloadingFinished);
    for (bool f : t.g->catalogue().BussesToDownload_.downloaded) EXPECT_TRUE(f);
    EXPECT_NE(t.g->catalogue().buses[1].body.color, before);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::IsDownloadingDone), 1);
    EXPECT_EQ(t.g->ShownCopies(), 1) << "the display copies were built again";
    EXPECT_EQ(t.g->gm()._busses.size(), t.g->catalogue().buses.size());
}

TEST(BusDownloads, BadBodiesChangeNothing) {
    Downloads t([](int i, nlohmann::json& b) {
        // Sure to differ from the shipped count: 4 becomes 6, and any other number becomes 4.
        if (i == 1) b["body"]["wheels"] = b["body"]["wheels"] == 4 ? 6 : 4;  // another bus
        if (i == 2) b["body"]["length"] = 19;  // not the bus the record's boxes stand for
        if (i == 3) b = nlohmann::json{{"script", "rm -rf /"}};
    });
    const BusSelection fresh;
    ASSERT_TRUE(t.Finish());
    const auto& flags = t.g->catalogue().BussesToDownload_.downloaded;
    EXPECT_TRUE(flags[0]);
    EXPECT_TRUE(flags[4]);
    for (int i : {1, 2, 3}) {
        EXPECT_FALSE(flags[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(t.g->catalogue().buses[static_cast<size_t>(i)].body.color,
                  fresh.buses[static_cast<size_t>(i)].body.color)
            << i;
    }
    // Two of the five bodies were taken, yet three refusals withhold both the finished flag and
    // the stored one.
    EXPECT_FALSE(t.d().DownloadingFinished);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::IsDownloadingDone), 0);
}

}  // namespace
