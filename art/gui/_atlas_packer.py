"""Packs pictures into one atlas with a binary tree of free rectangles, largest first, and writes the atlas's picture
and its coordinate file: one line of fields each followed by ";": volatile, width, height, count, then for each
picture its name, x, y, width and height in pixels from the top left.
"""

import io
import sys

from PIL import Image

from kit.files import write_asset

BORDER = 1


class Node:
    """A free rectangle, or one split in two, or one that holds a picture. y counts down from the top edge."""

    def __init__(self, x, y, width, height):
        self.rc = (x, y, width, height)
        self.child = None
        self.Image = None

    def IsLeaf(self):
        return self.child is None

    def Insert(self, name, size):
        if not self.IsLeaf():
            return self.child[0].Insert(name, size) or self.child[1].Insert(name, size)
        if self.Image is not None:
            return None
        x, y, width, height = self.rc
        if size[0] > int(width) or size[1] > int(height):
            return None
        if size == (int(width), int(height)):
            self.Image = name
            return self
        dw, dh = width - size[0], height - size[1]
        if dh < dw:
            self.child = (Node(x, y, size[0], height), Node(x + size[0], y, width - size[0], height))
        else:
            self.child = (Node(x, y, width, size[1]), Node(x, y + size[1], width, height - size[1]))
        return self.child[0].Insert(name, size)


def OrderTexturesBySize(pictures, low=0, high=None):
    """Largest first, by (width + height) / 2 in whole pixels, partitioned as a quicksort."""
    if high is None:
        high = len(pictures) - 1

    def size(index):
        width, height = pictures[index][1].size
        return (width + height + 4 * BORDER) // 2

    while low < high:
        pivot = size((low + high) // 2)
        i, j = low, high
        while i <= j:
            while size(i) > pivot:
                i += 1
            while size(j) < pivot:
                j -= 1
            if i <= j:
                pictures[i], pictures[j] = pictures[j], pictures[i]
                i, j = i + 1, j - 1
        if low < j:
            OrderTexturesBySize(pictures, low, j)
        low = i


def png_bytes(image):
    """The picture as a PNG file, the same bytes for the same pixels."""
    stream = io.BytesIO()
    image.save(stream, "PNG", optimize=True)
    return stream.getvalue()


class GUI3DAtlas:
    """What the game reads of an atlas: whether it is volatile, its name, and the placed pictures in placement order
    with their rectangles (x, y, width, height) in pixels from the top left."""

    def __init__(self, name, volatile):
        self.Volatile = volatile
        self.AtlasName = name
        self.TexNames = []
        self.TexCoords = {}

    def SaveCoords(self, width, height):
        """Writes the coordinate file of an atlas texture of that size."""
        fields = [str(int(self.Volatile)), str(width), str(height), str(len(self.TexNames))]
        for name in self.TexNames:
            fields += [name, *(str(value) for value in self.TexCoords[name])]
        write_asset(f"GUI3D/Atlas/{self.AtlasName}.txt", (";".join(fields) + ";\n").encode())


class GUI3DAtlasCreator:
    """Builds one atlas: its picture, and the record of the names placed in it with their rectangles."""

    def __init__(self, name, width, height, volatile):
        self.atlas = GUI3DAtlas(name, volatile)
        self.texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        self.TextureTree = None

    def Insert(self, picture_name, image):
        """Places one picture; a clear pixel on every side keeps filtering from reaching a neighbour."""
        if self.TextureTree is None:
            self.TextureTree = Node(0, 0, *self.texture.size)
        node = self.TextureTree.Insert(picture_name, (image.width + 2 * BORDER, image.height + 2 * BORDER))
        if node is None:
            print(f"Couldn't fit texture: Atlas: {self.atlas.AtlasName} - Tex: {picture_name}", file=sys.stderr)
            return False
        x, y = int(node.rc[0]) + BORDER, int(node.rc[1]) + BORDER
        self.texture.paste(image, (x, y))
        self.atlas.TexCoords[picture_name] = (x, y, *image.size)
        return True

    def GenerateTexture(self, pictures):
        """Places every picture but font pages, largest first, writes the picture and the coordinate file, and
        answers the atlas. A picture that does not fit stops the bake once the others are tried, before anything is
        written: an atlas that lacks one would show a hole in some screen."""
        pictures = [picture for picture in pictures if picture and "font" not in picture[0].lower()]
        OrderTexturesBySize(pictures)
        self.TextureTree = None
        for picture_name, image in pictures:
            if self.Insert(picture_name, image):
                self.atlas.TexNames.append(picture_name)
        if len(self.atlas.TexNames) < len(pictures):
            raise SystemExit(f"Error generating [{self.atlas.AtlasName}] atlas...")
        print(f"Atlas [{self.atlas.AtlasName}] successfully generated...")
        write_asset(f"GUI3D/Atlas/{self.atlas.AtlasName}.png", png_bytes(self.texture))
        self.atlas.SaveCoords(*self.texture.size)
        return self.atlas


def pack(name, pictures, width, height, volatile=False):
    """`pictures` is a list of (name, image). Writes GUI3D/Atlas/`name`.png and .txt; answers the GUI3DAtlas."""
    return GUI3DAtlasCreator(name, width, height, volatile).GenerateTexture(pictures)
