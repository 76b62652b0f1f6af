#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}
class BusSelection;
class BusSelectionManager;

/// The optional download of the first five bus bodies through content delivery. A body is data,
/// never code: a JSON body description, checked as the catalogue's own are and of the same size
/// as the record it dresses; anything else leaves that bus as it was.
class BusDownloads : public eng::Behaviour {
public:
    BusSelection* _busSelection = nullptr;
    /// Content references of the bodies for catalogue indices 0 to 4.
    std::array<std::string, 5> Bus{};
    eng::Ref<BusSelectionManager> garage;
    eng::Ref<eng::GameObject> downloadingAssetText;
    eng::Ref<eng::GameObject> noInternetConnection;
    bool allDownloaded = false;
    bool DownloadingFinished = false;
    /// How many of the five requests have answered (arrived or failed).
    int answered = 0;

    /// Clears the five flags and asks for every body.
    void StartDownloadingBusses();
    /// Shows the notice until every body has arrived, then rebuilds the garage's copies.
    eng::Routine IETrackDownloadProgress();
    /// Starts both.
    void BeginDownload();

    /// Reads a delivered body file for record `index` and, when it is sound, dresses the record
    /// with it; returns whether it did.
    bool AcceptBody(int index, const std::string& path);

    void Awake() override;
};
