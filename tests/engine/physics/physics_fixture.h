#pragma once

#include <functional>
#include <utility>

#include "engine/physics/contact.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "support/engine_test.h"

namespace vallundo {

/// Where a long ride ends up: a float has steps of 2 mm here.
inline constexpr Vec3 FAR_OUT{2100.3f, -9000.7f, 30000.1f};

/// Writes down what its object hears: "+Name" and "-Name" for volumes, "(Name" and ")Name" for contacts, and "!Name"
/// for a controller's hits.
class TouchLog final : public Component {
public:
    std::function<void(Collider&)> Reaction;  ///< To what begins.
    int Stays = 0;
    Vec3 LastNormal;

    std::string Take() { return std::exchange(heard, {}); }

    void OnVolumeEnter(Collider& other) override { Begin('+', other); }
    void OnVolumeExit(Collider& other) override { heard += '-' + other.Object().Name(); }
    void OnContactStay(const Contact&) override { ++Stays; }
    void OnContactExit(const Contact& contact) override { heard += ')' + contact.Other.Object().Name(); }

    void OnContactEnter(const Contact& contact) override {
        LastNormal = contact.Normal;
        Begin('(', contact.Other);
    }

    void OnControllerContact(const ControllerHit& hit) override {
        LastNormal = hit.Normal;
        Begin('!', hit.Other);
    }

private:
    void Begin(char sign, Collider& other) {
        heard += sign + other.Object().Name();
        if (Reaction) {
            Reaction(other);
        }
    }

    std::string heard;
};

/// Runs each test at the origin and far out. Positions are relative to that place.
class PhysicsFixture : public EngineTest, public testing::WithParamInterface<Vec3> {
protected:
    using Surface = std::function<Vec3(int column, int row)>;

    Vec3 At(float x, float y, float z) const { return GetParam() + Vec3(x, y, z); }
    Vec3 PlaceOf(const Component& component) const { return component.GetTransform().Position() - GetParam(); }

    void RunSteps(int count = 1) {
        const std::int64_t last = Time::StepCount() + count;
        while (Time::StepCount() < last) {
            RunFrames();
        }
    }

    template <class T>
    T& Make(std::string_view name, Vec3 position, Quat rotation = NO_ROTATION) {
        SceneObject& object = CreateObject(name);
        object.GetTransform().SetPose(GetParam() + position, rotation);
        return object.AddComponent<T>();
    }

    BoxCollider& MakeBox(std::string_view name, Vec3 position, Vec3 size, Quat rotation = NO_ROTATION) {
        auto& box = Make<BoxCollider>(name, position, rotation);
        box.SetSize(size);
        return box;
    }

    /// A grid of triangles. Its front is up when columns go right and rows go forward.
    MeshCollider& MakeGrid(std::string_view name, Vec3 position, Quat rotation, int columns, int rows,
                           const Surface& surface) {
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                const int here = Count(vertices);
                const int ahead = here + columns + 1;
                vertices.push_back(surface(column, row));
                if (row < rows && column < columns) {
                    indices.insert(indices.end(), {here, ahead, ahead + 1, here, ahead + 1, here + 1});
                }
            }
        }
        const auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(vertices);
        mesh->SetTriangles(indices);
        auto& collider = Make<MeshCollider>(name, position, rotation);
        collider.SetSharedMesh(mesh);
        return collider;
    }

    /// A square of 40 by 40 cells around the position, facing the rotation's up.
    MeshCollider& MakeSheet(std::string_view name, Vec3 position, Quat rotation = NO_ROTATION, float cell = 2.0f) {
        return MakeGrid(name, position, rotation, 40, 40,
                        [cell](int column, int row) { return Vec3(column - 20, 0, row - 20) * cell; });
    }
};

#define RUN_NEAR_AND_FAR(Suite)                                       \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(ZERO, FAR_OUT), \
                             [](const auto& place) { return place.param == ZERO ? "AtOrigin" : "FarOut"; })

MATCHER_P2(LiesAt, expected, tolerance, "") {
    *result_listener << fmt::format("({}, {}, {})", arg.x, arg.y, arg.z);
    return Distance(Vec3(arg), Vec3(expected)) <= tolerance;
}

}  // namespace vallundo
