"""The interface's bitmap fonts: one page of white glyphs each, and its description in the XML form of the bitmap font
format, under GUI3D/Fonts/Global/. Drawn large, so that texts stay sharp when screens scale them down.

    fontTitle   League Spartan Bold, for titles and big numbers
    fontText    Quicksand Bold, for everything that is read
    fontDigits  League Spartan Bold, larger, only what counters show
"""

import io
import re
from pathlib import Path
from xml.sax.saxutils import quoteattr

from PIL import Image, ImageDraw, ImageFont

from kit.files import TEXT_FONT, TITLE_FONT, write_asset

FOLDER = "GUI3D/Fonts/Global/"
LATIN = [chr(code) for code in range(32, 127)] + [chr(code) for code in range(0xA1, 0x100)]
EXTRA = list("\u2013\u2014\u2018\u2019\u201C\u201D\u2022\u2026\u20AC\u00D7")
DIGITS = list(" 0123456789+-.,:/%x")
FONTS = (
    ("fontTitle", TITLE_FONT, 72, LATIN + EXTRA),
    ("fontText", TEXT_FONT, 48, LATIN + EXTRA),
    ("fontDigits", TITLE_FONT, 96, DIGITS),
)
PAD = 3  # Clear pixels around each glyph, so that filtering never reaches a neighbour.
PAGE_WIDTH = 1024
LICENCES = (
    ("League Spartan", "/usr/share/doc/fonts-league-spartan/copyright"),
    ("Quicksand", "/usr/share/doc/fonts-quicksand/copyright"),
)


def glyph_image(face, character):
    """The glyph's coverage and its left and top edges relative to the pen on the baseline."""
    left, top, right, bottom = face.getbbox(character, anchor="ls")
    width, height = max(right - left, 0), max(bottom - top, 0)
    image = Image.new("L", (width + 2 * PAD, height + 2 * PAD))
    if width and height:
        ImageDraw.Draw(image).text((PAD - left, PAD - top), character, fill=255, font=face, anchor="ls")
    return image, left - PAD, top - PAD


def bake(name, font_file, size, characters):
    face = ImageFont.truetype(font_file, size)
    ascent, descent = face.getmetrics()
    glyphs = []
    for character in characters:
        image, left, top = glyph_image(face, character)
        glyphs.append((character, image, left, top, round(face.getlength(character))))

    # Shelves, tallest first, so that the page stays small.
    order = sorted(glyphs, key=lambda glyph: -glyph[1].height)
    x = y = shelf = 0
    places = {}
    for character, image, *_ in order:
        if x + image.width > PAGE_WIDTH:
            x, y, shelf = 0, y + shelf, 0
        places[character] = (x, y)
        x += image.width
        shelf = max(shelf, image.height)
    height = 1
    while height < y + shelf:
        height *= 2

    coverage = Image.new("L", (PAGE_WIDTH, height))
    for character, image, *_ in glyphs:
        coverage.paste(image, places[character])
    page = Image.merge("RGBA", [Image.new("L", coverage.size, 255)] * 3 + [coverage])
    stream = io.BytesIO()
    page.save(stream, "PNG", optimize=True)
    write_asset(FOLDER + name + ".png", stream.getvalue())

    lines = [
        '<?xml version="1.0"?>',
        "<font>",
        f'  <info face={quoteattr(Path(font_file).stem)} size="{size}" bold="1" italic="0" charset="" unicode="1"'
        f' stretchH="100" smooth="1" aa="1" padding="{PAD},{PAD},{PAD},{PAD}" spacing="0,0"/>',
        f'  <common lineHeight="{ascent + descent}" base="{ascent}" scaleW="{PAGE_WIDTH}" scaleH="{height}"'
        ' pages="1" packed="0"/>',
        "  <pages>",
        f'    <page id="0" file="{name}.png"/>',
        "  </pages>",
        f'  <chars count="{len(glyphs)}">',
    ]
    for character, image, left, top, advance in glyphs:
        gx, gy = places[character]
        lines.append(f'    <char id="{ord(character)}" x="{gx}" y="{gy}" width="{image.width}" height="{image.height}"'
                     f' xoffset="{left}" yoffset="{ascent + top}" xadvance="{advance}" page="0" chnl="15"/>')
    lines += ["  </chars>", "</font>", ""]
    write_asset(FOLDER + name + ".xml", "\n".join(lines).encode())


def licence_note():
    """The fonts' licence goes with the pictures made from them."""
    parts = ["The bitmap fonts in this folder are drawn from these typefaces, under the SIL Open Font License 1.1.\n"]
    for family, copyright_file in LICENCES:
        text = Path(copyright_file).read_text()
        holders = re.findall(r"^Copyright: (.+)$", text, re.MULTILINE)
        parts.append(f"{family}: Copyright {holders[0]}\n")
    licence = Path(LICENCES[0][1]).read_text().split("License: OFL-1.1\n", 2)[-1]
    parts.append("\n" + "\n".join(line[1:] if line.startswith(" ") else line for line in licence.splitlines()
                                  if line.strip() != "."))
    write_asset(FOLDER + "LICENSE.txt", "\n".join(parts).encode() + b"\n")


if __name__ == "__main__":
    for font in FONTS:
        bake(*font)
    licence_note()
