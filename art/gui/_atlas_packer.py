"""Packs pictures into one atlas with a binary tree of free rectangles, largest first, and writes the atlas's picture
and its coordinate file: one line of fields each followed by ";": volatile, width, height, count, then for each
picture its name, x, y, width and height in pixels from the top left.
"""

import io

from PIL import Image

from kit.files import write_asset

BORDER = 1


class Node:
    """A free rectangle, or one split in two, or one that holds a picture. y counts down from the top edge."""

    def __init__(self, x, y, width, height):
        self.rc = (x, y, width, height)
        self.child = None
        self.image = None

    def is_leaf(self):
        return self.child is None

    def insert(self, name, size):
        if not self.is_leaf():
            return self.child[0].insert(name, size) or self.child[1].insert(name, size)
        if self.image is not None:
            return None
        x, y, width, height = self.rc
        if size[0] > int(width) or size[1] > int(height):
            return None
        if size == (int(width), int(height)):
            self.image = name
            return self
        dw, dh = width - size[0], height - size[1]
        if dh < dw:
            self.child = (Node(x, y, size[0], height), Node(x + size[0], y, width - size[0], height))
        else:
            self.child = (Node(x, y, width, size[1]), Node(x, y + size[1], width, height - size[1]))
        return self.child[0].insert(name, size)


def order_by_size(pictures, low, high):
    """Largest first, by (width + height) / 2 in whole pixels, partitioned as a quicksort."""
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
            order_by_size(pictures, low, j)
        low = i


def pack(name, pictures, width, height, volatile=False):
    """`pictures` is a list of (name, image). Writes GUI3D/Atlas/`name`.png and .txt; answers the placed names."""
    pictures = [picture for picture in pictures if picture and "font" not in picture[0].lower()]
    if pictures:
        order_by_size(pictures, 0, len(pictures) - 1)
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    tree = Node(0, 0, width, height)
    placed = []
    for picture_name, image in pictures:
        # A clear pixel on every side keeps filtering from reaching a neighbour.
        node = tree.insert(picture_name, (image.width + 2 * BORDER, image.height + 2 * BORDER))
        if node is None:
            raise SystemExit(f"Couldn't fit texture: Atlas: {name} - Tex: {picture_name}")
        x, y = int(node.rc[0]) + BORDER, int(node.rc[1]) + BORDER
        atlas.paste(image, (x, y))
        placed.append((picture_name, x, y, *image.size))
    stream = io.BytesIO()
    atlas.save(stream, "PNG", optimize=True)
    write_asset(f"GUI3D/Atlas/{name}.png", stream.getvalue())
    fields = [str(int(volatile)), str(width), str(height), str(len(placed))]
    for entry in placed:
        fields += [str(value) for value in entry]
    write_asset(f"GUI3D/Atlas/{name}.txt", (";".join(fields) + ";\n").encode())
    return [entry[0] for entry in placed]
