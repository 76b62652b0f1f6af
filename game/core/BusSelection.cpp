/*
 * Loads the bus and driver catalogues from JSON, checking each number against a range as it is
 * read. The constructors insist on at least one entry, and the lookups rely on that when they
 * answer a bad index with the first one. Body templates are not part of the JSON; they are put in
 * afterwards and can be cleared again.
 */
#include "game/core/BusSelection.h"

#include "engine/data/DataFile.h"

namespace {

// Offsets, sizes and light positions on a bus: metres from its centre, never past this.
constexpr float kBusReach = 50;

// The same bound serves offsets, sizes and scales, and it admits zero and negatives, so a stricter
// field needs its own check.
eng::Vec3 V(const eng::DataNode& n, const char* key) {
    return n[key].Vector3In(-kBusReach, kBusReach);
}

eng::Vec3 Colour(const eng::DataNode& n, const char* key) {
    return n[key].Vector3In(0, 1);
}

}  // namespace

BusBodyDesc ReadBusBody(const eng::DataNode& n) {
    BusBodyDesc b;
    b.length = n["length"].FloatIn(5, 20);
    b.width = n["width"].FloatIn(1.8f, 3);
    b.height = n["height"].FloatIn(2, 5);
    b.color = Colour(n, "color");
    b.stripe = Colour(n, "stripe");
    b.wheels = n["wheels"].IntIn(4, 6);
    // The range 4 to 6 lets 5 through, so it is refused here.
    if (b.wheels == 5) n["wheels"].Fail("4 or 6");
    b.seats = n["seats"].IntIn(4, 40);
    b.rearDoor = n["rearDoor"].Bool();
    b.windows = n["windows"].IntIn(2, 12);
    // Optional: a body without the key keeps the default of 1 deck.
    if (auto decks = n.Find("decks")) b.decks = decks->IntIn(1, 2);
    return b;
}

namespace {

BusTuning ReadTuning(const eng::DataNode& n) {
    BusTuning t;
    t.mass = n["mass"].FloatIn(2000, 30000);
    t.maxMotorTorque = n["maxMotorTorque"].FloatIn(500, 30000);
    t.maxBrakeTorque = n["maxBrakeTorque"].FloatIn(1000, 100000);
    t.topSpeedKmh = n["topSpeedKmh"].FloatIn(20, 160);
    t.maxSteerAngle = n["maxSteerAngle"].FloatIn(10, 60);
    return t;
}

BusData ReadBus(const eng::DataNode& n) {
    BusData b;
    b.name = n["name"].String();
    b.busPrice = n["busPrice"].IntIn(0, 100000000);
    b.body = ReadBusBody(n["body"]);
    b.tuning = ReadTuning(n["tuning"]);
    b.positionOffSet = V(n, "positionOffSet");
    b.boxCenter = V(n, "boxCenter");
    b.boxSize = V(n, "boxSize");
    // A size such as (2.5, 0, 10) passes the reach check but has no volume.
    if (b.boxSize.x <= 0 || b.boxSize.y <= 0 || b.boxSize.z <= 0)
        n["boxSize"].Fail("three positive sizes");
    b.drivingSeatPos = V(n, "drivingSeatPos");
    // These two keys differ only in the case of one letter; they fill separate fields, one a scale
    // and the other an amount added to a scale.
    b.scaleAdjustMent = V(n, "scaleAdjustMent");
    b.scaleAdjustment = V(n, "scaleAdjustment");
    b.CutSceneAdjustment = V(n, "CutSceneAdjustment");
    const eng::DataNode lights = n["busLightPositions"];
    // Filled by position: the order must match the struct's declaration, and as every member is a
    // Vec3 the compiler would not notice a swap.
    b.busLightPositions = {V(lights, "FrontLightPos"), V(lights, "FrontLightPos2"),
                           V(lights, "BreakLightPos1"), V(lights, "BreakLightPos2"),
                           V(lights, "HoodCameraPos")};
    const eng::DataNode specs = n["busSpecifications"];
    b.busSpecifications = {specs["Engine"].FloatIn(0, 1), specs["Accelaration"].FloatIn(0, 1),
                           specs["Handling"].FloatIn(0, 1), specs["Brakes"].FloatIn(0, 1)};
    const eng::DataNode cam = n["camSettings"];
    b.camSettings = {cam["CamDistance"].FloatIn(2, 60), cam["CamHeight"].FloatIn(0, 30)};
    return b;
}

}  // namespace

BusSelection::BusSelection() : BusSelection(eng::AssetPath("data/buses.json")) {}

BusSelection::BusSelection(const std::string& path) {
    const eng::DataNode root = eng::DataNode::Load(path);
    for (const auto& n : root["buses"].Elements()) buses.push_back(ReadBus(n));
    // Must come before front() and size() - 1 below, which need a non-empty list.
    if (buses.empty()) root["buses"].Fail("at least one bus");
    if (buses.front().busPrice != 0)
        root["buses"].At(0)["busPrice"].Fail("0: the first bus is the free starter bus");
    selectedBus = root["selectedBus"].IntIn(0, static_cast<int>(buses.size()) - 1);
}

void BusSelection::AssignDownloadedBus(int index, eng::Template body) {
    // An index outside the catalogue is ignored and the body dropped.
    if (index < 0 || index >= static_cast<int>(buses.size())) return;
    buses[static_cast<size_t>(index)].busTemplate = std::move(body);
}

void BusSelection::ClearAllBusses() {
    // Descriptions, prices and the selection stay.
    for (BusData& b : buses) b.busTemplate = {};
    BussesToDownload_.downloaded.fill(false);
}

const BusData& BusSelection::Selected() const {
    // selectedBus is public and can change after loading, so its range is tested again on each
    // call.
    if (selectedBus < 0 || selectedBus >= static_cast<int>(buses.size())) return buses.front();
    return buses[static_cast<size_t>(selectedBus)];
}

DriverSelection::DriverSelection() : DriverSelection(eng::AssetPath("data/drivers.json")) {}

DriverSelection::DriverSelection(const std::string& path) {
    const eng::DataNode root = eng::DataNode::Load(path);
    for (const auto& n : root["drivers"].Elements()) {
        PlayAbleDriver d;
        d.name = n["name"].String();
        d.profit = n["profit"].IntIn(0, 1000000);
        const eng::DataNode m = n["model"];
        d.model = {Colour(m, "skin"), Colour(m, "shirt"), Colour(m, "trousers"), Colour(m, "hair"),
                   m["height"].FloatIn(1.2f, 2.2f)};
        drivers.push_back(std::move(d));
    }
    // ById falls back to the first driver, so the list may not be empty.
    if (drivers.empty()) root["drivers"].Fail("at least one driver");
}

const PlayAbleDriver& DriverSelection::ById(int id) const {
    if (id < 0 || id >= static_cast<int>(drivers.size())) return drivers.front();
    return drivers[static_cast<size_t>(id)];
}
