#pragma once

#include <array>
#include <map>
#include <optional>

#include "engine/base/enum_names.h"
#include "engine/base/result.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/shapes.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Json;
class ObjectCopier;

/// One value of a file on its way into a field.
class FieldSource {
public:
    /// `owner` is the object that references start from and `root` the top of its file; both may be null.
    FieldSource(const Json& fieldValue, SceneObject* ownerObject, SceneObject* fileRoot)
        : value(fieldValue), owner(ownerObject), root(fileRoot) {}

    const Json& Value() const { return value; }
    FieldSource With(const Json& other) const { return {other, owner, root}; }
    bool IsNull() const;
    Result<std::string_view> Text() const;

    using ReadItem = Status (*)(const FieldSource& item, void* container, std::string_view key, std::size_t index);
    Status ReadList(void* container, ReadItem readItem) const;
    Status ReadTable(void* container, ReadItem readItem) const;

    /// The object that the text names: "." itself, "Child/Grandchild", "../Sibling", "/Path" from the top of the
    /// file, "**/Name" at any depth, or "@Folder/Name" for a template.
    Result<SceneObject*> Reference() const;
    Failure LacksComponent(const std::type_info& type) const;

private:
    const Json& value;
    SceneObject* owner;
    SceneObject* root;
};

/// How a type is read from a file and copied. Specialise it to teach Fields a new type.
template <class T>
struct FieldTraits;

/// The list of a class's data fields, which Describe fills. It serves loading, copying and clips alike.
///
/// | field                               | in a file                                                        |
/// |-------------------------------------|------------------------------------------------------------------|
/// | bool, int, float, std::string       | as in JSON                                                       |
/// | Vec2, Vec3, Vec4, Rect; Quat        | a list of numbers (one number fills a vector); Euler degrees     |
/// | Color, Color32                      | "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1                   |
/// | an enumeration                      | its name from ENUM_NAMES, or its number                          |
/// | Curve, Gradient                     | see curve.h                                                      |
/// | Ref<SceneObject>, Ref<a component>  | an object's path, see FieldSource::Reference                     |
/// | std::shared_ptr<an Asset>           | its path                                                         |
/// | a struct with Describe              | an object; in a std::shared_ptr, copies of the owner share it    |
/// | std::vector, std::array; std::map by std::string; std::optional | a list; an object; the value or null |
class Fields {
public:
    /// A field that keeps its default unless the file gives it. The name must be a literal.
    template <class T>
    void Add(std::string_view name, T& field) {
        entries.push_back({name, &field, &TYPE<T>, nullptr});
    }

    /// A reference or asset that the file must set.
    template <class T>
    void Require(std::string_view name, T& field) {
        const auto isSet = [](const void* address) { return static_cast<bool>(*static_cast<const T*>(address)); };
        entries.push_back({name, &field, &TYPE<T>, isSet});
    }

    /// In a file: a number, "All", or a list of layer names.
    void AddLayerMask(std::string_view name, LayerMask& field);

    /// Sets the fields that the object names. A failure names the field.
    Status Read(const FieldSource& source) const;
    Status CheckRequired() const;
    /// From the same list of another instance.
    void CopyFrom(const Fields& original, const ObjectCopier& copier) const;

    /// Null when there is no such field of that type.
    template <class T>
    T* Find(std::string_view name) const {
        const Entry* entry = FindEntry(name);
        return entry != nullptr && entry->Type == &TYPE<T> ? static_cast<T*>(entry->Address) : nullptr;
    }

    void Clear() { entries.clear(); }

private:
    struct FieldType {
        Status (*Read)(const FieldSource&, void* field);
        void (*Copy)(void* field, const void* original, const ObjectCopier&);
    };

    struct Entry {
        std::string_view Name;
        void* Address;
        const FieldType* Type;
        bool (*IsSet)(const void*);  ///< Only for required fields.
    };

    template <class T>
    static Status ReadField(const FieldSource& source, void* field) {
        return FieldTraits<T>::Read(source, *static_cast<T*>(field));
    }

    template <class T>
    static void CopyField(void* field, const void* original, const ObjectCopier& copier) {
        FieldTraits<T>::Copy(*static_cast<T*>(field), *static_cast<const T*>(original), copier);
    }

    template <class T>
    static constexpr FieldType TYPE{&ReadField<T>, &CopyField<T>};

    const Entry* FindEntry(std::string_view name) const;

    std::vector<Entry> entries;
};

template <class T>
concept Described = requires(T record, Fields fields) {
    record.Describe(fields);
};

/// Something that is loaded by path and shared: a mesh, a texture, a material, a clip. A path that does not exist
/// fails the scene's load; for a damaged file Load logs an error and answers null, and the game goes on.
template <class T>
concept Asset = requires(std::string_view path) {
    { T::Exists(path) } -> std::same_as<bool>;
    { T::Load(path) } -> std::convertible_to<std::shared_ptr<T>>;
};

/// Fills a record with Describe from JSON that is not part of a scene: a material, an animator, a table.
template <Described T>
Status ReadRecord(const Json& json, T& record) {
    return FieldTraits<T>::Read(FieldSource(json, nullptr, nullptr), record);
}

}  // namespace vallundo

#include "engine/scene/field_traits.h"
