/*
 * Looks up layer numbers by name in a table that is read once, on the first call; if reading
 * fails, the error is logged and the table stays empty.
 */
#include "engine/scene/layers.h"

#include "engine/base/log.h"
#include "engine/resources/resources.h"

namespace vallundo {
namespace {

Json ReadLayerTable() {
    const Result<Json> table = Resources::ReadJson("layers");
    if (!table) {
        Log::Error("{}", table.Error().Message);
        return {};
    }
    return *table;
}

}  // namespace

std::optional<int> LayerNamed(std::string_view name) {
    static const Json TABLE = ReadLayerTable();
    const Json& number = TABLE[name];
    // The upper limit keeps the shift in MaskOf below 32.
    if (!number.IsInteger() || number.AsInteger() < 0 || number.AsInteger() >= LAYER_COUNT) {
        return std::nullopt;
    }
    return static_cast<int>(number.AsInteger());
}

}  // namespace vallundo
