"""Poses, easing and limbs. A pose is {node name: Offset}; a node that it leaves out stays at rest."""

import math

from mathutils import Matrix, Quaternion, Vector

from kit.mesh import rotation, triple


class Offset:
    """How a node differs from its rest pose. `turn` is Euler degrees or a quaternion; `move` is in parent axes."""

    def __init__(self, turn=(0, 0, 0), move=(0, 0, 0), scale=1.0):
        self.turn = turn if isinstance(turn, Quaternion) else rotation(*turn)
        self.move = Vector(move)
        self.scale = triple(scale)

    def toward(self, other, amount):
        return Offset(self.turn.slerp(other.turn, amount), self.move.lerp(other.move, amount),
                      self.scale.lerp(other.scale, amount))


def wave(phase, cycles=1, lag=0.0):
    """A sine that loops as the phase goes from 0 to 1; `lag` is in cycles."""
    return math.sin(math.tau * (phase * cycles - lag))


def ease(amount):
    amount = min(max(amount, 0.0), 1.0)
    return amount * amount * (3 - 2 * amount)


def blend(first, second, amount):
    rest = Offset()
    return {name: first.get(name, rest).toward(second.get(name, rest), amount) for name in {**first, **second}}


def keyed(*keys, mixer=blend):
    """A function of the phase that eases through (phase, pose) keys."""
    def pose_at(phase):
        for (start, first), (end, second) in zip(keys, keys[1:]):
            if phase <= end:
                return mixer(first, second, ease((phase - start) / (end - start)))
        return keys[-1][1]
    return pose_at


def _frame(along, hinge):
    return Matrix((along, hinge, along.cross(hinge))).transposed()


def reach(root, target, lengths, bend, rest_along, rest_bend):
    """Bends a straight two-bone limb from `root` to `target`, with its middle joint toward the direction `bend`.

    At rest the limb points along `rest_along` and its joint would go toward `rest_bend`. Returns the rotations of both
    bones in the space of the arguments.
    """
    upper, lower = lengths
    line = (target - root).normalized()
    distance = min(max((target - root).length, abs(upper - lower) + 1e-3), upper + lower - 1e-4)
    hinge = line.cross(Vector(bend)).normalized()
    advance = (upper * upper - lower * lower + distance * distance) / (2 * distance)
    joint = line * advance + hinge.cross(line) * math.sqrt(upper * upper - advance * advance)
    from_rest = _frame(Vector(rest_along), Vector(rest_along).cross(Vector(rest_bend))).transposed()
    return [(_frame(bone.normalized(), hinge) @ from_rest).to_quaternion() for bone in (joint, line * distance - joint)]
