/*
 * Requests replacement bus bodies, checks each delivered file against the catalogue record of the
 * same index, and rebuilds the garage's display copies once all five have been accepted. The
 * answers come through callbacks that set shared flags and a counter, and a routine reads both
 * once a frame to learn how the download ended. The selection asset must be set before a download
 * begins, which Awake sees to.
 */
#include "game/garage/BusDownloads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataFile.h"
#include "engine/log/Log.h"
#include "engine/store/Preferences.h"
#include "game/bus/BusBodyBuilder.h"
#include "game/core/BusSelection.h"
#include "game/core/PrefKeys.h"
#include "game/garage/BusSelectionManager.h"
#include "game/platform/ContentDelivery.h"

namespace {
// A new body dresses the record's boxes and seats: it must be the same bus in size.
constexpr float kSizeSlack = 0.25f;
}  // namespace

void BusDownloads::Awake() {
    if (!_busSelection) _busSelection = &eng::DataAssets::Get<BusSelection>();
}

void BusDownloads::BeginDownload() {
    StartDownloadingBusses();
    StartRoutine(IETrackDownloadProgress());
}

void BusDownloads::StartDownloadingBusses() {
    auto& flags = _busSelection->BussesToDownload_.downloaded;
    // Flags and counter are reset before the first request goes out, so an answer that comes back
    // at once is still counted.
    flags.fill(false);
    answered = 0;
    eng::Ref<BusDownloads> self(this);
    for (size_t i = 0; i < Bus.size(); ++i) {
        const int index = static_cast<int>(i);
        // An answer may come after this component is gone, so the callback holds a Ref and then
        // does nothing.
        ContentDelivery::Load(Bus[i], [self, index](bool ok, const std::string& path) {
            BusDownloads* d = self.Get();
            if (!d) return;
            // Counted whether or not the body is accepted, because the tracking routine ends its
            // wait on the number of answers.
            ++d->answered;
            if (ok && d->AcceptBody(index, path))
                d->_busSelection->BussesToDownload_.downloaded[static_cast<size_t>(index)] = true;
        });
    }
}

bool BusDownloads::AcceptBody(int index, const std::string& path) {
    if (index < 0 || index >= static_cast<int>(_busSelection->buses.size())) return false;
    // A copy, so a file that fails to load or to match leaves the catalogue's record untouched.
    BusData record = _busSelection->buses[static_cast<size_t>(index)];
    try {
        const eng::DataNode root = eng::DataNode::Load(path);
        const BusBodyDesc body = ReadBusBody(root["body"]);
        // With the slack of 0.25, a record 12 long accepts lengths from 11.75 to 12.25; the wheels
        // must be equal.
        if (std::fabs(body.length - record.body.length) > kSizeSlack ||
            std::fabs(body.width - record.body.width) > kSizeSlack ||
            body.wheels != record.body.wheels)
            root["body"].Fail("a body of the same length, width and wheels as bus " +
                              std::to_string(index));
        record.body = body;
    } catch (const eng::DataError& e) {
        eng::log::Error("bus download {}: {}", index, e.what());
        return false;
    }
    _busSelection->AssignDownloadedBus(index, BuildBusBody(record));
    _busSelection->buses[static_cast<size_t>(index)].body = record.body;
    return true;
}

eng::Routine BusDownloads::IETrackDownloadProgress() {
    if (eng::GameObject* n = downloadingAssetText.Get()) n->SetActive(true);
    const auto& flags = _busSelection->BussesToDownload_.downloaded;
    while (!allDownloaded) {
        bool all = true;
        for (bool f : flags) all = all && f;
        // Tested before the answer count, since five good bodies also make five answers and would
        // otherwise be taken for a partial failure.
        if (all) {
            allDownloaded = true;
            eng::log::Info("Every element is true!");
            break;
        }
        if (answered >= static_cast<int>(Bus.size())) {
            // Every request answered and some failed: no retry, the garage keeps its own bodies.
            eng::log::Info("bus download ended with {} of {} bodies",
                           static_cast<int>(std::count(flags.begin(), flags.end(), true)),
                           static_cast<int>(flags.size()));
            if (eng::GameObject* n = downloadingAssetText.Get()) n->SetActive(false);
            co_return;
        }
        co_await eng::NextFrame{};
    }
    co_await eng::NextFrame{};
    eng::log::Info("all bussed download succesfully");
    co_await eng::WaitForSecondsRealtime{1};
    if (BusSelectionManager* g = garage.Get()) g->RebuildCopies();
    // Written on the success path alone, so a partly failed download leaves the key as it was.
    eng::PlayerPrefs::SetInt(keys::IsDownloadingDone, 1);
    eng::PlayerPrefs::Save();
    DownloadingFinished = true;
    if (eng::GameObject* n = downloadingAssetText.Get()) n->SetActive(false);
    co_await eng::NextFrame{};
}
