"""Compiles every segment source below this folder into assets/Segments/, with the project's own compiler.

The compiler checks each segment against the track's rules and names the file, the line and the fault.
"""

import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent

subprocess.run(["cmake", "--build", "--preset", "release", "--target", "vallundo-segments"], cwd=ROOT, check=True,
               stdout=subprocess.DEVNULL)
sys.exit(subprocess.run([ROOT / "build" / "vallundo-segments"], cwd=ROOT).returncode)
