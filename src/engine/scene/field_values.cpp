/*
 * Converts single JSON values into booleans, numbers, text, vectors, colours, curves and
 * gradients, and words the error when the shape is wrong. Vectors, rotations and rectangles pass
 * through ReadVector, lists for colours and curve keys through ReadNumbers, and a Color32 is read
 * as a Color first, so related types share one notation. Nothing here depends on a scene or its
 * objects.
 */
#include <span>

#include "engine/data/json.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

Failure Expected(std::string_view kind, const Json& json) {
    return Fail("expected {}, not {}", kind, json.ToText());
}

/// Reads a list of at least `fewest` numbers into the front of `numbers`.
bool ReadNumbers(const Json& json, std::span<float> numbers, std::size_t fewest) {
    const Json::Array& items = json.Items();
    // Everything is checked before the first write, so on false `numbers` still holds the caller's
    // defaults.
    if (items.size() < fewest || items.size() > numbers.size() || !std::ranges::all_of(items, &Json::IsNumber)) {
        return false;
    }
    std::ranges::transform(items, numbers.begin(), &Json::AsFloat);
    return true;
}

template <int N>
Status ReadVector(const Json& json, glm::vec<N, float>& field) {
    std::array<float, N> numbers;
    numbers.fill(json.AsFloat());
    // At least N numbers into N places means exactly N. A single number has already filled them
    // all: 2 gives (2, 2, 2) for N = 3.
    if (!json.IsNumber() && !ReadNumbers(json, numbers, N)) {
        return Expected(fmt::format("{} numbers", N), json);
    }
    for (int i = 0; i < N; ++i) {
        field[i] = numbers[i];
    }
    return {};
}

template <class Key>
Status CheckRising(const std::vector<Key>& keys) {
    // Equal times pass: 0, 1, 1, 2 is accepted, 0, 2, 1 is not.
    return std::ranges::is_sorted(keys, {}, &Key::Time) ? Status() : Fail("the keys must rise in time");
}

}  // namespace

Status ReadValue(const Json& json, bool& field) {
    field = json.AsBool();
    return json.IsBool() ? Status() : Expected("true or false", json);
}

Status ReadValue(const Json& json, int& field) {
    field = static_cast<int>(json.AsInteger());
    // Comparing after the cast refuses a number too large for int: 4294967297 would become 1,
    // which differs.
    return json.IsInteger() && field == json.AsInteger() ? Status() : Expected("a whole number", json);
}

Status ReadValue(const Json& json, float& field) {
    field = json.AsFloat();
    return json.IsNumber() ? Status() : Expected("a number", json);
}

Status ReadValue(const Json& json, std::string& field) {
    field = json.AsString();
    return json.IsString() ? Status() : Expected("a text", json);
}

Status ReadValue(const Json& json, Vec2& field) {
    return ReadVector(json, field);
}

Status ReadValue(const Json& json, Vec3& field) {
    return ReadVector(json, field);
}

Status ReadValue(const Json& json, Vec4& field) {
    return ReadVector(json, field);
}

Status ReadValue(const Json& json, Quat& field) {
    Vec3 degrees;
    Status status = ReadVector(json, degrees);
    field = Euler(degrees);
    return status;
}

Status ReadValue(const Json& json, Rect& field) {
    Vec4 numbers;
    Status status = ReadVector(json, numbers);
    field = {numbers.x, numbers.y, numbers.z, numbers.w};
    return status;
}

Status ReadValue(const Json& json, Color& field) {
    if (const std::optional<Color> parsed = Color::Parse(json.AsString())) {
        field = *parsed;
        return {};
    }
    // Alpha is preset and ReadNumbers writes only as many parts as the list has, so [1, 0, 0]
    // gives red with alpha 1.
    std::array parts{0.0f, 0.0f, 0.0f, 1.0f};
    if (!ReadNumbers(json, parts, 3)) {
        return Expected("a colour", json);
    }
    field = {parts[0], parts[1], parts[2], parts[3]};
    return {};
}

Status ReadValue(const Json& json, Color32& field) {
    Color color;
    Status status = ReadValue(json, color);
    field = ToColor32(color);
    return status;
}

Status ReadValue(const Json& json, Curve& field) {
    const Json& list = json.IsObject() ? json["keys"] : json;
    if (!list.IsArray()) {
        return Expected("a list of keys", json);
    }
    std::vector<Curve::Key> keys;
    for (const Json& item : list.Items()) {
        std::array<float, 4> numbers{};
        // Two or four numbers make a key; three would give inSlope without outSlope and are
        // refused.
        if (!ReadNumbers(item, numbers, 2) || item.Items().size() == 3) {
            return Expected("[time, value] or [time, value, inSlope, outSlope]", item);
        }
        keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    // Slopes wait for this second pass because NaturalSlope is given the whole list. Each item
    // made exactly one key, so the indexes match.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (list.Items()[i].Items().size() == 2) {
            keys[i].InSlope = keys[i].OutSlope = Curve::NaturalSlope(keys, i);
        }
    }
    field = Curve(keys, json["loop"].AsBool());
    return CheckRising(keys);
}

Status ReadValue(const Json& json, Gradient& field) {
    if (!json.IsArray()) {
        return Expected("a list of keys", json);
    }
    std::vector<Gradient::Key> keys;
    for (const Json& item : json.Items()) {
        Gradient::Key& key = keys.emplace_back();
        const Json::Array& pair = item.Items();
        // The size is tested first, so that pair[0] and pair[1] exist.
        if (pair.size() != 2 || !ReadValue(pair[0], key.Time) || !ReadValue(pair[1], key.Value)) {
            return Expected("[time, colour]", item);
        }
    }
    field = Gradient(keys);
    return CheckRising(keys);
}

}  // namespace vallundo
