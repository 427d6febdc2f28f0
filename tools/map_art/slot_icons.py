#!/usr/bin/env python3
"""Writes the stage map's goal icons, assets/lobby/slot_goal_{turn,time}_N.svg (N = 0 ... 21).

Each icon is a small badge, green for a stage limited by turns and orange with clock ticks for one
limited by time, with the goal's own picture on it (copied from assets/icons/ and
assets/obstacles/, since the picture reader has no <use>). Run it from the repository's root
after changing one of those pictures, and commit the icons it writes.
"""
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
SIZE = 64

# The picture on each icon, by icon index (see lobby/slot_stage.h): a file under assets/ with
# the side of its canvas, or one of the two drawn here.
SOURCES = [
    "fruits", ("icons/goal_bomb_s", 96), ("icons/goal_score", 96), ("icons/goal_boss", 96),
    ("icons/goal_rock", 96), ("icons/goal_jelly", 96), ("icons/goal_drop", 96), ("icons/goal_ufo", 96),
    ("icons/goal_over", 96), ("icons/goal_clear_all", 96), ("icons/goal_combo", 96), ("icons/goal_frog", 96),
    ("icons/goal_ice", 96), ("icons/goal_web", 96), ("icons/goal_jail", 96), ("icons/goal_reaper", 96),
    ("icons/goal_time_bomb", 96), ("icons/goal_bat", 96), ("icons/goal_score", 96), "steps",
    ("obstacles/boss_water", 320), ("obstacles/boss_ice", 320),
]

BADGES = {
    "turn": ("#DDF7A8", "#5FB83F", "#2F6E2A"),
    "time": ("#FFE9A0", "#FF9A3C", "#B8561E"),
}

# Three little fruits, the goal of bursting fruit of some colours (in a 96 canvas).
FRUITS = """
<circle cx="30" cy="58" r="20" fill="#FFD23F" stroke="#2A1B2E" stroke-width="5"/>
<circle cx="66" cy="58" r="20" fill="#4F7FE3" stroke="#2A1B2E" stroke-width="5"/>
<circle cx="48" cy="30" r="20" fill="#86D957" stroke="#2A1B2E" stroke-width="5"/>
<ellipse cx="24" cy="50" rx="6" ry="4" fill="#FFFFFF" fill-opacity="0.7"/>
<ellipse cx="60" cy="50" rx="6" ry="4" fill="#FFFFFF" fill-opacity="0.7"/>
<ellipse cx="42" cy="22" rx="6" ry="4" fill="#FFFFFF" fill-opacity="0.7"/>
"""

# Three mission steps, one after the other (in a 96 canvas).
STEPS = """
<path d="M 22 48 L 74 48" stroke="#2A1B2E" stroke-width="8" stroke-linecap="round"/>
<path d="M 22 48 L 74 48" stroke="#FFF1C7" stroke-width="3" stroke-linecap="round"/>
<circle cx="18" cy="48" r="14" fill="#FFD23F" stroke="#2A1B2E" stroke-width="5"/>
<circle cx="48" cy="48" r="14" fill="#FF9A3C" stroke="#2A1B2E" stroke-width="5"/>
<circle cx="78" cy="48" r="14" fill="#A066E0" stroke="#2A1B2E" stroke-width="5"/>
<path d="M 13 47 L 17 52 L 24 43" fill="none" stroke="#2A1B2E" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>
"""


def inner_of(source):
    """The drawing of a picture file without its <svg> element."""
    text = (ASSETS / (source + ".svg")).read_text(encoding="utf-8")
    text = re.sub(r"^\s*<svg[^>]*>", "", text, count=1)
    return re.sub(r"</svg>\s*$", "", text.strip())


def badge(kind, index):
    light, base, shade = BADGES[kind]
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">',
        '<defs><radialGradient id="bdg_fill" gradientUnits="userSpaceOnUse" cx="24" cy="22" r="44">'
        f'<stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{base}"/>'
        f'<stop offset="1" stop-color="{shade}"/></radialGradient></defs>',
        '<circle cx="32" cy="33" r="29" fill="#1A1020" fill-opacity="0.45"/>',
        '<circle cx="32" cy="31" r="28" fill="url(#bdg_fill)" stroke="#2A1B2E" stroke-width="4"/>',
    ]
    if kind == "time":
        # The clock's twelve ticks round the rim.
        for tick in range(12):
            angle = math.radians(tick * 30)
            x1, y1 = 32 + 22 * math.sin(angle), 31 - 22 * math.cos(angle)
            x2, y2 = 32 + 26 * math.sin(angle), 31 - 26 * math.cos(angle)
            parts.append(f'<path d="M {x1:.1f} {y1:.1f} L {x2:.1f} {y2:.1f}" stroke="#2A1B2E" '
                         'stroke-width="2.5" stroke-linecap="round"/>')
    source = SOURCES[index]
    if source == "fruits":
        body, side = FRUITS, 96
    elif source == "steps":
        body, side = STEPS, 96
    else:
        body, side = inner_of(source[0]), source[1]
    scale = 40.0 / side
    offset = 32 - 20
    parts.append(f'<g transform="translate({offset} {offset - 1}) scale({scale:.5f})">')
    parts.append(body.strip())
    parts.append("</g>")
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    out = ASSETS / "lobby"
    out.mkdir(parents=True, exist_ok=True)
    for kind in BADGES:
        for index in range(len(SOURCES)):
            (out / f"slot_goal_{kind}_{index}.svg").write_text(badge(kind, index), encoding="utf-8")


if __name__ == "__main__":
    main()
