#include "xphost/Datarefs.h"

#include "drawing/InterfaceColors.h"

namespace xphost {

Dataref &DatarefStore::define(const std::string &name, DatarefType type, bool writable) {
    auto &slot = refs_[name];
    if (!slot) slot = std::make_unique<Dataref>();
    slot->name = name;
    slot->type = type;
    slot->writable = writable;
    return *slot;
}

Dataref *DatarefStore::find(std::string_view name) {
    auto it = refs_.find(name);
    return it == refs_.end() ? nullptr : it->second.get();
}

const Dataref *DatarefStore::find(std::string_view name) const {
    auto it = refs_.find(name);
    return it == refs_.end() ? nullptr : it->second.get();
}

void DatarefStore::remove(const std::string &name) {
    auto it = refs_.find(name);
    if (it == refs_.end()) return;
    it->second->removed = true;
    removed_.push_back(std::move(it->second));
    refs_.erase(it);
}

void DatarefStore::setInt(const std::string &name, int value) {
    if (auto *r = find(name)) r->number = value;
}
void DatarefStore::setFloat(const std::string &name, float value) {
    if (auto *r = find(name)) r->number = value;
}
void DatarefStore::setDouble(const std::string &name, double value) {
    if (auto *r = find(name)) r->number = value;
}
void DatarefStore::setFloats(const std::string &name, const std::vector<float> &values) {
    if (auto *r = find(name)) r->floats = values;
}
int DatarefStore::getInt(const std::string &name) const {
    auto *r = find(name);
    return r ? static_cast<int>(r->number) : 0;
}
float DatarefStore::getFloat(const std::string &name) const {
    auto *r = find(name);
    return r ? static_cast<float>(r->number) : 0.0f;
}
double DatarefStore::getDouble(const std::string &name) const {
    auto *r = find(name);
    return r ? r->number : 0.0;
}
std::vector<float> DatarefStore::getFloats(const std::string &name) const {
    auto *r = find(name);
    return r ? r->floats : std::vector<float>{};
}

GearLayout gearLayoutFor(int xplaneVersion) {
    if (xplaneVersion >= 800) return {10, 0, 10};
    if (xplaneVersion >= 700) return {73, 67, 6};
    return {57, 52, 5};
}

void DatarefStore::definePublished(int xplaneVersion) {
    using T = DatarefType;
    struct Published { const char *name; T type; bool writable; };
    static const Published kPublished[] = {
        {"sim/flightmodel/position/local_x", T::Double, true},
        {"sim/flightmodel/position/local_y", T::Double, true},
        {"sim/flightmodel/position/local_z", T::Double, true},
        {"sim/flightmodel/position/theta", T::Float, true},
        {"sim/flightmodel/position/phi", T::Float, true},
        {"sim/flightmodel/position/psi", T::Float, true},
        {"sim/aircraft/parts/acf_gear_deploy", T::FloatArray, true},
        {"sim/flightmodel/controls/flaprat", T::Float, true},
        {"sim/flightmodel/controls/sbrkrat", T::Float, true},
        {"sim/joystick/FC_ptch", T::Float, true},
        {"sim/joystick/FC_roll", T::Float, true},
        {"sim/joystick/FC_hdng", T::Float, true},
        {"sim/cockpit/electrical/taxi_light_on", T::Int, true},
        {"sim/cockpit/electrical/landing_lights_on", T::Int, true},
        {"sim/cockpit/electrical/beacon_lights_on", T::Int, true},
        {"sim/cockpit/electrical/nav_lights_on", T::Int, true},
        {"sim/cockpit/electrical/strobe_lights_on", T::Int, true},
        {"sim/time/zulu_time_sec", T::Float, true},
        {"sim/time/local_time_sec", T::Float, false},
        {"sim/flightmodel/position/latitude", T::Double, false},
        {"sim/flightmodel/position/longitude", T::Double, false},
        {"sim/flightmodel/position/elevation", T::Double, false},
        {"sim/flightmodel/position/indicated_airspeed", T::Float, true},
        {"sim/time/paused", T::Int, false},
        {"sim/flightmodel/failures/onground_any", T::Int, false},
        {"sim/flightmodel/position/groundspeed", T::Float, false},
        {"sim/graphics/VR/enabled", T::Int, false},
        {"sim/graphics/view/modelview_matrix", T::FloatArray, false},
        {"sim/graphics/view/projection_matrix", T::FloatArray, false},
        {"sim/graphics/view/viewport", T::IntArray, false},
    };
    for (const auto &p : kPublished) define(p.name, p.type, p.writable);
    find("sim/aircraft/parts/acf_gear_deploy")->floats.assign(gearLayoutFor(xplaneVersion).arraySize, 0.0f);
    // The interface colours and the cockpit light, which custom widgets read to match X-Plane's
    // look; writable, as themes and lighting plug-ins change them (assumed).
    for (const auto &color : palette::kInterfaceColors)
        define(color.dataref, T::FloatArray, true).floats = {color.value.r, color.value.g, color.value.b};
    for (const char *level : palette::kCockpitLightLevels)
        define(level, T::Float, true).number = palette::kDefaultCockpitLightLevel;
}

}  // namespace xphost
