// The simulator's dataref store: typed values under X-Plane's published names. A handle the
// plug-in receives from XPLMFindDataRef is a pointer to one of these entries; entries live as
// long as the simulator, so handles stay valid as in X-Plane. A removed entry is only retired:
// lookups no longer find it and reads through a handle kept from before give 0.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xphost {

enum class DatarefType { Int, Float, Double, FloatArray, IntArray, Data };

struct Dataref {
    std::string name;
    DatarefType type = DatarefType::Float;
    bool writable = false;
    double number = 0.0;              // Int, Float and Double values
    std::vector<float> floats;        // FloatArray
    std::vector<int> ints;            // IntArray
    std::vector<std::uint8_t> bytes;  // Data
    int reads = 0;                    // every accessor call that read through this handle
    bool removed = false;             // retired by DatarefStore::remove
};

class DatarefStore {
public:
    Dataref &define(const std::string &name, DatarefType type, bool writable = false);
    // By any text, without a copy: the host's own drawing looks colours up every frame.
    Dataref *find(std::string_view name);
    const Dataref *find(std::string_view name) const;
    void remove(const std::string &name);   // for tests of a simulator that lacks a dataref

    void setInt(const std::string &name, int value);
    void setFloat(const std::string &name, float value);
    void setDouble(const std::string &name, double value);
    void setFloats(const std::string &name, const std::vector<float> &values);
    int getInt(const std::string &name) const;
    float getFloat(const std::string &name) const;
    double getDouble(const std::string &name) const;
    std::vector<float> getFloats(const std::string &name) const;

    // X-Plane's own datarefs that this simulator publishes, with their types. The gear array
    // follows the layout of the given X-Plane version.
    void definePublished(int xplaneVersion);

private:
    std::map<std::string, std::unique_ptr<Dataref>, std::less<>> refs_;
    std::vector<std::unique_ptr<Dataref>> removed_;   // kept so that old handles never dangle
};

// Where X-Plane keeps the gear deployment values in sim/aircraft/parts/acf_gear_deploy.
struct GearLayout {
    int arraySize;   // entries the dataref holds
    int firstGear;   // index of the first gear entry
    int gearCount;   // gear entries
};
GearLayout gearLayoutFor(int xplaneVersion);

}  // namespace xphost
