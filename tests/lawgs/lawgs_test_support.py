"""What the Python tests of lawgs share: running lawgs, a scratch directory,
the placed points of the fixtures as derived by hand, and skipping with a
clear message when a tool is missing (exit status 77, which CTest counts as
skipped)."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77

# foreign.wgs placed: FIN turned 90 degrees about x, moved by (15, 0, -1),
# then scaled by 2; CANARD turned 180 degrees about z, with its local image (y to
# -y first); PILOT'S CAP with its global image in y-z (x to -x).
FOREIGN_BY_HAND = [
    ("FIN", 2, 2, [(30, 0, -2), (32, 0, -2), (30, -3, 0), (32, -3, 0)]),
    ("CANARD", 3, 1, [(-15, -2, 0), (-16, -2, 0), (-17, -3, 0)]),
    ("CANARD (local image)", 3, 1, [(-15, 2, 0), (-16, 2, 0), (-17, 3, 0)]),
    ("PILOT'S CAP", 1, 1, [(-1, 0.5, 2)]),
    ("PILOT'S CAP (global image)", 1, 1, [(1, 0.5, 2)]),
]

# corvel.wgs: the two wing surfaces carry the global flag (y to -y); the pod none.
def _wing(z1, z2):
    line1 = [(0, 0, 0), (1, 0, z1), (2, 0, 0)]
    line2 = [(0.5, 4, 0), (1.25, 4, z2), (2, 4, 0)]
    return line1 + line2


def _mirrored(points):
    return [(x, -y, z) for x, y, z in points]


CORVEL_BY_HAND = [
    ("WING UPPER", 3, 2, _wing(0.125, 0.0625)),
    ("WING UPPER (global image)", 3, 2, _mirrored(_wing(0.125, 0.0625))),
    ("WING LOWER", 3, 2, _wing(-0.125, -0.0625)),
    ("WING LOWER (global image)", 3, 2, _mirrored(_wing(-0.125, -0.0625))),
    ("POD #           1", 2, 2, [(3, 1, 0), (3, 1, 0), (4, 1.5, 0), (4, 1, 0.5)]),
]


def skip(why):
    print("SKIPPED: " + why)
    sys.exit(SKIPPED)


class Failures:
    """Collects failed expectations so that one run reports them all."""

    def __init__(self):
        self.messages = []
        self.passed = 0

    def expect(self, condition, message):
        if condition:
            self.passed += 1
        else:
            self.messages.append(message)
            print("FAILED: " + message)

    def finish(self):
        print("%d passed, %d failed" % (self.passed, len(self.messages)))
        sys.exit(1 if self.messages else 0)


class Scratch:
    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="lawgs-py-")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        shutil.rmtree(self.path, ignore_errors=True)

    def file(self, name):
        return os.path.join(self.path, name)


def arguments():
    """The executable under test and the folder of the fixtures."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--lawgs", required=True)
    parser.add_argument("--fixtures", required=True)
    return parser.parse_args()


def run_lawgs(lawgs, *args):
    run = subprocess.run([lawgs, *args], capture_output=True, timeout=120)
    if run.returncode != 0:
        raise RuntimeError("lawgs %s failed (%d): %s" % (" ".join(args), run.returncode, run.stderr.decode()))
