// OneEquipData: one equipment cell of the save record; ID is equipment id × 10 + star, 0 empty.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/io/Json.h"

// Holds one cell as plain values that go to and from JSON under the same five key names. A
// default-made cell is the empty one, which the save repair uses as padding.
class OneEquipData {
public:
    // For example, 123 is equipment 12 with star 3.
    int ID = 0;
    float Property1 = 0;  // damage
    float Property2 = 0;  // health
    float Property3 = 0;  // clip size
    float Property4 = 0;  // double

    nlohmann::ordered_json ToJson() const {
        using engine::Json;
        return {{"ID", ID},
                {"Property1", Json::Put(Property1)},
                {"Property2", Json::Put(Property2)},
                {"Property3", Json::Put(Property3)},
                {"Property4", Json::Put(Property4)}};
    }
    // Stops at the first field that fails, so on false `out` may be partly overwritten.
    static bool FromJson(const nlohmann::json& j, OneEquipData& out) {
        using engine::Json;
        return Json::Field(j, "ID", out.ID) && Json::Field(j, "Property1", out.Property1) &&
               Json::Field(j, "Property2", out.Property2) && Json::Field(j, "Property3", out.Property3) &&
               Json::Field(j, "Property4", out.Property4);
    }
    bool operator==(const OneEquipData&) const = default;
};
