#!/usr/bin/env python3
"""Makes the benchmark inputs in the folder given: two 5 MB bitmap-like files
(gradients with noise; flat colours), a photo-like bitmap (smooth shapes under
sensor noise), a mix of text and code (the licence texts of
/usr/share/common-licenses followed by the 9 MB cmake program), 3,000,000
bytes of those licence texts repeated, a 50 MB file for the memory figures,
10,000 small members for the listing and 100,000 for deleting and extracting.
The same seed each time gives the same bytes on the same system."""
import os
import random
import struct
import sys


def bmp_file(width, height, rows):
    """A 24-bit BMP file of the rows, bottom row first, each padded to 4 bytes."""
    pad = b"\0" * ((4 - width * 3 % 4) % 4)
    data = b"".join(row + pad for row in rows)
    header = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


def bitmap(width, height, pixel):
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes(pixel(x, y))
        rows.append(bytes(row))
    return bmp_file(width, height, rows)


def gradients(width, height, rng):
    noise = [rng.randrange(-6, 7) for _ in range(4096)]

    def pixel(x, y):
        n = noise[(x * 31 + y * 17) % 4096]
        return [max(0, min(255, v + n)) for v in
                (x * 255 // width, y * 255 // height, (x + y) * 255 // (width + height))]
    return bitmap(width, height, pixel)


def flat(width, height, rng):
    boxes = [(rng.randrange(width), rng.randrange(height), rng.randrange(40, 400),
              rng.randrange(40, 300), bytes(rng.randrange(256) for _ in range(3)))
             for _ in range(60)]
    background = bytes((240, 240, 240))
    rows = []
    for y in range(height):
        row = bytearray(background * width)
        for bx, by, bw, bh, colour in boxes:
            if by <= y < by + bh:
                x0, x1 = bx, min(width, bx + bw)
                row[x0 * 3:x1 * 3] = colour * (x1 - x0)
        rows.append(bytes(row))
    return bmp_file(width, height, rows)


def photo(width, height, rng):
    # Soft lit blobs over a sky-like gradient, each channel with its own
    # noise, as a camera gives: few exact repeats, many near ones.
    blobs = [(rng.uniform(0, width), rng.uniform(0, height), rng.uniform(60, 300),
              [rng.uniform(-90, 90) for _ in range(3)]) for _ in range(24)]
    rows = []
    for y in range(height):
        near = [(bx, (by - y) ** 2, r * r, tint) for bx, by, r, tint in blobs if abs(by - y) < r]
        row = bytearray()
        for x in range(width):
            c = [60 + 120 * y / height, 90 + 80 * y / height, 200 - 60 * x / width]
            for bx, dy2, r2, tint in near:
                d = ((bx - x) ** 2 + dy2) / r2
                if d < 1:
                    w = (1 - d) ** 2
                    c = [v + w * t for v, t in zip(c, tint)]
            row += bytes(max(0, min(255, int(v + rng.gauss(0, 2.5)))) for v in c)
        rows.append(bytes(row))
    return bmp_file(width, height, rows)


def licence_texts():
    licences = "/usr/share/common-licenses"
    # The links (GPL to GPL-3 and the like) would only repeat a text.
    return b"".join(open(os.path.join(licences, name), "rb").read()
                    for name in sorted(os.listdir(licences))
                    if not os.path.islink(os.path.join(licences, name)))


def main():
    out = sys.argv[1]
    rng = random.Random(1)
    os.makedirs(out, exist_ok=True)
    # 1280 x 1365 x 3 bytes: 5 MB.
    with open(os.path.join(out, "gradients.bmp"), "wb") as f:
        f.write(gradients(1280, 1365, rng))
    with open(os.path.join(out, "flat.bmp"), "wb") as f:
        f.write(flat(1280, 1365, rng))
    with open(os.path.join(out, "large.bin"), "wb") as f:
        grad = open(os.path.join(out, "gradients.bmp"), "rb").read()
        for i in range(10):
            f.write(grad[i * 1000:] + grad[:i * 1000])
    with open(os.path.join(out, "mixed.bin"), "wb") as f:
        licences = "/usr/share/common-licenses"
        for name in sorted(os.listdir(licences)):
            f.write(open(os.path.join(licences, name), "rb").read())
        f.write(open("/usr/bin/cmake", "rb").read())
    texts = licence_texts()
    with open(os.path.join(out, "text.txt"), "wb") as f:
        f.write((texts * (3000000 // len(texts) + 1))[:3000000])
    # 1024 x 768 x 3 bytes: 2.3 MB.
    with open(os.path.join(out, "photo.bmp"), "wb") as f:
        f.write(photo(1024, 768, random.Random(2)))
    small = os.path.join(out, "small")
    os.makedirs(small, exist_ok=True)
    words = ["frame", "page", "member", "archive", "bitmap", "window", "colour", "help"]
    for i in range(10000):
        text = " ".join(rng.choice(words) for _ in range(rng.randrange(5, 60)))
        with open(os.path.join(small, "m%05d.txt" % i), "w") as f:
            f.write(text + "\n")
    many = os.path.join(out, "many")
    os.makedirs(many, exist_ok=True)
    for i in range(100000):
        text = " ".join(rng.choice(words) for _ in range(rng.randrange(5, 60)))
        with open(os.path.join(many, "m%06d.txt" % i), "w") as f:
            f.write(text + "\n")


main()
