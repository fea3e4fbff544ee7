// Scene-file readers of the bike's settings records.
#include "engine/core/RecordReader.h"
#include "game/vehicles/motorbike/BikeTypes.h"

namespace game {
namespace {

using engine::RecordField;
using engine::RecordReader;

// Pairs each scene key with the member it fills. The string is what scene files hold, so a member
// can be renamed without touching scenes as long as its key stays, and a new member needs a pair
// of its own or its key counts as unknown.
constexpr RecordReader kConnectWheel{"ConnectWheel", RecordField{"wheelFront", &ConnectWheel::wheelFront},
                                     RecordField{"wheelBack", &ConnectWheel::wheelBack},
                                     RecordField{"AxleFront", &ConnectWheel::AxleFront},
                                     RecordField{"AxleBack", &ConnectWheel::AxleBack}};

// An object with only Radius 0.35 changes that one value: Weight stays 1000 and Distance 0.2, from
// the record's initialisers.
constexpr RecordReader kWheelSetting{"WheelSetting", RecordField{"Radius", &WheelSetting::Radius},
                                     RecordField{"Weight", &WheelSetting::Weight},
                                     RecordField{"Distance", &WheelSetting::Distance}};

// Both members are records with codecs of their own, so the scene nests two objects, wheels and
// setting, inside this one.
constexpr RecordReader kBikeWheels{"BikeWheels", RecordField{"wheels", &BikeWheels::wheels},
                                   RecordField{"setting", &BikeWheels::setting}};

// UpdateBrakeLights skips null links, so one unlinked entry does not keep the others from
// lighting.
constexpr RecordReader kBikeLights{"BikeLights", RecordField{"brakeLights", &BikeLights::brakeLights}};

// The keys keep the members' mixed capitals, IdleEngine beside lowCrash. The three engine sources
// and nitro are tested for null in UpdateEngineSound and UpdateNitro, so those steps run without
// them.
constexpr RecordReader kBikeSounds{"BikeSounds",
                                   RecordField{"IdleEngine", &BikeSounds::IdleEngine},
                                   RecordField{"LowEngine", &BikeSounds::LowEngine},
                                   RecordField{"HighEngine", &BikeSounds::HighEngine},
                                   RecordField{"lowCrash", &BikeSounds::lowCrash},
                                   RecordField{"nitro", &BikeSounds::nitro},
                                   RecordField{"switchGear", &BikeSounds::switchGear}};

// UpdateNitro drives both shift particles toward the same rate and passes over a null one, so a
// bike with a single exhaust can fill just one.
constexpr RecordReader kBikeParticles{"BikeParticles",
                                      RecordField{"brakeParticlePrefab", &BikeParticles::brakeParticlePrefab},
                                      RecordField{"shiftParticle1", &BikeParticles::shiftParticle1},
                                      RecordField{"shiftParticle2", &BikeParticles::shiftParticle2}};

// An entry that gives only a tag has grounded false, no clips and white particles; an entry
// without a tag stands for street. UpdateGroundEffects applies entries that share a tag in list
// order, so their order in the scene matters.
constexpr RecordReader kHitGround{"HitGround",
                                  RecordField{"tag", &HitGround::tag},
                                  RecordField{"grounded", &HitGround::grounded},
                                  RecordField{"brakeSound", &HitGround::brakeSound},
                                  RecordField{"groundSound", &HitGround::groundSound},
                                  RecordField{"brakeColor", &HitGround::brakeColor}};

// Holds keys and members but no relations between values, so an odd pair is met where it is used:
// with shiftUpRPM equal to idleRPM, UpdateEngineSound keeps the last pitch and warns. bikePower
// and shiftPower are the two torques UpdateNitro switches between.
constexpr RecordReader kBikeSetting{"BikeSetting",
                                    RecordField{"showNormalGizmos", &BikeSetting::showNormalGizmos},
                                    RecordField{"hitGround", &BikeSetting::hitGround},
                                    RecordField{"bikerMan", &BikeSetting::bikerMan},
                                    RecordField{"cameraSwitchView", &BikeSetting::cameraSwitchView},
                                    RecordField{"MainBody", &BikeSetting::MainBody},
                                    RecordField{"bikeSteer", &BikeSetting::bikeSteer},
                                    RecordField{"maxWheelie", &BikeSetting::maxWheelie},
                                    RecordField{"speedWheelie", &BikeSetting::speedWheelie},
                                    RecordField{"slipBrake", &BikeSetting::slipBrake},
                                    RecordField{"springs", &BikeSetting::springs},
                                    RecordField{"dampers", &BikeSetting::dampers},
                                    RecordField{"bikePower", &BikeSetting::bikePower},
                                    RecordField{"shiftPower", &BikeSetting::shiftPower},
                                    RecordField{"brakePower", &BikeSetting::brakePower},
                                    RecordField{"shiftCentre", &BikeSetting::shiftCentre},
                                    RecordField{"maxSteerAngle", &BikeSetting::maxSteerAngle},
                                    RecordField{"maxTurn", &BikeSetting::maxTurn},
                                    RecordField{"shiftDownRPM", &BikeSetting::shiftDownRPM},
                                    RecordField{"shiftUpRPM", &BikeSetting::shiftUpRPM},
                                    RecordField{"idleRPM", &BikeSetting::idleRPM},
                                    RecordField{"stiffness", &BikeSetting::stiffness},
                                    RecordField{"automaticGear", &BikeSetting::automaticGear},
                                    RecordField{"gears", &BikeSetting::gears},
                                    RecordField{"LimitBackwardSpeed", &BikeSetting::LimitBackwardSpeed},
                                    RecordField{"LimitForwardSpeed", &BikeSetting::LimitForwardSpeed}};

}  // namespace
}  // namespace game

namespace engine {

// Defines the two functions that BikeTypes.h declares in each FieldCodec specialisation; as
// members of a full specialisation they take no template prefix. The readers sit in an unnamed
// namespace, which game::reader reaches only within this translation unit, so these definitions
// have to stay beside the tables.
#define CITYDRIVE_BIKE_RECORD_CODEC_IMPL(T, reader)                                            \
    bool FieldCodec<game::T>::Read(const nlohmann::json& v, game::T& out, LinkResolver& links, \
                                   std::string& err) {                                         \
        return game::reader.Read(v, out, links, err);                                          \
    }                                                                                          \
    void FieldCodec<game::T>::Remap(game::T& r, const RemapFn& remap) { game::reader.Remap(r, remap); }

// One line for each record declared in BikeTypes.h, eight in both places. A record declared there
// without a line here still compiles, then fails to link once its codec is used.
CITYDRIVE_BIKE_RECORD_CODEC_IMPL(ConnectWheel, kConnectWheel)
CITYDRIVE_BIKE_RECORD_CODEC_IMPL(WheelSetting, kWheelSetting)
CITYDRIVE_BIKE_RECORD_CODEC_IMPL(BikeWheels, kBikeWheels)
CITYDRIVE_BIKE_RECORD_CODEC_IMPL(BikeLights, kBikeLights)
CITYDRIVE_BIKE_RECORD_CODEC_IMPL(BikeSounds, kBikeSounds)
CITYDRIVE_BIKE_RECORD_CODEC_IMPL(BikeParticles, kBikeParticles)
CITYDRIVE_BIKE_RECORD_CODEC_IMPL(HitGround, kHitGround)
CITYDRIVE_BIKE_RECORD_CODEC_IMPL(BikeSetting, kBikeSetting)
#undef CITYDRIVE_BIKE_RECORD_CODEC_IMPL

}  // namespace engine
