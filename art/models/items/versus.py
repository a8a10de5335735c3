"""The race's props: the finish arch across the track, and the arrow that floats above each ghost."""

from kit.modelling import *


def finish():
    """An arch 30 m wide: two striped posts and a chequered banner 8 m above the snow, with pennants on top."""
    post = Mesh()
    for index in range(5):
        colour = RED if index % 2 == 0 else WHITE
        post += cylinder(0.45, 1.8, colour, sides=10, bevel=0.05).move(y=0.9 + index * 1.8)
    cap = ball(0.7, GOLD, sides=10, bands=5).move(y=9.3)
    foot = blob(1.1, ROCK, seed=2, rough=0.2).scale(1.3, 0.6, 1.3).move(y=0.2).snowy(30)
    side = post + cap + foot
    posts = side.move(x=-15.0) + side.move(x=15.0)
    banner = Mesh()
    columns, rows = 24, 2
    for column in range(columns):
        for row in range(rows):
            colour = NAVY if (column + row) % 2 == 0 else WHITE
            banner += box((30.0 / columns, 0.9, 0.3), colour).move(
                x=-15.0 + (column + 0.5) * 30.0 / columns, y=7.6 + row * 0.9)
    frame = box((30.6, 0.25, 0.4), GOLD).move(y=7.05) + box((30.6, 0.25, 0.4), GOLD).move(y=9.45)
    pennants = Mesh()
    for index in range(7):
        colour = (ORANGE, GOLD, GREEN, SKY)[index % 4]
        flag = extrude([(0.0, 0.0), (0.9, -0.5), (0.0, -1.0)], 0.06, colour).turn(y=90)
        pennants += flag.move(x=-12.0 + index * 4.0, y=10.6)
    rope = box((30.0, 0.06, 0.06), NAVY).move(y=10.6)
    model = Model("Items/versus_end", occlusion=0.5, ground=True)
    model.node("Arch", posts + banner + frame + pennants + rope)
    model.save()


def arrow():
    """A fat gold arrow one unit high, pointing down at the ghost below it, with a navy rim so that it reads on snow."""
    outline = [(-0.22, 1.0), (0.22, 1.0), (0.22, 0.45), (0.5, 0.45), (0.0, 0.0), (-0.5, 0.45), (-0.22, 0.45)]
    face = extrude(outline, 0.16, GOLD, bevel=0.03)
    rim = extrude(outline, 0.1, NAVY).scale(1.12, 1.08, 1.0).move(y=-0.04)
    model = Model("Items/ghost_arrow", occlusion=0)
    model.node("Arrow", face + rim)
    model.save()


finish()
arrow()
