/*
 * Downloads the advert switches and applies them to the public flags the advert managers consult.
 * Start decides whether a fetch is due, the reply goes through ParseSwitchRecord, and Apply copies
 * a valid record over. Whatever goes wrong, the flags keep their earlier values and the fetch
 * still counts as finished.
 */
#include "game/ads/ReadData.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"

// Shared by all instances, so a ReadData started later in the same run keeps the values it already
// has.
bool ReadData::fetchedThisRun_ = false;

std::optional<SwitchRecord> ParseSwitchRecord(std::string_view text) {
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    SwitchRecord record;
    // Returns false only for a member of the wrong type. For example, {"Banner": true} gives
    // Banner on and the other three off, while {"Banner": 1} yields no record, since 1 is a
    // number.
    const auto read = [&json](const char* key, bool& into) {
        const auto it = json.find(key);
        if (it == json.end()) return true;  // missing: false
        if (!it->is_boolean()) return false;
        into = it->get<bool>();
        return true;
    };
    if (!read("Banner", record.Banner) || !read("Interstitial", record.Interstitial) ||
        !read("NativeAd", record.NativeAd) || !read("RewardedAd", record.RewardedAd))
        return std::nullopt;
    return record;
}

void ReadData::Start() {
    // Started from Start rather than on wake so the boot can set the address first.
    if (jsonURL.empty() || fetchedThisRun_) {
        finished_ = true;
        return;
    }
    auto* web = eng::net::WebClient::Current();
    if (!web) {
        eng::log::Error("cannot download files from the URL");
        finished_ = true;
        return;
    }
    // Set before the reply, so a failed download is not repeated in this run. The missing-client
    // exit above leaves it unset, and a later instance may still try.
    fetchedThisRun_ = true;
    // The reply can come after this behaviour is gone (a test tears the engine down): the
    // callback checks that it still is.
    std::weak_ptr<ReadData*> alive = alive_ = std::make_shared<ReadData*>(this);
    web->Get(jsonURL, [alive](const eng::net::WebReply& reply) {
        auto self = alive.lock();
        if (!self) return;
        ReadData& data = **self;
        // Set ahead of the checks so that failures end the wait too.
        data.finished_ = true;
        if (reply.result != eng::net::WebResult::Completed) {
            eng::log::Error("Error while communicating with URL/Server ({}: {})",
                            eng::net::ToString(reply.result), reply.error);
            return;
        }
        const auto record = reply.Succeeded() ? ParseSwitchRecord(reply.body) : std::nullopt;
        if (!record) {
            eng::log::Error("cannot download files from the URL (status {})", reply.status);
            return;
        }
        data.Apply(*record);
    });
}

void ReadData::Apply(const SwitchRecord& r) {
    bannerOn = r.Banner;
    interstitialOn = r.Interstitial;
    nativeOn = r.NativeAd;
    rewardedOn = r.RewardedAd;
    eng::log::Info("advert switches: banner {}, interstitial {}, native {}, rewarded {}", bannerOn,
                   interstitialOn, nativeOn, rewardedOn);
}
