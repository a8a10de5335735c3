"""Writes binary glTF. This is the one place where the game's axes are mirrored in x to glTF's.

Blender's exporter gives bones axes of its own; the game wants every node's axes exactly as they were authored.
"""

import json
import struct

import numpy
from mathutils import Matrix

MIRROR = Matrix.Diagonal((-1, 1, 1, 1))
COMPONENT_TYPES = {"uint8": 5121, "uint16": 5123, "float32": 5126}
SHAPES = {1: "SCALAR", 2: "VEC2", 3: "VEC3", 4: "VEC4", 16: "MAT4"}
VERTEX_BUFFER, INDEX_BUFFER = 34962, 34963
BONES_PER_POINT = 4
DIGITS = 5


def _tidy(values):
    return tuple(round(value, DIGITS) + 0.0 for value in values)


def _vector(value):
    return _tidy((-value.x, value.y, value.z))


def _quaternion(value):
    return _tidy((value.x, -value.y, -value.z, value.w))


def _linear(colour):
    channels = [value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4 for value in colour[:3]]
    return _tidy(channels + [colour[3]])


CONVERTERS = {"translation": _vector, "rotation": _quaternion, "scale": _tidy}


def _vertex(corner, textured, joints):
    """One corner as (attribute, values) pairs."""
    vertex = {"POSITION": _vector(corner.point), "NORMAL": _vector(corner.normal), "COLOR_0": _linear(corner.colour)}
    if textured:
        u, v = corner.uv or (0.0, 0.0)
        vertex["TEXCOORD_0"] = _tidy((u, 1 - v))
    if joints:
        shares = {name: share for name, share in corner.weights.items() if share > 0}
        padding = (0,) * (BONES_PER_POINT - len(shares))
        vertex["JOINTS_0"] = tuple(joints.index(name) for name in shares) + padding
        vertex["WEIGHTS_0"] = tuple(share / sum(shares.values()) for share in shares.values()) + padding
    return tuple(vertex.items())


class GltfFile:
    def __init__(self):
        self.document = {"asset": {"version": "2.0", "generator": "Vallundo"}, "scene": 0, "scenes": [{"nodes": []}]}
        self.binary = bytearray()
        self.known = {}

    def _append(self, table, entry):
        self.document.setdefault(table, []).append(entry)
        return len(self.document[table]) - 1

    def _accessor(self, rows, dtype="float32", target=None, bounded=False):
        array = numpy.array(rows, dtype=dtype).reshape(len(rows), -1)
        key = (array.tobytes(), array.shape, dtype, target, bounded)
        if key not in self.known:
            view = {"buffer": 0, "byteOffset": len(self.binary), "byteLength": array.nbytes}
            if target:
                view["target"] = target
            self.binary += array.tobytes() + bytes(-array.nbytes % 4)
            accessor = {"bufferView": self._append("bufferViews", view), "componentType": COMPONENT_TYPES[dtype],
                        "count": len(array), "type": SHAPES[array.shape[1]]}
            if bounded:
                accessor.update(min=array.min(axis=0).tolist(), max=array.max(axis=0).tolist())
            self.known[key] = self._append("accessors", accessor)
        return self.known[key]

    def _material(self, name):
        if name not in self.known:
            self.known[name] = self._append("materials", {"name": name})
        return self.known[name]

    def _primitive(self, material, corners, joints):
        textured = any(corner.uv for corner in corners)
        vertices = {}
        indices = [vertices.setdefault(_vertex(corner, textured, joints), len(vertices)) for corner in corners[::-1]]
        rows = [dict(vertex) for vertex in vertices]
        attributes = {name: self._accessor([row[name] for row in rows], "uint8" if name == "JOINTS_0" else "float32",
                                           VERTEX_BUFFER, bounded=name == "POSITION") for name in rows[0]}
        return {"attributes": attributes, "indices": self._accessor(indices, "uint16", INDEX_BUFFER),
                "material": self._material(material)}

    def add_node(self, name, parent, pose):
        """`parent` is a node's index or None; `pose` maps "translation", "rotation" and "scale" to values."""
        index = self._append("nodes", {"name": name, **{path: CONVERTERS[path](pose[path]) for path in pose}})
        if parent is None:
            self.document["scenes"][0]["nodes"].append(index)
        else:
            self.document["nodes"][parent].setdefault("children", []).append(index)
        return index

    def add_mesh(self, node, batches, joints=()):
        """`joints` names the bones of the node's skin, in order."""
        primitives = [self._primitive(material, corners, joints) for material, corners in batches.items()]
        entry = self.document["nodes"][node]
        entry["mesh"] = self._append("meshes", {"name": entry["name"], "primitives": primitives})

    def add_far_mesh(self, node, batches, distance):
        """A cheaper mesh that the game draws in the node's own from `distance` metres on."""
        primitives = [self._primitive(material, corners, ()) for material, corners in batches.items()]
        entry = self.document["nodes"][node]
        mesh = self._append("meshes", {"name": f"{entry['name']} far", "primitives": primitives})
        entry.setdefault("extras", {}).setdefault("far", []).append({"mesh": mesh, "distance": distance})

    def add_skin(self, node, bones, inverse_binds):
        columns = [_tidy(value for column in (MIRROR @ matrix @ MIRROR).col for value in column)
                   for matrix in inverse_binds]
        skin = {"joints": bones, "inverseBindMatrices": self._accessor(columns)}
        self.document["nodes"][node]["skin"] = self._append("skins", skin)

    def add_clip(self, name, seconds, tracks):
        """`tracks` maps (node index, path) to values that are evenly spaced in time."""
        samplers, channels = [], []
        for (node, path), values in tracks.items():
            rows = [CONVERTERS[path](value) for value in values]
            if len(set(rows)) == 1:
                rows = rows[:2]
            times = self._accessor(numpy.linspace(0, seconds, len(rows)), bounded=True)
            channels.append({"sampler": len(samplers), "target": {"node": node, "path": path}})
            samplers.append({"input": times, "output": self._accessor(rows), "interpolation": "LINEAR"})
        self._append("animations", {"name": name, "samplers": samplers, "channels": channels})

    def to_bytes(self):
        text = json.dumps({**self.document, "buffers": [{"byteLength": len(self.binary)}]}, separators=(",", ":"))
        text += " " * (-len(text) % 4)
        chunks = struct.pack("<I4s", len(text), b"JSON") + text.encode()
        chunks += struct.pack("<I4s", len(self.binary), b"BIN") + self.binary
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks
