"""A model file: a tree of named nodes with meshes, skins and clips."""

from mathutils import Matrix, Vector

from kit.files import write_asset
from kit.gltf import GltfFile
from kit.mesh import join, rotation, triple
from kit.posing import Offset
from kit.shading import Occluder, triangulate

KEYS_PER_SECOND = 30


class Node:
    def __init__(self, name, parent=None, mesh=None, matrix=Matrix(), material=None, alone=False):
        self.name = name
        self.parent = parent
        self.mesh = mesh  # In the model's space.
        self.matrix = matrix  # The pivot, in the model's space.
        self.material = material
        self.alone = alone
        self.shaded = True  # False leaves the colours exactly as painted.
        self.far = []  # (mesh, metres): what the game draws in the mesh's place from so far off.
        self.children = []

    def node(self, name, mesh=None, at=None, turn=(0, 0, 0), scale=1.0, material=None, alone=False):
        """Adds a child and returns it.

        The mesh and the pivot (`at`, `turn`, `scale`) are both given in the model's space, so a pivot never moves a
        mesh. `at` and `material` default to this node's. A node that is `alone` neither shades the others nor is shaded
        by them: use it for what spins, slides or comes off.
        """
        position = self.matrix.translation if at is None else Vector(at)
        matrix = Matrix.LocRotScale(position, rotation(*turn), triple(scale))
        child = Node(name, self, mesh, matrix, material or self.material, alone)
        self.children.append(child)
        return child

    def from_afar(self, mesh, distance):
        """Gives the node a cheaper mesh, with the same materials, that looks alike from `distance` metres on. Each
        further one is drawn from its own distance on."""
        self.far.append((mesh, distance))
        return self

    def descendants(self):
        return [node for child in self.children for node in (child, *child.descendants())]

    def find(self, name):
        """The first node of that name below this one."""
        for node in self.descendants():
            if node.name == name:
                return node
        raise KeyError(f"{self.name} has no node {name}")


class Model(Node):
    """Becomes assets/Models/`path`.glb.

    `occlusion` is the strength of the baked shade, and `ground` adds that of a floor at y = 0. A `z_up` model is
    authored upright like any other and stored lying down, its top toward +z, as scattered scenery must be.
    """

    def __init__(self, path, material="Lit", occlusion=0.8, ground=False, z_up=False):
        super().__init__(path, material=material)
        self.occlusion = occlusion
        self.ground = ground
        self.storage = rotation(x=90 if z_up else 0).to_matrix().to_4x4()
        self.clips = []

    def clip(self, name, seconds, pose_at):
        """Adds a clip; pose_at(phase from 0 to 1) gives {node name: Offset}."""
        steps = max(round(seconds * KEYS_PER_SECOND), 1)
        self.clips.append((name, seconds, [pose_at(step / steps) for step in range(steps + 1)]))

    def save(self):
        file = GltfFile()
        indices = {}
        for node in self.descendants():
            indices[node] = file.add_node(node.name, indices.get(node.parent), self._local_pose(node, Offset()))
        triangles, far_triangles = self._add_meshes(file, indices)
        self._add_clips(file, indices)
        far_note = "".join(f", {count} from afar" for count in far_triangles)
        write_asset(f"Models/{self.name}.glb", file.to_bytes(), f"({triangles} triangles{far_note})")

    def _stored(self, node):
        return self.storage @ node.matrix @ self.storage.inverted()

    def _local_pose(self, node, offset):
        position, turn, scale = (self._stored(node.parent).inverted() @ self._stored(node)).decompose()
        return {"translation": position + offset.move, "rotation": turn @ offset.turn, "scale": scale * offset.scale}

    def _occluder(self, nodes):
        if not self.occlusion or not nodes:
            return None
        return Occluder(join(node.mesh for node in nodes), self.occlusion, self.ground)

    def _batches(self, node, mesh, occluder):
        """The mesh's corners by material, in the node's own space."""
        batches = triangulate(mesh, node.material, occluder if node.shaded else None)
        to_local = self._stored(node).inverted() @ self.storage
        turn = to_local.to_3x3().inverted().transposed()
        for corners in batches.values():
            corners[:] = [corner._replace(point=to_local @ corner.point, normal=(turn @ corner.normal).normalized())
                          for corner in corners]
        return batches

    def _add_meshes(self, file, indices):
        drawn = [node for node in indices if node.mesh and node.mesh.faces]
        shared = self._occluder([node for node in drawn if not node.alone])
        triangles, far_triangles = 0, []
        for node in drawn:
            occluder = self._occluder([node]) if node.alone else shared
            batches = self._batches(node, node.mesh, occluder)
            triangles += sum(len(corners) // 3 for corners in batches.values())
            joints = sorted({name for shares in node.mesh.weights if shares for name in shares})
            file.add_mesh(indices[node], batches, joints)
            for far_mesh, distance in node.far:
                far_batches = self._batches(node, far_mesh, occluder)
                far_triangles.append(sum(len(corners) // 3 for corners in far_batches.values()))
                file.add_far_mesh(indices[node], far_batches, distance)
            if joints:
                bones = [self.find(name) for name in joints]
                binds = [self._stored(bone).inverted() @ self._stored(node) for bone in bones]
                file.add_skin(indices[node], [indices[bone] for bone in bones], binds)
        return triangles, far_triangles

    def _add_clips(self, file, indices):
        """Every clip keys all that any clip moves, so that none inherits leftovers from the one before."""
        names = sorted({name for _, _, poses in self.clips for pose in poses for name in pose})
        nodes = [self.find(name) for name in names]
        rest = {node: self._local_pose(node, Offset()) for node in nodes}
        frames = {(clip, node): [self._local_pose(node, pose.get(node.name, Offset())) for pose in poses]
                  for clip, _, poses in self.clips for node in nodes}
        moving = [(node, path) for node in nodes for path in rest[node]
                  if any(frame[path] != rest[node][path] for clip, _, _ in self.clips for frame in frames[clip, node])]
        for clip, seconds, _ in self.clips:
            tracks = {(indices[node], path): [frame[path] for frame in frames[clip, node]] for node, path in moving}
            for (_, path), values in tracks.items():
                if path == "rotation":
                    _take_short_ways(values)
            file.add_clip(clip, seconds, tracks)


def _take_short_ways(turns):
    for before, turn in zip(turns, turns[1:]):
        if before.dot(turn) < 0:
            turn.negate()
