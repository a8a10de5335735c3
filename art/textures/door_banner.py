"""The banner across the end of a tutorial lesson: a navy strip with a light edge and a row of ice diamonds, so that
it reads as a gate from far off. Each half of the door shows all of it."""

from kit.drawing import Canvas
from kit.palette import ICE, NAVY, lighter

WIDTH, HEIGHT = 512, 48
DIAMONDS = 8

canvas = Canvas(WIDTH, HEIGHT, background=lighter(NAVY, 0.3))
canvas.rect(0, 4, WIDTH, HEIGHT - 8, NAVY)
step = WIDTH / DIAMONDS
for k in range(DIAMONDS):
    middle_x, middle_y = step * (k + 0.5), HEIGHT / 2
    reach_x, reach_y = step * 0.3, HEIGHT * 0.3
    canvas.polygon([(middle_x - reach_x, middle_y), (middle_x, middle_y - reach_y), (middle_x + reach_x, middle_y),
                    (middle_x, middle_y + reach_y)], ICE)
canvas.save("Textures/Items/door_banner")
