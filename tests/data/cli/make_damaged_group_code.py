#!/usr/bin/python3
"""Writes dxf_damaged_group_code.dxf: the worked example drawing (hand-written in AutoCAD's layout,
group codes right-aligned, whole values without a point) with the first LINE's group code " 10"
damaged into " 10abc", as a text editor or a broken export leaves it. Its values "0" and "10" look
like group codes, so a reading that only skips the bad line steps one line off."""
import pathlib

here = pathlib.Path(__file__).parent
lines = (here / "dxf_worked_example.dxf").read_bytes().split(b"\r\n")
first_x = lines.index(b" 10")
lines[first_x] = b" 10abc"
(here / "dxf_damaged_group_code.dxf").write_bytes(b"\r\n".join(lines))
