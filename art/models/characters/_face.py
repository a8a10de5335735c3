"""The acting face: one skinned mesh over bones that lie alike in every head, so that all heads share their clips.

The features that the resting face does not show wait inside the skull, HIDDEN_DEPTH behind their place.
"""

from dataclasses import dataclass

from mathutils.bvhtree import BVHTree

from kit.modelling import *
from models.characters._rig import SIDES
from models.characters._skull import CROWN, NAPE

HIDDEN_DEPTH = 0.2
EYE = Vector((0.125, 0.3, 0.31))
BROW = Vector((0.13, 0.43, 0.27))
MOUTH = Vector((0, 0.135, 0.3))
INK = rgb("#1A1530")
THROAT = rgb("#5A1426")
TONGUE = rgb("#FF7088")


@dataclass(frozen=True)
class Features:
    iris: tuple = rgb("#6B3D1E")
    white: tuple = WHITE
    brows: tuple = rgb("#4A2A18")
    brow_weight: float = 1.0
    frown: float = 0.0  # Degrees that the brows dip toward the nose.
    eye_size: float = 1.0
    lashes: bool = False
    fangs: bool = False
    lips: tuple = THROAT


def add_face_bones(neck):
    neck.node("Tuft", at=CROWN)
    neck.node("Tail", at=NAPE)
    for side, sign in SIDES.items():
        flip = Vector((sign, 1, 1))
        neck.node(side + "Eye", at=EYE * flip).node(side + "Pupil")
        neck.node(side + "Brow", at=BROW * flip)
    for name in ("HappyEyes", "ShutEyes", "DeadEyes"):
        neck.node(name, at=(0, EYE.y, EYE.z - HIDDEN_DEPTH))
    neck.node("Smile", at=MOUTH)
    for name in ("Grin", "Scream", "Grimace", "Tongue"):
        neck.node(name, at=MOUTH - Vector((0, 0, HIDDEN_DEPTH)))


def _patch(outline, colour, lift, bulge=0.0):
    """A fan that faces +z, so that it can follow the skull's curve."""
    middle = sum((Vector(point) for point in outline), Vector((0, 0))) / len(outline)
    rim = sheet(outline, colour).points[::-1]
    rings = [[(point.x, point.y, lift) for point in rim], [(*middle, lift + bulge)] * len(rim)]
    return loft(rings, colour, caps=False).smooth(89)


def _stroke(path, width, colour, lift=0.012):
    """A drawn line; `width` may be a list."""
    line = tube([(x, y, 0) for x, y in path], width, colour, 4, caps=False).smooth(100)
    return line.without(lambda centre, normal: normal.z < -0.5).scale(1, 1, 0.6).move(z=lift)


def _eye(features):
    size = features.eye_size
    rim = _patch(oval(0.093 * size, 0.112 * size, 10), INK, 0.012).move(y=0.006)
    white = _patch(oval(0.084 * size, 0.1 * size, 10), features.white, 0.018, 0.012)
    if features.lashes:
        rim += _patch([(0.04, 0.1), (0.135, 0.115), (0.085, 0.035)], INK, 0.014)
    return rim + white


def _pupil(features, sign):
    size = features.eye_size
    iris = _patch(oval(0.061 * size, 0.077 * size, 8), features.iris, 0.032, 0.002)
    pupil = _patch(oval(0.037 * size, 0.048 * size, 6), INK, 0.037)
    glint = _patch(oval(0.022, corners=5), WHITE, 0.042).move(0.022 * sign, 0.03)
    return (iris + pupil + glint).move(-0.012, -0.004)


def _mouths(features):
    """By bone name."""
    fang = _patch([(0.035, 0), (0.085, 0.016), (0.066, -0.055)], WHITE, 0.024).mirrored() if features.fangs else Mesh()
    smile = _stroke([(-0.105, 0.028), (-0.055, -0.008), (0, -0.018), (0.055, -0.006), (0.11, 0.036)],
                    [0.008, 0.018, 0.021, 0.018, 0.008], features.lips)
    grin = _patch([(-0.135, 0.04), (0, 0.025), (0.135, 0.04), (0.1, -0.035), (0.04, -0.07), (-0.04, -0.07),
                   (-0.1, -0.035)], THROAT, 0.012)
    teeth = _patch([(-0.115, 0.032), (0, 0.02), (0.115, 0.032), (0.095, -0.004), (0, -0.012), (-0.095, -0.004)],
                   WHITE, 0.018)
    tongue = _patch(oval(0.05, 0.022, 6), TONGUE, 0.018).move(y=-0.045)
    scream = _patch(oval(0.09, 0.07, 8), THROAT, 0.012).move(y=-0.01)
    top_teeth = _patch([(-0.05, 0.045), (0.05, 0.045), (0.045, 0.02), (-0.045, 0.02)], WHITE, 0.018)
    clenched = [(-0.125, 0.03), (0, 0.042), (0.125, 0.03), (0.135, -0.04), (0, -0.035), (-0.135, -0.04)]
    grimace = _patch(clenched, THROAT, 0.012) + _patch(clenched, WHITE, 0.018).scale(0.88, 0.7, 1)
    gaps = _patch([(-0.004, 0.028), (0.004, 0.028), (0.004, -0.028), (-0.004, -0.028)], THROAT, 0.024).row(3, x=0.06)
    lolling = _patch([(0.0, 0.0), (0.085, 0.0), (0.095, -0.06), (0.06, -0.09), (0.015, -0.07)], TONGUE, 0.03, 0.015)
    slack = _stroke([(-0.1, -0.02), (-0.04, 0.008), (0.04, 0.008), (0.11, -0.005)], 0.018, THROAT)
    return {"Smile": smile + fang, "Grin": grin + teeth + tongue + fang, "Scream": scream + top_teeth + tongue,
            "Grimace": grimace + gaps, "Tongue": slack + lolling}


def _closed_eyes():
    """The right one of each pair, by bone name."""
    cross = _stroke([(-0.06, -0.065), (0.06, 0.065)], 0.024, INK, 0.018)
    return {"HappyEyes": _stroke([(-0.075, -0.025), (-0.04, 0.035), (0.03, 0.04), (0.075, -0.025)], 0.024, INK),
            "ShutEyes": _stroke([(0.07, 0.06), (-0.06, 0), (0.07, -0.055)], 0.024, INK, 0.018),
            "DeadEyes": cross.mirrored()}


def face_mesh(features, surface):
    """Lays the features on the front of the mesh `surface`."""
    tree = BVHTree.FromPolygons(surface.points, [face.corners for face in surface.faces])

    def laid(mesh, place):
        def onto_surface(point):
            hit = tree.ray_cast(Vector((point.x, point.y, 1)), Vector((0, 0, -1)))[0]
            return point + Vector((0, 0, hit.z if hit else 0.1))
        return mesh.move(place.x, place.y).warp(onto_surface)

    weight = 0.021 * features.brow_weight
    brow = _stroke([(-0.07, 0), (0, 0.016), (0.075, -0.004)], [weight, weight * 1.15, weight * 0.5], features.brows,
                   0.03)
    face = Mesh()
    for side, sign in SIDES.items():
        parts = {"Eye": laid(_eye(features), EYE), "Pupil": laid(_pupil(features, sign), EYE),
                 "Brow": laid(brow.turn(z=features.frown).move(y=0.1 * (features.eye_size - 1)), BROW)}
        face += join(mesh.scale(sign, 1, 1).bind(side + name) for name, mesh in parts.items())
    for name, eye in _closed_eyes().items():
        face += laid(eye, EYE).mirrored().move(z=-HIDDEN_DEPTH).bind(name)
    for name, mouth in _mouths(features).items():
        face += laid(mouth, MOUTH).move(z=0 if name == "Smile" else -HIDDEN_DEPTH).bind(name)
    return face
