#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

/// Where lights and the first-person camera sit, each local to its anchor on the bus root.
struct BusLightPositions {
    eng::Vec3 FrontLightPos, FrontLightPos2, BreakLightPos1, BreakLightPos2, HoodCameraPos;
};

/// The four garage bars, each 0..1.
struct BusSpecificationsData {
    float Engine = 0, Accelaration = 0, Handling = 0, Brakes = 0;
};

struct CamSettings {
    float CamDistance = 12, CamHeight = 4.5f;
};

/// How a body looks: the bus body builder turns this into the body template.
struct BusBodyDesc {
    float length = 10, width = 2.5f, height = 3;
    eng::Vec3 color{1, 1, 1}, stripe{0, 0, 0};
    int wheels = 4;  // 4 or 6
    int seats = 8;
    bool rearDoor = true;
    int windows = 5;
    int decks = 1;
};

/// How it drives: handed to the vehicle controller when the bus is fitted.
namespace eng {
class DataNode;
}
/// Reads a body description (the catalogue's "body" member, or a downloaded body file's), every
/// number bounded; throws eng::DataError naming the field on bad data.
BusBodyDesc ReadBusBody(const eng::DataNode& n);

struct BusTuning {
    float mass = 12000, maxMotorTorque = 6000, maxBrakeTorque = 26000, topSpeedKmh = 80,
          maxSteerAngle = 35;
};

struct BusData {
    std::string name;
    /// The body, built from `body` once the bus kit is loaded (empty until then).
    eng::Template busTemplate;
    BusBodyDesc body;
    BusTuning tuning;
    eng::Vec3 positionOffSet{0}, boxCenter{0}, boxSize{1}, drivingSeatPos{0};
    /// Scale of the seated driver in the gameplay scene.
    eng::Vec3 scaleAdjustMent{1};
    /// Added to the garage display copy's scale (a different field from the one above).
    eng::Vec3 scaleAdjustment{0};
    eng::Vec3 CutSceneAdjustment{0};
    int busPrice = 0;
    BusLightPositions busLightPositions;
    BusSpecificationsData busSpecifications;
    CamSettings camSettings;
};

/// The optional download set of the garage: which of the first five bodies have arrived.
struct BussesToDownload {
    std::array<bool, 5> downloaded{};
};

/// The bus catalogue (a data asset read from assets/data/buses.json), and the bus the player will
/// drive. `selectedBus` lives in memory for the run only.
class BusSelection {
public:
    BusSelection();
    explicit BusSelection(const std::string& path);

    int selectedBus = 0;
    std::vector<BusData> buses;
    BussesToDownload BussesToDownload_;

    void AssignDownloadedBus(int index, eng::Template body);
    /// Authoring aid: forgets every body and download flag.
    void ClearAllBusses();
    /// The chosen record; bus 0 when the index is out of range.
    const BusData& Selected() const;
};

struct DriverModelDesc {
    eng::Vec3 skin{0.8f, 0.6f, 0.5f}, shirt{0.3f, 0.4f, 0.8f}, trousers{0.2f}, hair{0.1f};
    float height = 1.75f;
};

struct PlayAbleDriver {
    std::string name;
    /// The driver's model, built from `model` once the character kit is loaded.
    eng::Template driver;
    DriverModelDesc model;
    int profit = 0;
};

/// Driver models indexed by driver id (assets/data/drivers.json).
class DriverSelection {
public:
    DriverSelection();
    explicit DriverSelection(const std::string& path);
    std::vector<PlayAbleDriver> drivers;
    /// The driver for an id; driver 0 when the id is out of range.
    const PlayAbleDriver& ById(int id) const;
};
