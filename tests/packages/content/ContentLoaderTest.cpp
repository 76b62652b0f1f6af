/*
 * Checks how a content reference is classed and what loading it gives: a relative path is read
 * from the content folder, and a web address is downloaded into the cache folder. A load only
 * queues work, and its callback runs inside a poll, so the tests drain the loader before they look
 * at results. Failures come back through the same callback as successes, with a reason in the
 * text. The download test talks to a real server on the loopback address, run by a second thread.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "engine/core/UrlRule.h"
#include "packages/content/ContentLoader.h"
#include "tests/support/TempDir.h"

namespace {

using pkg::content::ContentLoader;
using pkg::content::LoadResult;

/// Polls like a frame loop until every load has been delivered (or a few seconds passed).
void Drain(ContentLoader& loader) {
    // The 500 rounds of 10 ms cap the wait at about 5 s, so a load that never finishes fails the
    // test's later checks instead of hanging it.
    for (int i = 0; i < 500 && loader.Pending() > 0; ++i) {
        loader.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // If the rounds ran out, this takes up a load that finished during the last sleep.
    loader.Poll();
}

// Bytes are read unchanged, and a file that cannot be opened gives an empty string.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ContentPaths, OnlyPathsInsideTheFolderAndWebAddressesAreReferences) {
    struct Case {
        const char* reference;
        // The two answers are independent checks, and no reference here passes both. One that
        // passes neither, such as a file address or an upper-case scheme, is not a reference at
        // all.
        bool safePath, http;
    };
    const Case cases[] = {
        {"audio/radio_0.ogg", true, false},
        {"radio.ogg", true, false},
        {"../secret", false, false},
        {"audio/../../etc/passwd", false, false},
        {"/etc/passwd", false, false},
        {"audio//x", false, false},
        {"C:\\x", false, false},
        {"a\\..\\b", false, false},
        {"", false, false},
        {"https://cdn.example.org/a.ogg", false, true},
        {"http://127.0.0.1:8080/a", false, true},
        {"file:///etc/passwd", false, false},
        {"https://", false, false},
        {"https://host/a b", false, false},
        // The link rule the browser opener and the network module share.
        {"https://-x.example.org/", false, false},
        {"https://user@evil.example/", false, false},
        {"https://host\\path", false, false},
        {"HTTPS://host/", false, false},
        {"https://host?q=1#frag", false, true},
        {"https://[::1]:8080/a", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pkg::content::IsSafeRelativePath(c.reference), c.safePath) << c.reference;
        EXPECT_EQ(pkg::content::IsHttpAddress(c.reference), c.http) << c.reference;
        // One rule: what the loader downloads is exactly what OpenURL would open.
        EXPECT_EQ(eng::IsWebLink(c.reference), c.http) << c.reference;
    }
    // The address is well formed but 2061 characters long, 13 before the run of letters and 2048
    // in it, so only its length can rule it out.
    EXPECT_FALSE(eng::IsWebLink("https://host/" + std::string(2048, 'a')));
}

TEST(ContentLoader, SymbolicLinksOutOfTheContentFolderAreRefused) {
    test::TempDir content, outside;
    std::ofstream(outside.File("secret.txt")) << "not content";
    std::filesystem::create_directories(content.File("audio"));
    std::ofstream(content.File("audio/clip.ogg")) << "OggS";
    // The names of these links are plain relative paths that the text rule accepts. Only following
    // the link shows where the file really lies, for a linked file here and a linked folder on the
    // next line.
    std::filesystem::create_symlink(outside.File("secret.txt"), content.File("audio/leak.ogg"));
    std::filesystem::create_directory_symlink(outside.path(), content.File("elsewhere"));
    std::filesystem::create_symlink(content.File("audio/clip.ogg"), content.File("alias.ogg"));
    // The folder the links lead to also serves as the cache, so being the loader's own second
    // folder does not make a file reachable as content.
    ContentLoader loader(content.path(), outside.path());
    // Results are keyed by reference, so the order of completion does not matter here.
    std::map<std::string, LoadResult> results;
    for (const char* ref :
         {"audio/leak.ogg", "elsewhere/secret.txt", "alias.ogg", "audio/clip.ogg"})
        loader.Load(ref, [&, ref = std::string(ref)](const LoadResult& r) { results[ref] = r; });
    Drain(loader);
    // Looking up a missing key would create an empty result, so the count is checked before the
    // lookups.
    ASSERT_EQ(results.size(), 4u);
    for (const char* ref : {"audio/leak.ogg", "elsewhere/secret.txt"}) {
        EXPECT_FALSE(results[ref].ok) << ref << " reached " << results[ref].path;
        EXPECT_NE(results[ref].error.find("outside the content folder"), std::string::npos)
            << results[ref].error;
    }
    // A link that stays inside the folder is content like any other file.
    EXPECT_TRUE(results["alias.ogg"].ok) << results["alias.ogg"].error;
    EXPECT_TRUE(results["audio/clip.ogg"].ok);
}

TEST(ContentLoader, LocalReferencesCompleteOnThePollingThreadOnly) {
    test::TempDir content, cache;
    std::filesystem::create_directories(content.File("audio"));
    std::ofstream(content.File("audio/clip.ogg")) << "OggS...";
    std::ofstream(cache.File("outside.txt")) << "not content";
    ContentLoader loader(content.path(), cache.path());
    std::vector<std::pair<std::string, LoadResult>> results;
    const auto main = std::this_thread::get_id();
    // The path climbs out of the content folder and down into the cache folder by name. With both
    // temporary folders under one parent it names a file that exists, so the failure cannot be put
    // down to a missing file.
    const std::string outside =
        "../" + std::filesystem::path(cache.path()).filename().string() + "/outside.txt";
    for (const std::string& ref :
         std::vector<std::string>{"audio/clip.ogg", "audio/missing.ogg", outside})
        loader.Load(ref, [&, ref](const LoadResult& r) {
            EXPECT_EQ(std::this_thread::get_id(), main) << "completions arrive on the main thread";
            results.emplace_back(ref, r);
        });
    EXPECT_TRUE(results.empty()) << "nothing completes before a poll";
    Drain(loader);
    ASSERT_EQ(results.size(), 3u);
    // Results are read by position, so this test also relies on completions arriving in the order
    // of the loads.
    EXPECT_TRUE(results[0].second.ok);
    EXPECT_EQ(Read(results[0].second.path), "OggS...");
    // A missing file still completes, with `ok` false, so a caller is not left waiting.
    EXPECT_FALSE(results[1].second.ok);
    EXPECT_FALSE(results[2].second.ok) << "a path out of the content folder is refused";
    EXPECT_NE(results[2].second.error.find("refused"), std::string::npos);
}

TEST(ContentLoader, DownloadsFromAWebServerAndReportsFailures) {
    httplib::Server server;
    server.set_tcp_nodelay(true);
    server.Get("/radio/0.ogg", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'x'), "audio/ogg");
    });
    server.Get("/big.ogg", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(3000, 'y'), "audio/ogg");
    });
    // Binding before the thread starts makes the free port known here, and the wait below holds
    // the first request back until the server is running.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    test::TempDir content, cache;
    ContentLoader loader(content.path(), cache.path());
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    std::vector<LoadResult> r(4);
    // The first body is 5000 bytes, within this limit of 10000.
    loader.maxDownloadBytes = 10000;
    loader.Load(base + "/radio/0.ogg", [&](const LoadResult& x) { r[0] = x; });
    loader.Load(base + "/nothing-here.ogg", [&](const LoadResult& x) { r[1] = x; });
    loader.Load("ftp://127.0.0.1/file", [&](const LoadResult& x) { r[2] = x; });
    // The first three loads must be finished before the limit changes, or the 5000-byte download
    // could be measured against the lower one.
    Drain(loader);
    // The second body is 3000 bytes, three times this limit.
    loader.maxDownloadBytes = 1000;
    loader.Load(base + "/big.ogg", [&](const LoadResult& x) { r[3] = x; });
    Drain(loader);
    // The server is stopped first because the join waits for its listening loop to end. Both come
    // before the assertions: a failed ASSERT leaves the function, and destroying a thread that is
    // still joinable ends the program.
    server.stop();
    serving.join();

    ASSERT_TRUE(r[0].ok) << r[0].error;
    EXPECT_EQ(Read(r[0].path).size(), 5000u);
    // The downloaded file lies directly in the cache folder, although its address had a "radio"
    // folder.
    EXPECT_EQ(std::filesystem::path(r[0].path).parent_path(), std::filesystem::path(cache.path()));
    EXPECT_FALSE(r[1].ok);
    // No handler matches this path, so the server answers 404, and the status has to show in the
    // error text.
    EXPECT_NE(r[1].error.find("404"), std::string::npos) << r[1].error;
    EXPECT_FALSE(r[2].ok) << "only http and https are fetched";
    EXPECT_FALSE(r[3].ok) << "a download over the size limit fails";
}

}  // namespace
