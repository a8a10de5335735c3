#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"
#include "engine/math/rotation.h"
#include "engine/render/mesh_renderer.h"

namespace vallundo {

class Mesh;

/// What a .glb file holds, in the game's axes and colours. Templates, meshes and clips are all made from it.
struct ModelFile {
    static constexpr int NO_PARENT = -1;

    struct Node {
        std::string Name;
        int Parent = NO_PARENT;  ///< Always comes before its children.
        Vec3 Position;
        Quat Rotation;
        Vec3 Scale = ONE;
        std::shared_ptr<Mesh> Shape;         ///< Null for a bare node.
        std::vector<std::string> Materials;  ///< A name for each submesh.
        std::vector<int> Bones;              ///< Of a skinned shape: a node for each bind pose.
        std::vector<FarLook> FarLooks;       ///< Of a rigid shape: drawn in its place from their distances on.
    };

    enum class Property { Position, Rotation, Scale };

    /// The keys of one property of one node's local pose.
    struct Channel {
        int Node = 0;
        Property Target = Property::Position;
        bool Stepped = false;      ///< Holds each value until the next key; otherwise blends linearly.
        std::vector<float> Times;  ///< Seconds, rising; at least one.
        std::vector<Vec4> Values;  ///< One for each time: xyz, or a rotation's x, y, z, w.
    };

    struct Clip {
        std::string Name;
        float Length = 0.0f;  ///< Seconds.
        std::vector<Channel> Channels;
    };

    static bool Exists(std::string_view path);
    /// Parsed once and kept. A failure names the file.
    static Result<std::shared_ptr<const ModelFile>> Load(std::string_view path);
    /// So that the next Load reads the file again.
    static void ForgetLoaded();

    const Clip* FindClip(std::string_view name) const;

    std::vector<Node> Nodes;  ///< In hierarchy order.
    std::vector<Clip> Clips;
};

}  // namespace vallundo
