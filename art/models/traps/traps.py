"""The traps. Whatever kills is red on steel, and each shows by its shape what it will do: blades sweep, jaws snap,
spikes wait under a plate. The rider arrives from -z."""

import math
import random

from kit.modelling import *
from models.traps._parts import BOLT, DARK_STEEL, beam, gantry, post, spike


def saw():
    """A disc saw that runs in a slot across the track, half sunk in it, sweeping 13 m to either side."""
    slot = box((29.0, 0.14, 0.9), DARK_STEEL, bevel=0.04).move(y=0.07)
    lips = (box((29.0, 0.22, 0.16), STEEL, bevel=0.04).move(y=0.11, z=0.5) +
            box((29.0, 0.22, 0.16), STEEL, bevel=0.04).move(y=0.11, z=-0.5))
    ends = Mesh()
    for side in (-1, 1):
        ends += box((0.6, 0.9, 1.4), STEEL, bevel=0.08).move(x=side * 14.8, y=0.45)
        ends += box((0.64, 0.3, 1.44), RED, bevel=0.05).move(x=side * 14.8, y=0.75)
    # Red chevrons on the slot point the way the blade runs.
    marks = Mesh()
    for index in range(-6, 7):
        marks += box((0.5, 0.05, 0.22), RED).turn(y=35 if index % 2 else -35).move(x=index * 2.0, y=0.2, z=0.72)
    teeth = extrude(star(18, 1.7, 1.45), 0.12, RED, bevel=0.02)
    disc = cylinder(1.46, 0.14, STEEL, sides=18).turn(x=90).move(z=0.07)
    web = Mesh()
    for index in range(3):
        web += box((2.2, 0.25, 0.18), SILVER, bevel=0.03).turn(z=60 * index)
    hub = cylinder(0.35, 0.34, RED, sides=8, bevel=0.05).turn(x=90).move(z=0.17) + \
        cylinder(0.14, 0.4, BOLT, sides=6).turn(x=90).move(z=0.2)
    model = Model("Traps/saw", occlusion=0.5, ground=True)
    model.node("Track", slot + lips + ends + marks)
    model.node("Saw", (teeth + disc + web + hub).move(y=0.55), at=(0, 0.55, 0), material="Shiny", alone=True)
    model.save()


def pendulum():
    """A crescent blade on a long arm that swings across the track under a gantry."""
    frame = gantry(12.0, 9.0)
    pivot = cylinder(0.45, 0.8, RED, sides=8, bevel=0.06).turn(x=90).move(y=9.1, z=-0.4)
    arm = box((0.3, 6.6, 0.3), STEEL, bevel=0.05).move(y=9.1 - 3.3)
    arm += box((0.36, 0.5, 0.36), RED, bevel=0.05).move(y=9.1 - 1.0)
    outline = [(math.sin(a) * 2.4, -math.cos(a) * 1.2) for a in [(-1.2 + 2.4 * i / 10) for i in range(11)]]
    outline += [(math.sin(a) * 1.8, -math.cos(a) * 0.55 + 0.05) for a in [(1.05 - 2.1 * i / 10) for i in range(11)]]
    blade = extrude(outline, 0.16, RED, bevel=0.03).move(y=2.35)
    edge = extrude([(math.sin(a) * 2.5, -math.cos(a) * 1.3) for a in [(-1.2 + 2.4 * i / 10) for i in range(11)]] +
                   [(math.sin(a) * 2.3, -math.cos(a) * 1.1) for a in [(1.2 - 2.4 * i / 10) for i in range(11)]],
                   0.08, SILVER).move(y=2.35)
    weight = box((1.0, 0.7, 0.5), STEEL, bevel=0.08).move(y=2.6)
    model = Model("Traps/pendulum", occlusion=0.5, ground=True)
    model.node("Frame", frame + pivot)
    model.node("Pendulum", arm + blade + edge + weight, at=(0, 9.1, 0), material="Shiny", alone=True)
    model.save()


def spike_arm(length):
    """A log along +x from the pivot, bristling with red spikes on four sides."""
    log = tube([(0.3, 0, 0), (length, 0, 0)], [0.38, 0.34], darker(WOOD, 0.2), sides=8)
    cap = cylinder(0.36, 0.08, STEEL, sides=8).turn(z=-90).move(x=length)
    spikes = Mesh()
    for index in range(6):
        x = 0.9 + index * (length - 1.0) / 5
        for turn in range(4):
            spikes += spike(0.13, 0.7).move(y=0.3).turn(x=90 * turn + 45 * (index % 2)).move(x=x)
    bands = Mesh()
    for x in (0.6, length * 0.55):
        bands += cylinder(0.4, 0.14, STEEL, sides=8).turn(z=-90).move(x=x)
    return (log + cap + spikes + bands).move(y=1.2)


def spikelog():
    """Two spiked logs turning round a post at rider height."""
    base = post(2.0, width=0.7) + cylinder(0.7, 0.5, STEEL, sides=8, bevel=0.08).move(y=1.85)
    base += dome(0.5, RED, sides=8).move(y=2.35)
    model = Model("Traps/spikelog", occlusion=0.5, ground=True)
    model.node("Post", base)
    model.node("Log", spike_arm(6.0), at=(0, 1.2, 0), alone=True)
    model.node("Log2", spike_arm(6.0), at=(0, 1.2, 0), alone=True)
    model.save()


def wreckball():
    """A spiked ball on a chain, swung round a tall post."""
    base = post(6.0, width=0.8)
    head = cylinder(0.8, 0.6, STEEL, sides=8, bevel=0.08).move(y=6.0)
    arm = box((6.2, 0.4, 0.4), STEEL, bevel=0.05).move(x=3.1, y=6.6) + \
        cylinder(0.5, 0.5, RED, sides=8, bevel=0.06).move(y=6.4)
    chain = Mesh()
    for index in range(6):
        link = torus(0.22, 0.06, DARK_STEEL, sides=6, section=4)
        chain += (link.turn(x=90) if index % 2 else link.turn(z=90)).move(x=6.0, y=6.3 - index * 0.55)
    ball_mesh = ball(1.1, STEEL, sides=10, bands=6)
    for direction in [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1),
                      (1, 1, 1), (-1, 1, 1), (1, -1, 1), (-1, -1, 1), (1, 1, -1), (-1, 1, -1), (1, -1, -1),
                      (-1, -1, -1)]:
        ball_mesh += cone(0.22, 0.75, RED, sides=4).move(y=0.95).aim(direction)
    model = Model("Traps/wreckball", occlusion=0.5, ground=True)
    model.node("Post", base)
    model.node("Arm", head + arm + chain + ball_mesh.move(x=6.0, y=1.6), at=(0, 0, 0), material="Shiny", alone=True)
    model.save()


def grinder():
    """A spiked roller across the track on two stands, turning toward the rider: jump it or go round."""
    stands = Mesh()
    for side in (-1, 1):
        stands += box((0.6, 1.6, 1.6), STEEL, bevel=0.1, taper=0.6).move(x=side * 4.6, y=0.8)
        stands += cylinder(0.35, 0.5, RED, sides=8).turn(z=90).move(x=side * 4.35, y=1.2)
    drum = cylinder(0.75, 8.4, STEEL, sides=10, bevel=0.06).turn(z=90).move(x=4.2)
    spikes = Mesh()
    for ring in range(9):
        for turn in range(6):
            spikes += spike(0.12, 0.55).move(y=0.7).turn(x=60 * turn + 30 * (ring % 2)).move(x=-3.6 + ring * 0.9)
    model = Model("Traps/grinder", occlusion=0.5, ground=True)
    model.node("Stands", stands)
    model.node("Roller", (drum + spikes).move(y=1.2), at=(0, 1.2, 0), material="Shiny", alone=True)
    model.save()


def spiker():
    """A steel plate with a hatch of spikes that shoot up to twice a rider's height."""
    plate = box((4.2, 0.2, 4.2), STEEL, bevel=0.06).move(y=0.1)
    rim = Mesh()
    for index in range(8):
        colour = RED if index % 2 == 0 else DARK_STEEL
        angle = index * 90
        rim += box((4.4 / 2, 0.24, 0.3), colour, bevel=0.04).move(x=-1.1 + (index % 2) * 2.2, y=0.12,
                                                                  z=2.15).turn(y=90 * (index // 2))
    spikes = Mesh()
    for row in range(4):
        for column in range(4):
            spikes += spike(0.28, 1.6, sides=4).move(x=-1.35 + column * 0.9, z=-1.35 + row * 0.9)
    model = Model("Traps/spiker", occlusion=0.5, ground=True)
    model.node("Plate", plate + rim)
    model.node("Spikes", spikes, at=(0, 0, 0), alone=True)
    model.save()


def bear_jaw():
    """One jaw, lying open toward +z from the hinge: a half ring with teeth standing up."""
    outline = [(math.cos(a) * 2.0, math.sin(a) * 2.0) for a in [math.pi * i / 10 for i in range(11)]]
    outline += [(math.cos(a) * 1.6, math.sin(a) * 1.6) for a in [math.pi * (10 - i) / 10 for i in range(11)]]
    ring = extrude(outline, 0.2, STEEL, bevel=0.04).turn(x=90).move(y=0.1)
    teeth = Mesh()
    for index in range(9):
        a = math.pi * (index + 0.5) / 9
        teeth += cone(0.16, 0.5, RED, sides=4).move(x=math.cos(a) * 1.8, y=0.15, z=math.sin(a) * 1.8)
    return ring + teeth


def bear():
    """A giant bear trap: two toothed jaws open on the snow round a red plate."""
    base = box((4.4, 0.14, 0.6), DARK_STEEL, bevel=0.04).move(y=0.07)
    plate = cylinder(0.7, 0.12, RED, sides=8, bevel=0.03)
    springs = Mesh()
    for side in (-1, 1):
        springs += torus(0.3, 0.08, STEEL, sides=8, section=4).turn(z=90).move(x=side * 2.2, y=0.3)
    model = Model("Traps/bear", occlusion=0.5, ground=True)
    model.node("Base", base + plate + springs)
    model.node("JawA", bear_jaw(), at=(0, 0.1, 0), material="Shiny", alone=True)
    model.node("JawB", bear_jaw().turn(y=180), at=(0, 0.1, 0), material="Shiny", alone=True)
    model.save()


def impalermat():
    """A row of five spike clusters that rise out of a striped mat across the track."""
    mat = box((11.0, 0.1, 3.0), DARK_STEEL, bevel=0.03).move(y=0.05)
    for index in range(11):
        if index % 2 == 0:
            mat += box((0.5, 0.12, 3.0), RED).move(x=-5.0 + index, y=0.06)
    model = Model("Traps/impalermat", occlusion=0.5, ground=True)
    model.node("Mat", mat)
    for index in range(5):
        x = -4.4 + index * 2.2
        cluster = Mesh()
        for spot in [(-0.5, -0.5), (0.5, -0.5), (0, 0), (-0.5, 0.5), (0.5, 0.5)]:
            cluster += spike(0.22, 2.0).move(x=x + spot[0], y=-2.2, z=spot[1])
        model.node(f"Spike{index + 1}", cluster, at=(x, 0, 0), alone=True)
    model.save()


def guillotine():
    """A heavy blade that waits high in a gantry and drops when a rider passes under it."""
    frame = gantry(6.0, 9.0)
    for side in (-1, 1):
        frame += box((0.2, 8.6, 0.3), DARK_STEEL).move(x=side * 2.7, y=4.5)
    blade = hull([(-2.5, 0, -0.08), (2.5, 0.9, -0.08), (2.5, 2.2, -0.08), (-2.5, 2.2, -0.08),
                  (-2.5, 0, 0.08), (2.5, 0.9, 0.08), (2.5, 2.2, 0.08), (-2.5, 2.2, 0.08)], STEEL)
    # A bright cutting edge, and a red band that reads against the sky.
    blade += hull([(-2.55, -0.02, -0.1), (2.55, 0.88, -0.1), (2.55, 1.2, -0.1), (-2.55, 0.32, -0.1),
                   (-2.55, -0.02, 0.1), (2.55, 0.88, 0.1), (2.55, 1.2, 0.1), (-2.55, 0.32, 0.1)], RED)
    weight = box((5.2, 0.9, 0.5), STEEL, bevel=0.08).move(y=2.6)
    stripe = box((5.25, 0.3, 0.55), RED, bevel=0.04).move(y=2.6)
    rope = cylinder(0.08, 1.0, PALE_WOOD, sides=5).turn(x=90)
    model = Model("Traps/guillotine", occlusion=0.5, ground=True)
    model.node("Frame", frame)
    # The rope hangs from the beam, its z down the fall; the game stretches it.
    model.node("Rope", rope.scale(1, 1, 0.36).turn(x=0).move(y=9.0), at=(0, 9.0, 0), turn=(90, 0, 0), alone=True)
    model.node("Blade", (blade + weight + stripe).move(y=5.6), at=(0, 5.6, 0), material="Shiny", alone=True)
    model.save()


def skullbeam():
    """A red skull on a tall pole over the track, that shines killing beams to the floor."""
    pole = post(11.0, width=0.5) + beam(7.0).move(x=3.0, y=11.2)
    skull = ball((1.0, 0.9, 1.0), SILVER, sides=10, bands=6) + box((1.0, 0.5, 0.8), SILVER, bevel=0.1).move(y=-0.6)
    for side in (-1, 1):
        skull += ball(0.26, RED, sides=6, bands=3).move(x=side * 0.38, y=-0.05, z=-0.82)
    skull = skull.move(x=6.0, y=10.2)
    model = Model("Traps/skullbeam", occlusion=0.5, ground=True)
    model.node("Pole", pole + skull)
    model.save()
    # One beam, a unit long down its -y from the skull's eye; the game stretches and spins it.
    laser_model = Model("Traps/skullbeam_laser", occlusion=0.0)
    node = laser_model.node("Laser", laser_beam(), material="Glow", alone=True)
    node.shaded = False
    laser_model.save()


def laser_beam():
    """Crossed ribbons, seen from both sides, as wide as the beam's killing box: a white-hot core that reddens to
    the edges, so that the beam reads as light from any side and shimmers as it spins."""
    half = 0.4
    core = 0.1
    beam = Mesh()
    for turn in (0, 60, 120):
        across = [-half, -core, core, half]
        points = [(x, y, 0.0) for y in (0.0, -1.0) for x in across]
        strips = [[index, index + 1, index + 5, index + 4] for index in range(3)]
        ribbon = Mesh.of(points, strips + [strip[::-1] for strip in strips], RED)
        ribbon = ribbon.paint(lambda point: mix(rgb("#FFF6F2"), RED, max(abs(point.x) - core, 0.0) / (half - core)))
        beam += ribbon.turn(y=turn)
    return beam


saw()
pendulum()
spikelog()
wreckball()
grinder()
spiker()
bear()
impalermat()
guillotine()
skullbeam()


def pool(name, hot, cool, crust, seed):
    """A pool that glows on the snow, ringed by scorched rocks: lava, or acid. Its surface is a fine web of rings, so
    that the shader's swell shows as bright crests, with blotches of hotter and cooler liquid, floating plates of crust
    and a few bubbles."""
    dice = random.Random(seed)
    sides = 20
    # Metres above the floor: clear of the snow's bumps, and seen over the low rocks from far up the track.
    level = 0.16
    outline = [(math.sin(a) * 5.0 * dice.uniform(0.85, 1.05), math.cos(a) * 4.0 * dice.uniform(0.85, 1.05))
               for a in [math.tau * i / sides for i in range(sides)]]
    rings = [[(0.0, level, 0.0)] * sides]
    # From the middle out, against the outline's turn, so that the faces look up.
    rings += [[(x * share, level, z * share) for x, z in outline[::-1]] for share in (0.3, 0.55, 0.8, 1.0)]
    phase = dice.uniform(0.0, math.tau)

    def glow(point):
        edge = min((point.x / 5.0) ** 2 + (point.z / 4.0) ** 2, 1.0)
        blotch = 0.5 + 0.5 * math.sin(point.x * 1.3 + phase) * math.sin(point.z * 1.9 - phase)
        return mix(hot, cool, 0.55 * edge + 0.45 * blotch)

    surface = loft(rings, hot, caps=False).paint(glow)
    for _ in range(4):
        angle, reach = dice.uniform(0.0, math.tau), dice.uniform(0.3, 0.65)
        plate = [(math.sin(a) * dice.uniform(0.5, 0.9), math.cos(a) * dice.uniform(0.35, 0.7))
                 for a in [math.tau * i / 6 for i in range(6)]]
        surface += extrude(plate, 0.06, crust).turn(x=90, y=dice.uniform(0, 180)).move(
            x=math.sin(angle) * reach * 5.0, y=level + 0.02, z=math.cos(angle) * reach * 4.0)
    for _ in range(4):
        angle, reach = dice.uniform(0.0, math.tau), dice.uniform(0.15, 0.7)
        bubble = dome(dice.uniform(0.18, 0.32), lighter(hot, 0.35), sides=6, bands=2)
        surface += bubble.move(x=math.sin(angle) * reach * 5.0, y=level - 0.01, z=math.cos(angle) * reach * 4.0)
    rim = Mesh()
    for index, (x, z) in enumerate(outline):
        if index % 5 == 4:
            continue  # Sixteen rocks, with gaps through which the glow spills.
        rock = blob(dice.uniform(0.45, 0.8), darker(ROCK, 0.35), seed=seed + index, rough=0.25)
        rim += rock.scale(1, 0.45, 1).move(x=x * 1.08, y=0.08, z=z * 1.08)
    model = Model(f"Traps/{name}", occlusion=0.5, ground=True)
    model.node("Rim", rim)
    node = model.node("Surface", surface, material="Lava", alone=True)
    node.shaded = False
    model.save()


pool("lava", rgb("#FFD23F"), rgb("#F2542D"), rgb("#5A1E16"), 5)
pool("acid", rgb("#D8FF5A"), rgb("#3BB54A"), rgb("#EFFFC2"), 9)


def slice_disc():
    """A spinning blade as the tosser throws it: flat, red-toothed, lying in the x-z plane."""
    teeth = extrude(star(10, 0.75, 0.6), 0.08, RED, bevel=0.02).turn(x=90)
    core = cylinder(0.6, 0.1, STEEL, sides=10).move(y=-0.05) + cylinder(0.18, 0.14, SILVER, sides=6).move(y=-0.07)
    return teeth + core


def slicetosser():
    """A squat launcher beside the track that hurls spinning blades up the slope, one after another, at the rider.
    Its barrel and the blades in its hopper face the way he comes from."""
    body = box((2.6, 1.6, 2.6), STEEL, bevel=0.15, taper=0.8).move(y=0.8)
    body += box((2.7, 0.35, 2.7), RED, bevel=0.06).move(y=1.2)
    barrel = box((1.9, 0.5, 1.8), DARK_STEEL, bevel=0.1).move(y=1.9, z=-1.2)
    barrel += box((2.0, 0.12, 0.2), RED, bevel=0.03).move(y=2.2, z=-2.1)
    hopper = cylinder(0.95, 1.4, DARK_STEEL, sides=10, bevel=0.06).move(y=1.6, z=0.5)
    model = Model("Traps/slicetosser", occlusion=0.5, ground=True)
    model.node("Body", body + barrel + hopper)
    # The launcher's +z points up the slope: shots fly along it.
    launcher = model.node("Launcher", at=(0, 1.9, 0), turn=(0, 180, 0))
    launcher.node("Muzzle", at=(0, 1.9, -2.2), turn=(0, 180, 0))
    for index in range(5):
        launcher.node(f"Shot{index + 1}", slice_disc().move(y=3.05 + 0.13 * index, z=0.5),
                      at=(0, 3.05 + 0.13 * index, 0.5), turn=(0, 180, 0), material="Shiny", alone=True)
    model.save()


slicetosser()
