"""A rider's pose as a handful of numbers. Stances blend as numbers and only then become bones, so feet never slip."""

from dataclasses import dataclass, fields, replace

from kit.modelling import *
from models.characters import _rig as rig

DOWN, FORWARD = Vector((0, -1, 0)), Vector((0, 0, 1))


@dataclass(frozen=True)
class Stance:
    """The defaults are the riding crouch: left foot first, chest to the right. Angles are (pitch, yaw, roll)."""

    board: tuple = (0, 0, 0)  # Turns the board and all that stands on it.
    pivot: tuple = (0, 0, 0)  # What it turns about.
    shift: tuple = (0, 0, 0)
    hips_at: tuple = (-0.14, 0.52, -0.03)  # On the board, like the three turns below.
    hips: tuple = (16, 66, 0)
    chest: tuple = (26, 44, 0)
    head: tuple = (0, 16, 0)
    left_hand: tuple = (0.38, -0.13, 0.02)  # From the shoulder, in the chest's axes: outward, up, forward.
    right_hand: tuple = (0.3, -0.1, 0.22)
    left_foot: tuple = rig.BINDINGS["Left"]
    right_foot: tuple = rig.BINDINGS["Right"]

    def but(self, **changes):
        return replace(self, **changes)

    def plus(self, **changes):
        return replace(self, **{name: tuple(Vector(getattr(self, name)) + Vector(change))
                                for name, change in changes.items()})

    def toward(self, other, amount):
        def between(name):
            return tuple(a + (b - a) * amount for a, b in zip(getattr(self, name), getattr(other, name)))
        return Stance(**{field.name: between(field.name) for field in fields(self)})

    def bones(self):
        """The pose for Model.clip."""
        board, hips, chest = rotation(*self.board), rotation(*self.hips), rotation(*self.chest)
        turns = {"Hips": hips, "Spine": chest, "Head": rotation(*self.head)}
        for side, sign in rig.SIDES.items():
            turns |= self._arm(side, sign, chest) | self._leg(side, sign, hips)
        local = {bone: turns.get(rig.JOINTS[bone][0], rotation()).inverted() @ turn for bone, turn in turns.items()}

        above_waist = rig.position("Spine") - rig.WAIST
        moves = {"Hips": Vector(self.hips_at) - rig.position("Hips"),
                 "Spine": local["Spine"] @ above_waist - above_waist}
        pose = {rig.PREFIX + bone: Offset(turn, moves.get(bone, (0, 0, 0))) for bone, turn in local.items()}
        pivot = Vector(self.pivot)
        return pose | {rig.PREFIX + "Reference": Offset(board, Vector(self.shift) + pivot - board @ pivot)}

    def _arm(self, side, sign, chest):
        outward, up, forward = self.left_hand if sign < 0 else self.right_hand
        elbow = (sign * 0.45, -0.55, -0.7)
        upper, lower = reach(Vector(), Vector((sign * outward, up, forward)), (rig.UPPER_ARM, rig.FOREARM), elbow,
                             (sign, 0, 0), -FORWARD)
        return {side + "Arm": chest @ upper, side + "ForeArm": chest @ lower, side + "Hand": chest @ lower}

    def _leg(self, side, sign, hips):
        *ankle, yaw = self.left_foot if sign < 0 else self.right_foot
        socket = Vector(self.hips_at) + hips @ (rig.position(side + "UpLeg") - rig.position("Hips"))
        knee = rotation(y=yaw + sign * 8) @ Vector((0, 0.3, 1))
        upper, lower = reach(socket, Vector(ankle), (rig.THIGH, rig.SHIN), knee, DOWN, FORWARD)
        return {side + "UpLeg": upper, side + "Leg": lower, side + "Foot": rotation(y=yaw)}
