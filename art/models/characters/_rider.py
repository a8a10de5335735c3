"""Builds a rider's three models and texture from a short description of the look."""

from dataclasses import dataclass

from kit.modelling import *
from models.characters import _rig as rig
from models.characters import _skull as skull
from models.characters._atlas import TORSO_SEAM, Atlas, with_plain_uvs, wrap
from models.characters._face import Features, add_face_bones, face_mesh
from models.gear._materials import textured_material

LIMB_SIDES = 7
TORN_JOINTS = ["Spine", "Head"] + [side + limb for side in rig.SIDES for limb in ("Arm", "ForeArm", "UpLeg", "Leg")]
BLUSH = rgb("#FF6B6B", 0.4)


@dataclass(frozen=True)
class Build:
    """Girths, as factors of the hero's. Lengths never vary, because all riders share their clips."""

    chest: float = 1.0
    belly: float = 1.0
    arms: float = 1.0
    hands: float = 1.0
    legs: float = 1.0
    feet: float = 1.0
    jaw: float = 1.0


def _spun(profile, sides):
    return lathe(profile, WHITE, sides, caps=False).smooth(85)


def _limb(length, upper, lower, cuff=0.0):
    """Hangs from the origin, with round ends that stay closed however far a joint bends."""
    foot = [(0, -length - lower * 0.8), (lower * 0.85, -length - lower * 0.45), (lower, -length + 0.02)]
    if cuff:
        foot = [(0, -length), (cuff, -length), (cuff, -length + 0.06), (lower, -length + 0.07)]
    return _spun(foot + [(upper, -0.01), (upper * 0.7, upper * 0.6), (0, upper * 0.85)], LIMB_SIDES)


def _mitten():
    palm = _spun([(0, -0.23), (0.085, -0.19), (0.11, -0.1), (0.07, 0.01)], LIMB_SIDES).scale(0.78, 1, 1)
    knuckles = [(0, -0.06, 0.05), (-0.015, -0.1, 0.135), (-0.02, -0.12, 0.16)]
    thumb = tube(knuckles, [0.05, 0.042, 0], WHITE, 5, caps=False)
    return palm + thumb


def _boot():
    def ring(y, width, length, forward):
        return [(x, y, z + forward) for x, z in oval(width, length, 8)]
    rings = [ring(0, 0.125, 0.205, 0.06), ring(0.05, 0.13, 0.21, 0.06), ring(0.135, 0.115, 0.18, 0.055),
             ring(0.18, 0.1, 0.115, 0.005), ring(0.25, 0.095, 0.1, 0)]
    return loft(rings, WHITE).smooth(60)


def _stump(radius, direction, place, flesh):
    profile = [(radius * 0.8, -0.08), (radius, -0.01), (radius * 0.9, 0.035), (0, 0.05)]
    meat = lathe(profile, [flesh, darker(flesh, 0.1), lighter(flesh, 0.15)], 7, caps=False)
    knuckle = ball(0.034, BONE, 5, 3).move(0.022, 0.135).mirrored()
    return (meat + cylinder(0.028, 0.13, BONE, 5) + knuckle).aim(direction).move(*place)


class Rider:
    """Make one, paint on `atlas`, add to `hair`, `headwear` and `extras`, and save.

    `hair` and `headwear` are in the head's space; a hat replaces the headwear. Bind parts of either to "Tuft" or "Tail"
    to make them move. `extras` maps bones to meshes in the body's space.
    """

    def __init__(self, name, skin, top, trousers, mittens, boots, cuffs=None, build=Build(), features=Features()):
        self.name, self.build, self.features = name, build, features
        self.material = textured_material("Avatar", name)
        self.flesh = BLOOD
        self.hair, self.headwear = Mesh(), Mesh()
        self.extras = {bone: Mesh() for bone in rig.JOINTS}
        self.atlas = atlas = Atlas()
        atlas.canvas.rect(1024, 0, 1024, 1060, top)
        atlas.canvas.rect(0, 0, 1024, 1024, skin)
        atlas.canvas.rect(0, 1024, 612, 1024, trousers)
        atlas.canvas.rect(612, 1024, 450, 1024, boots)
        atlas.hand.fill(mittens)
        atlas.collar.fill(cuffs or top)
        atlas.boot.band(0.8, 1, lighter(boots, 0.75) if sum(boots[:3]) < 1.5 else darker(boots, 0.7))

    def blush(self, colour=BLUSH):
        for x in (392, 632):
            self.atlas.head.ellipse(x, 372, 40, 34, colour, blur=12)

    def nose(self, colour, size=1.0):
        self.hair += ball(Vector((0.046, 0.036, 0.04)) * size, colour, 6, 3).move(0, 0.215, 0.335)

    def add_pair(self, limb, mesh):
        """Adds a mesh to a right limb and its mirror image to the left one."""
        for side, sign in rig.SIDES.items():
            self.extras[side + limb] += mesh.scale(sign, 1, 1)

    def save(self):
        pieces = {bone: with_plain_uvs(mesh + self.extras[bone]) for bone, mesh in self._pieces().items()}
        self._save_body(pieces)
        self._save_ragdoll(pieces)
        self._save_head()
        self.atlas.save(f"Character/Texture/Avatar/{self.name}")

    def _model(self, part):
        return Model(f"Characters/{self.name}_{part}", material=self.material, occlusion=0.45)

    def _pieces(self):
        build = self.build
        chest, belly = 0.27 * build.chest, 0.285 * build.belly
        trunk = _spun([(0, 0.78), (belly * 0.96, 0.76), (belly, 0.86), ((chest + belly) / 2, 1.0), (chest * 0.95, 1.14),
                       (chest * 0.62, 1.25), (0, 1.28)], 12)
        collar = _spun([(0.17, 1.2), (0.205, 1.26), (0.15, 1.32)], 8)
        seat = _spun([(0, 0.58), (belly * 0.68, 0.62), (belly * 0.9, 0.73), (belly * 0.8, 0.85), (0, 0.86)], 8)
        pieces = {"Spine": wrap(trunk, "torso", seam=TORSO_SEAM).scale(1, 1, 0.84) + wrap(collar, "collar"),
                  "Hips": wrap(seat.scale(-1, 1, 0.84), "hips").scale(-1, 1, 1)}
        arm, leg = 0.1 * build.arms, 0.125 * build.legs
        limbs = {"Arm": ("upper_arm", _limb(rig.UPPER_ARM, arm * 1.1, arm * 0.95)),
                 "ForeArm": ("forearm", _limb(rig.FOREARM, arm * 0.95, arm * 0.85, cuff=arm * 0.98)),
                 "Hand": ("hand", _mitten().scale(build.hands)),
                 "UpLeg": ("thigh", _limb(rig.THIGH, leg * 1.08, leg * 0.95)),
                 "Leg": ("shin", _limb(rig.SHIN - 0.04, leg * 0.95, leg * 0.92, cuff=max(leg * 1.02, 0.11))),
                 "Foot": ("boot", _boot().scale(build.feet, 1, build.feet).move(y=-rig.ANKLE_HEIGHT))}
        for side, sign in rig.SIDES.items():
            for limb, (part, mesh) in limbs.items():
                outward = 90 if limb in ("Arm", "ForeArm", "Hand") else 0
                placed = wrap(mesh, part, side).turn(z=outward).scale(sign, 1, 1)
                pieces[side + limb] = placed.move(*rig.position(side + limb))
        return pieces

    def _save_body(self, pieces):
        def trunk_shares(point):
            upper = 0.45 + 0.55 * ease((point.y - 0.76) / 0.22)
            return {rig.PREFIX + "Spine": upper, rig.PREFIX + "Hips": 1 - upper}

        model = self._model("body")
        bones = rig.add_skeleton(model)
        model.node("BodyMesh", join(mesh.bind(trunk_shares if bone == "Spine" else rig.PREFIX + bone)
                                    for bone, mesh in pieces.items()))
        *ankle, yaw = rig.BINDINGS["Right"]
        board = rig.position("RightFoot") - rotation(y=-yaw) @ Vector(ankle)
        bones["RightFoot"].node("SnowboardBindPoint", at=board, turn=(0, -yaw, 0))
        bones["Head"].node("HeadBindPoint")
        model.node("ShadowBindPoint", at=(0, -0.09, 0))
        model.node("JetpackBindPoint", at=(0, 1.0, -0.23 * max(self.build.chest, self.build.belly)))
        model.node("BirdBindPoint", at=rig.BIRD_PERCH)
        model.node("SnowmobileBindPoint")
        model.node("BodyOffset")
        model.save()

    def _save_ragdoll(self, pieces):
        model = self._model("ragdoll")
        bones = rig.add_skeleton(model)
        for bone, mesh in pieces.items():
            bones[bone].node(bone + "Mesh", mesh)
        for joint in TORN_JOINTS:
            place, outward, radius, overlaps = self._cut(joint)
            for owner, sign, overlap in zip((rig.JOINTS[joint][0], joint), (1, -1), overlaps):
                if owner != "Head":
                    at = place + outward * sign * overlap
                    stump = _stump(radius, outward * sign, at, self.flesh)
                    turn = Vector((0, 0, 1)).rotation_difference(outward * sign)
                    bones[owner].node(joint, stump, at=at, turn=(turn,), material="Lit", alone=True)
        model.save()

    def _cut(self, joint):
        """A joint's place, its direction away from the hips, its radius, and how far each side's mesh overlaps it."""
        place = rig.position(joint)
        if joint == "Spine":
            return rig.WAIST, Vector((0, 1, 0)), 0.21 * self.build.belly, (0.04, 0.05)
        if joint == "Head":
            return place, Vector((0, 1, 0)), 0.15, (0.04, 0)
        if joint.endswith("Arm"):
            radius = 0.09 * self.build.arms
            inner = max(0.26 * self.build.chest - 0.26, 0) if joint[-7:] != "ForeArm" else radius * 0.6
            return place, Vector((1 if place.x > 0 else -1, 0, 0)), radius, (inner, radius * 0.65)
        radius = 0.11 * self.build.legs
        return place, Vector((0, -1, 0)), radius, (radius * 0.7, radius * 0.65)

    def _save_head(self):
        def bound(mesh):
            return with_plain_uvs(Mesh(mesh.points, mesh.faces, [shares or {"Neck": 1} for shares in mesh.weights]))

        globe = wrap(ball(skull.RADII, WHITE, skull.SEGMENTS, 8), "head").move(*skull.CENTRE)
        globe = globe.warp(lambda point: skull.with_cheeks(point, self.build.jaw))
        model = self._model("head")
        neck = model.node("Neck")
        add_face_bones(neck)
        neck.node("Skull", globe)
        model.node("Face", bound(face_mesh(self.features, globe)), alone=True).shaded = False
        model.node("Hair", bound(self.hair))
        model.node("Headwear", bound(self.headwear))
        stump = _stump(0.15, (0, -1, 0), (0, 0, 0), self.flesh)
        model.node("Head", stump, turn=(90, 0, 0), material="Lit", alone=True)
        model.node("HeadBindPoint")
        model.node("HatBindPoint", at=skull.HAT_SEAT, turn=(skull.HAT_TILT, 0, 0))
        model.node("ScarfBindPoint")
        model.save()
