"""The expressions that every head shares."""

from kit.modelling import *
from models.characters._face import HIDDEN_DEPTH, add_face_bones
from models.characters._rig import SIDES

SHOWN = Vector((0, 0, HIDDEN_DEPTH))


def expression(phase, mouth="Smile", gape=(1, 1), eyes=None, wide=1.0, lids=1.0, pupils=1.0, gaze=(0, 0), brows=0.0,
               worry=0.0, quirk=0.0, neck=(0, 0, 0), gusts=6):
    """`eyes` names a closed pair. `worry` lifts the brows' inner ends by degrees; `quirk` lifts one brow alone."""
    # Depth scales with the square of the size, which keeps a feature on the round skull.
    size = (*gape, (gape[0] ** 2 + gape[1] ** 2) / 2)
    pose = {"Neck": Offset(turn=neck), "Smile": Offset(move=-SHOWN),
            mouth: Offset(move=(0, 0, 0) if mouth == "Smile" else SHOWN, scale=size)}
    if gusts:
        pose["Tuft"] = Offset(turn=(-6 + 11 * wave(phase, gusts), 0, 9 * wave(phase, gusts // 2, 0.2)))
        pose["Tail"] = Offset(turn=(10 + 9 * wave(phase, gusts, 0.3), 14 * wave(phase, gusts // 2), 0))
    if eyes:
        pose[eyes] = Offset(move=SHOWN)
    for side, sign in SIDES.items():
        pose[side + "Eye"] = Offset(move=-SHOWN if eyes else (0, 0, 0), scale=(wide, wide * lids, wide))
        slope = -0.4 * sign * gaze[0] + (0.012 if pupils < 1 else 0)
        pose[side + "Pupil"] = Offset(move=(*gaze, slope + 0.03 * (1 - pupils)), scale=pupils)
        lift = brows + quirk * sign
        pose[side + "Brow"] = Offset(turn=(0, 0, -worry * sign), move=(0, lift, -0.5 * lift))
    return pose


def blink(phase, at, length=0.05):
    """How open the lids are."""
    return 0.06 + 0.94 * ease(abs(phase - at) / length)


def glance(phase, sign):
    amount = ease(phase / 0.15) * ease((1 - phase) / 0.2)
    return expression(phase, gaze=(0.03 * sign * amount, 0), quirk=0.012 * sign * amount, brows=0.01 * amount,
                      neck=(0, 32 * sign * amount, -5 * sign * amount), gusts=4)


def panic(phase, **changes):
    return expression(phase, **{"wide": 1.12, "pupils": 0.55, "brows": 0.022, "worry": 20, "gusts": 4, **changes})


model = Model("Characters/face_clips")
add_face_bones(model.node("Neck"))
model.clip("normal_0", 2.4, lambda phase: expression(phase, lids=blink(phase, 0.7)))
model.clip("normal_1", 2.4, lambda phase: expression(phase, "Grin", (0.95, 0.9 + 0.1 * wave(phase, 2)), brows=0.012,
                                                     lids=blink(phase, 0.35), neck=(0, 0, 4 * wave(phase, 2))))
model.clip("normal_2", 2.4, lambda phase: expression(phase, gape=(0.8, 0.8), lids=0.78 * blink(phase, 0.5), worry=-16,
                                                     brows=-0.025, neck=(4, 0, 0)))
model.clip("normal_3", 1.5, lambda phase: glance(phase, -1))
model.clip("normal_4", 1.5, lambda phase: glance(phase, 1))
model.clip("terror_0", 1.0, lambda phase: panic(phase, mouth="Scream", gape=(1, 1 + 0.12 * wave(phase, 6)),
                                                neck=(-6, 4 * wave(phase, 5), 0)))
model.clip("terror_1", 1.0, lambda phase: panic(phase, mouth="Grimace", gape=(1, 0.9 + 0.15 * wave(phase, 8)),
                                                gaze=(0.03 * max(min(3 * wave(phase), 1), -1), 0)))
model.clip("terror_2", 1.0, lambda phase: panic(phase, mouth="Scream", gape=(1.2, 0.95), eyes="ShutEyes",
                                                neck=(0, 16 * wave(phase, 3), 0)))
model.clip("happy", 1.0, lambda phase: expression(phase, "Grin", (1.05, 1.1), "HappyEyes", brows=0.015, gusts=4,
                                                  neck=(-6, 0, 8 * wave(phase, 2))))
model.clip("impact", 1.0, lambda phase: expression(phase, "Grimace", eyes="ShutEyes", worry=-18, brows=-0.02, gusts=4,
                                                   neck=(7 * wave(phase, 2), 0, 7 * wave(phase, 2, 0.25))))
model.clip("dead", 1.0, lambda phase: expression(phase, "Tongue", eyes="DeadEyes", worry=14, quirk=0.012, gusts=0))
model.clip("look_left", 2.4, lambda phase: expression(phase, gaze=(-0.03, 0), neck=(0, -30, 4), lids=blink(phase, 0.7)))
model.clip("look_right", 2.4, lambda phase: expression(phase, gaze=(0.03, 0), neck=(0, 30, -4), lids=blink(phase, 0.7)))
model.save()
