"""Lays the walk's screenshots out on one labelled grid.

usage: contact_sheet.py SHOTS SHEET.png [--copies DIR] [--title TEXT]

SHOTS holds the screenshots and screens.txt ("file.png|label" a line, in order), as
tests/e2e/walk_screens.cmake leaves them. With --copies, each screenshot is also
written to DIR at the thumbnail's size.
"""
import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

THUMB_WIDTH = 270
COLUMNS = 6
GAP = 24
LABEL_HEIGHT = 44
TITLE_HEIGHT = 80
BACKGROUND = (246, 241, 232)
INK = (45, 45, 60)
FONT_DIR = "/usr/share/fonts/truetype/dejavu"


def font(size, bold=False):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    try:
        return ImageFont.truetype(os.path.join(FONT_DIR, name), size)
    except OSError:
        return ImageFont.load_default()


def read_list(shots):
    entries = []
    with open(os.path.join(shots, "screens.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            name, _, label = line.partition("|")
            entries.append((name, label or name))
    return entries


def thumbnail(path):
    image = Image.open(path).convert("RGB")
    height = round(image.height * THUMB_WIDTH / image.width)
    return image.resize((THUMB_WIDTH, height), Image.LANCZOS)


def fitted_label(draw, text, face):
    # A label wider than its cell loses letters at the end rather than run into the next.
    while draw.textlength(text, font=face) > THUMB_WIDTH and len(text) > 1:
        text = text[:-2] + "\u2026"
    return text


def main():
    parser = argparse.ArgumentParser(description="Contact sheet of the walk's screenshots.")
    parser.add_argument("shots")
    parser.add_argument("sheet")
    parser.add_argument("--copies")
    parser.add_argument("--title", default="Quorvel: every screen")
    a = parser.parse_args()

    entries = read_list(a.shots)
    if not entries:
        sys.exit("contact_sheet: no screenshots listed in " + os.path.join(a.shots, "screens.txt"))
    thumbs = [(thumbnail(os.path.join(a.shots, name)), name, label) for name, label in entries]
    thumb_height = max(t.height for t, _, _ in thumbs)
    rows = (len(thumbs) + COLUMNS - 1) // COLUMNS
    cell_w, cell_h = THUMB_WIDTH + GAP, thumb_height + LABEL_HEIGHT + GAP
    sheet = Image.new("RGB", (GAP + COLUMNS * cell_w, TITLE_HEIGHT + rows * cell_h), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    draw.text((GAP, 22), a.title, font=font(36, True), fill=INK)
    label_font = font(20, True)
    if a.copies:
        os.makedirs(a.copies, exist_ok=True)
    for i, (thumb, name, label) in enumerate(thumbs):
        x = GAP + (i % COLUMNS) * cell_w
        y = TITLE_HEIGHT + (i // COLUMNS) * cell_h
        sheet.paste(thumb, (x, y))
        draw.rectangle([x - 1, y - 1, x + thumb.width, y + thumb.height], outline=(200, 192, 180))
        draw.text((x, y + thumb.height + 10), fitted_label(draw, label, label_font), font=label_font, fill=INK)
        if a.copies:
            thumb.save(os.path.join(a.copies, name), optimize=True)
    sheet.save(a.sheet, optimize=True)


if __name__ == "__main__":
    main()
