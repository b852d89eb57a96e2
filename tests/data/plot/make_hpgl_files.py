#!/usr/bin/python3
"""Writes HPGL plots as the programs that write them do, for the general HPGL reader (tornel-cli
hpgl and hpgl2dxf). Each plot is drawn where hp2xx draws it (tests/realclients/hpgl_hp2xx_test.cpp).

Usage: tests/data/plot/make_hpgl_files.py [folder]   (default: this script's folder)

- driver_style.hpgl: a Windows plotter driver: IN;SP1; and point lists in PU and PD instructions,
  several to a line, a second pen, SP0 at the end.
- plotutils_style.hpgl: GNU plotutils' HP-GL output: IP and SC set up a user frame, pen width and
  line type, PA lists between PU; and PD;, a circle (CI) and an arc (AA).
- corel_style.hpgl: CorelDraw's export, 1016 units per inch (40 per mm): "PU1016 1016;" with a
  blank between the numbers, one instruction to a line.
- scaled_mirrored.hpgl: IP and SC with Y running downwards (SC0,100,100,0): points, a circle and
  an arc in user units, the arc turning the other way on the sheet.
- arcs.hpgl: AA and AR arcs of either turn, a circle with the pen up (drawn all the same), an edged
  wedge (EW) and edged rectangles (EA, ER).
- fills.hpgl: filled rectangles (RA, RR), a filled wedge (WG) and a filled polygon (PM, FP): each
  milled as its outline (hp2xx also hatches their insides).
- relative_moves.hpgl: PR point lists, PU and PD with relative pairs, back to PA.
- board_style.hpgl: what board programs and odd writers send: device-control escapes, lower
  case, blanks after mnemonics, a mnemonic glued to the number before it ("AA 3200,2400,90,5PU;"),
  point lists broken across lines, a pad as a polygon filled and edged (PM0..PM2, FP, EP; milled
  once), a rotated stretch (RO90).

The existing gnuplot_style.plt and inkscape_style.plt (make_plot_files.py) are read as they are.
The files are committed; run this again only to change them.
"""
import os
import sys

ESC = "\x1b"


def driver_style():
    return ("IN;SP1;PU;PA0,0;\r\n"
            "PU1200,800;PD1600,800,1600,1200,1200,1200,1200,800;\r\n"
            "PU2000,800;PD2400,1200;PU2000,1200;PD2400,800;\r\n"
            "SP2;PU3000,800;PD3400,800,3400,1000;\r\n"
            "PU;SP0;\r\n")


def plotutils_style():
    lines = ["IN;", "IP0,0,8000,8000;", "SC0,4000,0,4000;", "SP1;", "LT;", "PW0.35;", "PU;PA1000,1000;",
             "PD;PA1500,1000,1500,1500,1000,1500,1000,1000;", "PU;PA2500,1250;", "CI250;", "PU;PA3000,1000;",
             "PD;AA3000,1250,-90;", "PU;", "SP0;"]
    return "\n".join(lines) + "\n"


def corel_style():
    lines = ["IN;PU;", "SP1;", "PU1016 1016;", "PD2032 1016;", "PD2032 2032;", "PD1016 2032;", "PD1016 1016;",
             "PU2540 1016;", "PD3048 1524;", "PU;", "SP0;"]
    return "\n".join(lines) + "\n"


def scaled_mirrored():
    return ("IN;IP2000,2000,6000,6000;SC0,100,100,0;\n"
            "SP1;PU10,10;PD90,10,90,90,10,90,10,10;\n"
            "PU50,50;CI10;\n"
            "PU30,50;PD;AA50,50,90;PU;\n")


def arcs():
    return ("IN;SP1;\n"
            "PU2000,2000;PD;AA2000,2400,90;AA2000,2400,120;PU;\n"
            "PA3000,2000;PD;AR0,300,-270;PU;\n"
            "PA4000,2400;CI200;\n"
            "PA5000,2000;EW300,30,120;\n"
            "PA1000,3000;EA1600,3400;\n"
            "PA2000,3000;ER500,-300;\n"
            "PU;SP0;\n")


def fills():
    return ("IN;SP1;\n"
            "PA1000,1000;RA1400,1300;\n"
            "PA2000,1000;RR-300,500;\n"
            "PA3000,1000;WG300,0,90;\n"
            "PU4000,1000;PM0;PD4400,1000,4200,1400;PM2;FP;\n"
            "PU;SP0;\n")


def relative_moves():
    return ("IN;SP1;PU1000,1000;\n"
            "PR;PD400,0,0,400,-400,0,0,-400;\n"
            "PU800,0;PD400,400,0,-400;\n"
            "PA;PU3000,1000;PD3000,1500;PU;\n")


def board_style():
    return (ESC + ".(;" + ESC + ".I81;;17:\n"
            "in;sp1;\n"
            "PU;PA 2000,2000;PM0;PD2400,2000,2400,2400,2000,2400;PM2;FP;EP;\n"
            "pu3000,2000;pd3400,2000,\n"
            "3400,2400;\n"
            "AA 3200,2400,90,5PU;\n"
            "PA 4000,2000\n"
            "PD4000,2600;PU;\n"
            "RO90;PU2000,-4500;PD2400,-4500;PU;RO0;\n"
            "PU;SP0;\n")


PLOTS = {
    "driver_style.hpgl": driver_style,
    "plotutils_style.hpgl": plotutils_style,
    "corel_style.hpgl": corel_style,
    "scaled_mirrored.hpgl": scaled_mirrored,
    "arcs.hpgl": arcs,
    "fills.hpgl": fills,
    "relative_moves.hpgl": relative_moves,
    "board_style.hpgl": board_style,
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, make in PLOTS.items():
        with open(os.path.join(folder, name), "w", newline="", encoding="latin-1") as f:
            f.write(make())


if __name__ == "__main__":
    main()
