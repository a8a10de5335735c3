"""The tutorial's marker: a fat gold hoop that hangs over the track for the rider to jump through, with a star on top
so that it reads as a prize from afar."""

from kit.modelling import *

RADIUS = 1.6

hoop = torus(RADIUS, 0.16, GOLD, 20, 6).turn(x=90)
rim = torus(RADIUS - 0.14, 0.05, mix(GOLD, WHITE, 0.5), 20, 4).turn(x=90)
star_on_top = extrude(star(5, 0.42, 0.2), 0.12, GOLD, bevel=0.03).move(y=RADIUS + 0.45)
model = Model("Tutorial/marker", material="Shiny", occlusion=1.0)
model.node("Hoop", hoop + rim + star_on_top)
model.save()
