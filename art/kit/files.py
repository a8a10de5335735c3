"""Where recipes read their fonts and write their results."""

from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TITLE_FONT = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf"
TEXT_FONT = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"


def write_asset(path, data, note=""):
    """Writes bytes to assets/`path` and announces the file to tools/bake."""
    target = ROOT / "assets" / path
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(data)
    print(f"wrote assets/{path} {note}".rstrip())
