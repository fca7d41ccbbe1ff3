"""The install test's logo counter against PNGs from a real encoder (ffmpeg, every filter it
has) and against files it must refuse, each within a time bound: a reader that loops on bad
input fails here instead of hanging the install test."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
READER = os.path.join(HERE, "logo_pixels.py")
WIDTH, HEIGHT = 48, 30
LIME, PINK, GREY = (200, 230, 40), (230, 60, 160), (90, 90, 90)


def frame(channels):
    """A grey image with a 6x4 lime block and a 3x2 pink block in the top third and a lime
    block below it, which must not count: 30 logo pixels."""
    pixels = bytearray()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            colour = GREY
            if 2 <= y < 6 and 10 <= x < 16:
                colour = LIME
            elif 7 <= y < 9 and 30 <= x < 33:
                colour = PINK
            elif y >= 20 and x < 20:
                colour = LIME
            pixels += bytes(colour) + (b"\xff" if channels == 4 else b"")
    return bytes(pixels)


def run_reader(path):
    return subprocess.run([sys.executable, READER, path], capture_output=True, text=True, timeout=20)


class LogoPixelsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def encode(self, name, pix_fmt, pred):
        path = os.path.join(self.dir.name, name)
        channels = 4 if pix_fmt == "rgba" else 3
        subprocess.run(["ffmpeg", "-v", "error", "-f", "rawvideo", "-pix_fmt", pix_fmt, "-s", f"{WIDTH}x{HEIGHT}",
                        "-i", "-", "-frames:v", "1", "-pred", pred, "-y", path],
                       input=frame(channels), check=True, timeout=60)
        return path

    def write(self, name, data):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def test_counts_the_logo_in_the_top_third_whatever_the_filter(self):
        for pix_fmt in ("rgb24", "rgba"):
            for pred in ("none", "sub", "up", "avg", "paeth", "mixed"):
                with self.subTest(pix_fmt=pix_fmt, pred=pred):
                    got = run_reader(self.encode(f"{pix_fmt}-{pred}.png", pix_fmt, pred))
                    self.assertEqual(got.returncode, 0, got.stderr)
                    self.assertEqual(got.stdout.strip(), "30")

    def test_refuses_what_it_cannot_read_with_a_reason(self):
        with open(self.encode("whole.png", "rgb24", "mixed"), "rb") as f:
            whole = f.read()
        cases = [
            ("empty", b"", "empty file"),
            ("not a png", b"P6\n48 30\n255\n" + frame(3), "not a PNG"),
            ("signature only", whole[:8], "cut off"),
            ("cut in the image data", whole[:len(whole) // 2], "runs past the end"),
            ("no IEND", whole[:-12], "before IEND"),
        ]
        for name, data, reason in cases:
            with self.subTest(name):
                got = run_reader(self.write(name.replace(" ", "-"), data))
                self.assertEqual(got.returncode, 2, got.stdout)
                self.assertIn(reason, got.stderr)

    def test_missing_file_is_named(self):
        got = run_reader(os.path.join(self.dir.name, "absent.png"))
        self.assertEqual(got.returncode, 2)
        self.assertIn("absent.png", got.stderr)


if __name__ == "__main__":
    unittest.main()
