"""The drawing kit, for textures that are easier to compute than to draw as SVG.

    canvas = Canvas(256, 128, NAVY)                    # Pixels; x right and y down from the top left corner.
    canvas.rect(8, 8, 240, 112, ORANGE, radius=16)
    canvas.text(128, 64, "GO", 80, WHITE, outline=NAVY)
    canvas.save("Textures/go")                         # assets/Textures/go.png

Shapes are smooth-edged and blend by their colour's alpha. Colours are those of kit.palette.
"""

import io
from contextlib import contextmanager

import numpy
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

from kit.files import TITLE_FONT, write_asset

OVERSAMPLING = 3
CLEAR = (1.0, 1.0, 1.0, 0.0)


def _bytes(colour):
    return tuple(round(channel * 255) for channel in colour)


def _png(image):
    stream = io.BytesIO()
    is_opaque = image.getextrema()[3][0] == 255
    (image.convert("RGB") if is_opaque else image).save(stream, "PNG", optimize=True)
    return stream.getvalue()


def save_pixels(path, pixels):
    """Saves an array of rows, top first, of (red, green, blue, alpha) from 0 to 1."""
    image = Image.fromarray(numpy.rint(numpy.clip(pixels, 0, 1) * 255).astype(numpy.uint8), "RGBA")
    write_asset(path + ".png", _png(image))


def tiling_noise(size, feature, seed=0):
    """A square of values from 0 to 1 that tiles, with blotches about `feature` pixels wide."""
    white = numpy.random.default_rng(seed).standard_normal((size, size))
    frequencies = numpy.fft.fftfreq(size)
    falloff = numpy.exp(-(frequencies[:, None] ** 2 + frequencies[None, :] ** 2) * (2 * feature) ** 2)
    values = numpy.fft.ifft2(numpy.fft.fft2(white) * falloff).real
    return (values - values.min()) / (values.max() - values.min())


class Canvas:
    """`scale` is the pixels saved for each unit drawn."""

    def __init__(self, width, height, background=CLEAR, scale=1.0):
        self.size = (round(width * scale), round(height * scale))
        self.zoom = scale * OVERSAMPLING
        self.image = Image.new("RGBA", [side * OVERSAMPLING for side in self.size], _bytes(background))
        self.window = (0, 0, *self.image.size)

    def _zoomed(self, *values):
        return [round(value * self.zoom) for value in values]

    @contextmanager
    def _ink(self, colour, blur=0.0):
        """Yields a pen for a mask, through which the colour is then laid on."""
        left, top, right, bottom = self.window
        mask = Image.new("L", (right - left, bottom - top))
        yield ImageDraw.Draw(mask)
        if blur:
            mask = mask.filter(ImageFilter.GaussianBlur(blur * self.zoom))
        area = mask.getbbox()
        if area:
            layer = Image.new("RGBA", (area[2] - area[0], area[3] - area[1]), _bytes(colour))
            layer.putalpha(ImageChops.multiply(layer.getchannel("A"), mask.crop(area)))
            self.image.alpha_composite(layer, (left + area[0], top + area[1]))

    @contextmanager
    def within(self, x, y, width, height):
        """Moves the origin to a rectangle's corner and keeps all drawing inside it."""
        outer = self.window
        corners = self._zoomed(x, y, x + width, y + height)
        self.window = tuple(value + origin for value, origin in zip(corners, outer[:2] * 2))
        yield self
        self.window = outer

    def rect(self, x, y, width, height, colour, radius=0.0, blur=0.0):
        with self._ink(colour, blur) as pen:
            pen.rounded_rectangle(self._zoomed(x, y, x + width, y + height), round(radius * self.zoom), fill=255)

    def ellipse(self, x, y, radius_x, radius_y, colour, blur=0.0):
        with self._ink(colour, blur) as pen:
            pen.ellipse(self._zoomed(x - radius_x, y - radius_y, x + radius_x, y + radius_y), fill=255)

    def circle(self, x, y, radius, colour, blur=0.0):
        self.ellipse(x, y, radius, radius, colour, blur)

    def polygon(self, points, colour, blur=0.0):
        with self._ink(colour, blur) as pen:
            pen.polygon([tuple(self._zoomed(*point)) for point in points], fill=255)

    def line(self, points, width, colour, blur=0.0):
        """With round ends and joints."""
        half = width / 2
        with self._ink(colour, blur) as pen:
            pen.line([tuple(self._zoomed(*point)) for point in points], fill=255, width=round(width * self.zoom))
            for x, y in points:
                pen.ellipse(self._zoomed(x - half, y - half, x + half, y + half), fill=255)

    def gradient(self, x, y, width, height, top, bottom):
        left, upper, columns, rows = self._zoomed(x, y, width, height)
        ramp = numpy.linspace(_bytes(top), _bytes(bottom), rows).round().astype(numpy.uint8)
        layer = Image.fromarray(numpy.repeat(ramp[:, None], columns, axis=1), "RGBA")
        self.image.alpha_composite(layer, (self.window[0] + left, self.window[1] + upper))

    def text(self, x, y, words, size, colour, outline=None, font=TITLE_FONT):
        """Centred on (x, y)."""
        face = ImageFont.truetype(font, round(size * self.zoom))
        baseline = y - face.getbbox("H", anchor="ls")[1] / self.zoom / 2
        passes = [(outline, round(size * self.zoom / 12))] if outline else []
        for ink, stroke in passes + [(colour, 0)]:
            with self._ink(ink) as pen:
                pen.text(self._zoomed(x, baseline), words, fill=255, font=face, anchor="ms", stroke_width=stroke)

    def save(self, path):
        # Channel by channel, so that clear pixels keep their colour and filtering leaves no dark fringe.
        channels = [channel.reduce(OVERSAMPLING) for channel in self.image.split()]
        write_asset(path + ".png", _png(Image.merge("RGBA", channels)))
