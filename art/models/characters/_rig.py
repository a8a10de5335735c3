"""The skeleton that every rider shares: metres, a T-pose facing +z, the soles at y = 0, no bone turned or scaled."""

from kit.modelling import Vector

PREFIX = "Character1_"
SIDES = {"Left": -1, "Right": 1}

WAIST = Vector((0, 0.82, 0))  # Where the trunk bends; the Spine bone lies 0.16 above it.
UPPER_ARM, FOREARM = 0.23, 0.22
THIGH, SHIN = 0.27, 0.27
ANKLE_HEIGHT = 0.16

# Name: (parent, position in the body). Parents come first.
JOINTS = {
    "Reference": (None, Vector((0, 0, 0))),
    "Hips": ("Reference", Vector((0, 0.74, 0))),
    "Spine": ("Hips", WAIST + Vector((0, 0.16, 0))),
    "Head": ("Spine", Vector((0, 1.26, 0))),
}
for side, sign in SIDES.items():
    JOINTS |= {
        side + "Arm": ("Spine", Vector((sign * 0.25, 1.14, 0))),
        side + "ForeArm": (side + "Arm", Vector((sign * (0.25 + UPPER_ARM), 1.14, 0))),
        side + "Hand": (side + "ForeArm", Vector((sign * (0.25 + UPPER_ARM + FOREARM), 1.14, 0))),
        side + "UpLeg": ("Hips", Vector((sign * 0.135, ANKLE_HEIGHT + SHIN + THIGH, 0))),
        side + "Leg": (side + "UpLeg", Vector((sign * 0.135, ANKLE_HEIGHT + SHIN, 0))),
        side + "Foot": (side + "Leg", Vector((sign * 0.135, ANKLE_HEIGHT, 0))),
    }

# Where the ankles are strapped on a board, whose nose is +z and whose deck is y = 0: (x, y, z, yaw).
BINDINGS = {"Left": (-0.05, ANKLE_HEIGHT, 0.29, 68.0), "Right": (-0.06, ANKLE_HEIGHT, -0.31, 95.0)}

# On a snowmobile, whose origin is the body's: the right ankle (x, y, z, yaw) and the right grip.
FOOTREST = (0.4, 0.42, 0.0, 10.0)
HANDLEBAR = Vector((0.4, 1.06, 0.42))

# Under a bird: its origin in the body, and where its right talon holds the rider's hand.
BIRD_PERCH = Vector((0, 2.7, 0))
TALON = Vector((0.5, 1.62, 0.05))


def position(joint):
    return JOINTS[joint][1]


def add_skeleton(model):
    """Returns the bones' nodes by their short names."""
    bones = {None: model}
    for name, (parent, place) in JOINTS.items():
        bones[name] = bones[parent].node(PREFIX + name, at=place)
    return bones
