/*
 * Turns a FieldSource into a typed value and carries values from an original to its copy. Fields
 * keeps pointers that lead to the Read and Copy of a field's type; optionals, lists, tables and
 * described records hand their parts on to the traits of the part's type, so nested types need no
 * code of their own. Read ends at the first failure and may leave the field partly filled. Copy
 * takes the ObjectCopier along because a Ref nested in such a part may have to point into the new
 * tree.
 */
#pragma once

// How each type that Fields knows is read and copied. Include fields.h, not this.

namespace vallundo {

/// For types that hold no reference into the scene.
template <class T>
struct CopiedAsIs {
    static void Copy(T& field, const T& original, const ObjectCopier&) { field = original; }
};

// The Status decides whether the field counts: after a failure it may be untouched or already
// overwritten.
Status ReadValue(const Json& json, bool& field);
Status ReadValue(const Json& json, int& field);
Status ReadValue(const Json& json, float& field);
Status ReadValue(const Json& json, std::string& field);
Status ReadValue(const Json& json, Vec2& field);
Status ReadValue(const Json& json, Vec3& field);
Status ReadValue(const Json& json, Vec4& field);
Status ReadValue(const Json& json, Quat& field);
Status ReadValue(const Json& json, Rect& field);
Status ReadValue(const Json& json, Color& field);
Status ReadValue(const Json& json, Color32& field);
Status ReadValue(const Json& json, Curve& field);
Status ReadValue(const Json& json, Gradient& field);

/// A type with an overload of ReadValue, here or beside the type.
template <class T>
concept PlainValue = requires(const Json& json, T& field) {
    ReadValue(json, field);
};

template <PlainValue T>
struct FieldTraits<T> : CopiedAsIs<T> {
    static Status Read(const FieldSource& source, T& field) { return ReadValue(source.Value(), field); }
};

// Leaving out PlainValue lets an enum with its own ReadValue use that, and keeps the two
// specialisations from both matching.
template <class E>
requires(std::is_enum_v<E> && !PlainValue<E>) struct FieldTraits<E> : CopiedAsIs<E> {
    static Status Read(const FieldSource& source, E& field) {
        if constexpr (NamedEnum<E>) {
            if (const Result<std::string_view> name = source.Text()) {
                // A name that ParseEnum does not know leaves the field as it was and fails; it is
                // not tried as a number.
                const std::optional<E> value = ParseEnum<E>(*name);
                field = value.value_or(field);
                return value ? Status() : Fail("'{}' is no {}", *name, TypeName(typeid(E)));
            }
        }
        int number = 0;
        Status status = ReadValue(source.Value(), number);
        field = static_cast<E>(number);
        return status;
    }
};

/// The counterpart in the copy of an object or component of the original; null for one outside the original.
Referable* CopyOf(const Referable* original, const ObjectCopier& copier);

template <class T>
struct FieldTraits<Ref<T>> {
    static Status Read(const FieldSource& source, Ref<T>& field) {
        const Result<SceneObject*> object = source.Reference();
        if (!object) {
            return object.Error();
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
            field = *object;
        } else {
            field = *object != nullptr ? (*object)->GetComponent<T>() : nullptr;
        }
        // Null in the file is a valid value. Only an object that was found but has no T is an
        // error, so both the field and the object are tested.
        return field || *object == nullptr ? Status() : source.LacksComponent(typeid(T));
    }

    // A Ref into the copied tree moves to its counterpart; one to the outside, such as a template,
    // stays, and so does null. The cast to T holds because ObjectCopier makes a component's copy
    // from the type of its original.
    static void Copy(Ref<T>& field, const Ref<T>& original, const ObjectCopier& copier) {
        Referable* copy = CopyOf(original.Get(), copier);
        field = copy != nullptr ? static_cast<T*>(copy) : original.Get();
    }
};

template <Described T>
requires(!PlainValue<T>) struct FieldTraits<T> {
    static Status Read(const FieldSource& source, T& field) {
        Fields fields;
        field.Describe(fields);
        const Status status = fields.Read(source);
        // Checked here because the check over a component's fields looks only at its own entries,
        // not inside nested records.
        return status ? fields.CheckRequired() : status;
    }

    static void Copy(T& field, const T& original, const ObjectCopier& copier) {
        Fields to;
        Fields from;
        field.Describe(to);
        const_cast<T&>(original).Describe(from);  // Describe only takes addresses.
        to.CopyFrom(from, copier);
    }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>> : CopiedAsIs<std::shared_ptr<T>> {
    static Status Read(const FieldSource& source, std::shared_ptr<T>& field) {
        field = nullptr;
        if (source.IsNull()) {
            return {};
        }
        if constexpr (Asset<T>) {
            const Result<std::string_view> path = source.Text();
            if (!path || !T::Exists(*path)) {
                return path ? Fail("there is no {} '{}'", TypeName(typeid(T)), *path) : path.Error();
            }
            field = T::Load(*path);
            return {};
        } else {
            using Record = std::remove_const_t<T>;
            // A new record each time: other owners may share the old one and must not see the
            // change. Fields that the file leaves out therefore start from T's defaults. The
            // record is made non-const so that a std::shared_ptr<const T> can be filled too.
            const auto record = std::make_shared<Record>();
            field = record;
            return FieldTraits<Record>::Read(source, *record);
        }
    }
};

template <class T>
struct FieldTraits<std::optional<T>> {
    static Status Read(const FieldSource& source, std::optional<T>& field) {
        field.reset();
        return source.IsNull() ? Status() : FieldTraits<T>::Read(source, field.emplace());
    }

    static void Copy(std::optional<T>& field, const std::optional<T>& original, const ObjectCopier& copier) {
        field.reset();
        if (original) {
            FieldTraits<T>::Copy(field.emplace(), *original, copier);
        }
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static Status Read(const FieldSource& source, std::vector<T>& field) {
        // A list in a file replaces the former items, unlike a table, which adds to them.
        field.clear();
        // ReadItem is a plain function pointer, so the lambda can capture nothing and gets the
        // vector through the void pointer.
        return source.ReadList(&field, [](const FieldSource& item, void* list, std::string_view, std::size_t) {
            return FieldTraits<T>::Read(item, static_cast<std::vector<T>*>(list)->emplace_back());
        });
    }

    static void Copy(std::vector<T>& field, const std::vector<T>& original, const ObjectCopier& copier) {
        // The field must not be the original itself, since this would empty both.
        field.clear();
        for (const T& item : original) {
            FieldTraits<T>::Copy(field.emplace_back(), item, copier);
        }
    }
};

/// Its items are bits, not bools, so each is read into a bool first.
template <>
struct FieldTraits<std::vector<bool>> {
    static Status Read(const FieldSource& source, std::vector<bool>& field) {
        field.clear();
        return source.ReadList(&field, [](const FieldSource& item, void* list, std::string_view, std::size_t) {
            bool value = false;
            const Status read = FieldTraits<bool>::Read(item, value);
            static_cast<std::vector<bool>*>(list)->push_back(value);
            return read;
        });
    }

    static void Copy(std::vector<bool>& field, const std::vector<bool>& original, const ObjectCopier&) {
        field = original;
    }
};

template <class T, std::size_t N>
struct FieldTraits<std::array<T, N>> {
    static Status Read(const FieldSource& source, std::array<T, N>& field) {
        return source.ReadList(field.data(), [](const FieldSource& item, void* items, std::string_view, std::size_t i) {
            // With N = 3, a list of two sets items 0 and 1 and leaves item 2 as it was; a fourth
            // item fails.
            return i < N ? FieldTraits<T>::Read(item, static_cast<T*>(items)[i]) : Fail("only {} fit", N);
        });
    }

    static void Copy(std::array<T, N>& field, const std::array<T, N>& original, const ObjectCopier& copier) {
        for (std::size_t i = 0; i < N; ++i) {
            FieldTraits<T>::Copy(field[i], original[i], copier);
        }
    }
};

/// A table in a file adds to what the field holds, so that an override need not repeat the rest.
template <class T, class Order>
struct FieldTraits<std::map<std::string, T, Order>> {
    using Table = std::map<std::string, T, Order>;

    static Status Read(const FieldSource& source, Table& field) {
        return source.ReadTable(&field, [](const FieldSource& item, void* table, std::string_view key, std::size_t) {
            // operator[] finds the existing entry or adds a default one, and Read fills it in
            // place. If T is a record with Describe, an entry {x: 1, y: 2} overridden by {"y": 5}
            // becomes {x: 1, y: 5}.
            return FieldTraits<T>::Read(item, (*static_cast<Table*>(table))[std::string(key)]);
        });
    }

    static void Copy(Table& field, const Table& original, const ObjectCopier& copier) {
        // Unlike Read, a copy must match the original, so entries that the target already had go
        // first.
        field.clear();
        for (const auto& [key, item] : original) {
            FieldTraits<T>::Copy(field[key], item, copier);
        }
    }
};

}  // namespace vallundo
