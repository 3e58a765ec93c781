#!/usr/bin/env python3
"""The electromagnetic check of a realized coupled-line band pass, with openEMS (FDTD).

The filter: a Butterworth band pass of order 2 (three coupled sections), 2.28 to 2.52 GHz,
50 ohm, on er 3.38, h 0.813 mm, t 35 um, tan d 0.0027. Its dimensions and the centre that the
realization's own sweep gives (SimulatedCentre) come from the bench program
qelmor_openems_dimensions (bench/openems/RealizeBandPass.cpp), run here or read from a file of
its output, which holds the copper as LayOut draws it. Strips are zero-thickness perfect
conductors; the substrate is lossless unless --lossy (the centre hardly moves with tan d). The
centre of |S21| is found as the realization's is: the geometric mean of the two frequencies 3 dB
below the peak near f0.

  python3 bench/openems/coupled_bandpass.py --program build/bench/qelmor_openems_dimensions
  python3 bench/openems/coupled_bandpass.py --dimensions dims.txt [--resolution 0.1] [--keep DIR]

The layout's copper is drawn exactly as LayOut gives it: where a strip's width steps, the
layout keeps the edge that faces the neighbouring strip's open end, so every open end stays at
least a pair's gap (here 0.19 mm, above the default mesh step) from other copper, and nothing
is moved.

Needs Debian's openems and python3-openems; about 5 to 10 minutes on 2 cores at the default
mesh (0.1 mm at the copper; 0.15 and 0.2 mm are quicker and land within 0.3 %). Give --end 1e-3
to stop once the field has fallen by 30 dB. Prints the dimensions, both centres and their difference; exits 1 when they differ by more
than 3 %.
"""
import argparse
import os
import subprocess
import sys
import tempfile

import numpy as np

# The port module of the packaged openEMS still names numpy's removed aliases.
for _alias, _type in (("int", int), ("float", float), ("complex", complex)):
    if not hasattr(np, _alias):
        setattr(np, _alias, _type)

from CSXCAD import ContinuousStructure  # noqa: E402
from openEMS import openEMS  # noqa: E402
from openEMS.physical_constants import C0, EPS0  # noqa: E402

ER, H_MM, TAN_D = 3.38, 0.813, 0.0027


def read_dimensions(text):
    sections, copper, design, centre = [], [], None, None
    for line in text.splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "design":
            design = float(words[1])
        elif words[0] == "centre":
            centre = float(words[1])
        elif words[0] == "copper":
            copper.append([float(w) for w in words[2:6]])  # x0 y0 x1 y1, mm
        else:
            kind = words[0]
            width, gap, length, open_end = (float(w) * 1e3 for w in words[1:5])  # to mm
            sections.append((kind, width, gap, length, open_end))
    return sections, copper, design, centre


def merged(lines, keep, closest):
    """The lines sorted, without those closer than `closest` to a line of `keep` or to the
    previous one: a cell far below the mesh step would shrink the time step for nothing."""
    result = []
    for line in sorted(set(lines)):
        near_kept = any(abs(line - k) < closest for k in keep) and line not in keep
        if near_kept or (result and line - result[-1] < closest and line not in keep):
            continue
        if result and line - result[-1] < closest:
            result.pop()
        result.append(line)
    return result


def build(copper, f0, resolution, lossy, end_criteria=1e-4):
    # Strips as (x0, x1, y centre, width), x along the filter, mm; the first and last are feeds.
    strips = [(r[0], r[2], (r[1] + r[3]) / 2, r[3] - r[1]) for r in copper]
    feed_in, feed_out, strips = strips[0], strips[-1], strips[1:-1]
    feed_width = feed_in[3]
    feed_length = feed_in[1] - feed_in[0]
    x_start, x_end = feed_in[1], feed_out[0]
    y_in, y_out = feed_in[2], feed_out[2]
    # The ports' lines run on into the absorbing layers (8 cells at each x end) beyond the feeds.
    x_step = 0.8
    extra = 10 * x_step
    x_lo, x_hi = x_start - feed_length - extra, x_end + feed_length + extra

    f_lo, f_hi = 0.5 * f0, 1.5 * f0
    fdtd = openEMS(NrTS=80000, EndCriteria=end_criteria)
    fdtd.SetGaussExcite((f_lo + f_hi) / 2, (f_hi - f_lo) / 2)
    fdtd.SetBoundaryCond(["PML_8", "PML_8", "MUR", "MUR", "PEC", "MUR"])
    csx = ContinuousStructure()
    fdtd.SetCSX(csx)
    mesh = csx.GetGrid()
    mesh.SetDeltaUnit(1e-3)

    wavelength = C0 / f_hi * 1e3  # mm in air
    coarse = wavelength / np.sqrt(ER) / 20
    y_all = [s[2] - s[3] / 2 for s in strips] + [s[2] + s[3] / 2 for s in strips]
    y_all += [y_in - feed_width / 2, y_in + feed_width / 2, y_out - feed_width / 2,
              y_out + feed_width / 2]
    y_margin = 12 * H_MM
    x_edges = sorted(set([x_lo, x_hi] + [s[0] for s in strips] + [s[1] for s in strips]))
    x_lines = x_edges + [e + d for e in x_edges[1:-1] for d in (-resolution, resolution)]
    mesh.AddLine("x", merged(x_lines, x_edges, resolution / 2))
    mesh.SmoothMeshLines("x", min(coarse, x_step), 1.4)
    y_edges = sorted(set(y_all))
    y_lines = list(np.arange(y_edges[0], y_edges[-1], resolution)) + y_edges
    y_lines += [y_edges[0] - y_margin, y_edges[-1] + y_margin]
    mesh.AddLine("y", merged(y_lines, y_edges, resolution / 2))
    mesh.SmoothMeshLines("y", coarse, 1.4)
    mesh.AddLine("z", list(np.linspace(0, H_MM, 5)) + [H_MM + 10 * H_MM])
    mesh.SmoothMeshLines("z", coarse, 1.4)

    # The loss tangent as a conductivity at f0 only on request: conductive material running into
    # the absorbing layers made the field grow instead of decay on this openEMS.
    kappa = 2 * np.pi * f0 * EPS0 * ER * TAN_D if lossy else 0
    substrate = csx.AddMaterial("laminate", epsilon=ER, kappa=kappa)
    substrate.AddBox([x_lo, min(y_all) - y_margin, 0], [x_hi, max(y_all) + y_margin, H_MM])
    metal = csx.AddMetal("copper")
    for x0, x1, yc, w in strips:
        metal.AddBox([x0, yc - w / 2, H_MM], [x1, yc + w / 2, H_MM], priority=10)

    ports = [
        fdtd.AddMSLPort(1, metal, [x_lo, y_in - feed_width / 2, H_MM],
                        [x_start, y_in + feed_width / 2, 0], "x", "z", excite=-1,
                        FeedShift=extra + 2, MeasPlaneShift=extra + feed_length / 2, priority=10),
        fdtd.AddMSLPort(2, metal, [x_hi, y_out - feed_width / 2, H_MM],
                        [x_end, y_out + feed_width / 2, 0], "x", "z",
                        MeasPlaneShift=extra + feed_length / 2, priority=10),
    ]
    cells = len(mesh.GetLines("x")) * len(mesh.GetLines("y")) * len(mesh.GetLines("z"))
    print(f"mesh {len(mesh.GetLines('x'))} x {len(mesh.GetLines('y'))} x "
          f"{len(mesh.GetLines('z'))} = {cells} cells", flush=True)
    return fdtd, ports


def centre_of_s21(freq, s21, f0):
    power = np.abs(s21) ** 2
    near = (freq > 0.85 * f0) & (freq < 1.15 * f0)
    peak_index = np.flatnonzero(near)[np.argmax(power[near])]
    half = power[peak_index] / 2

    def crossing(step):
        i = peak_index
        while 0 < i + step < len(freq) - 1 and power[i + step] > half:
            i += step
        j = i + step
        a, b = power[i], power[j]
        return freq[i] + (freq[j] - freq[i]) * (a - half) / (a - b)

    lower, upper = crossing(-1), crossing(1)
    return np.sqrt(lower * upper), lower, upper, power[peak_index]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--program", help="the qelmor_openems_dimensions program")
    source.add_argument("--dimensions", help="a file of its output")
    parser.add_argument("--resolution", type=float, default=0.1, help="mm at the copper")
    parser.add_argument("--keep", help="simulation folder to keep (default: a temporary one)")
    parser.add_argument("--threads", type=int, default=2)
    parser.add_argument("--end", type=float, default=1e-4,
                        help="stop when the field energy has fallen by this factor")
    parser.add_argument("--reuse", action="store_true",
                        help="read the results already in --keep instead of simulating")
    parser.add_argument("--lossy", action="store_true", help="the laminate's tan d as well")
    args = parser.parse_args()
    if args.program:
        text = subprocess.run([args.program], check=True, capture_output=True, text=True).stdout
    else:
        with open(args.dimensions) as file:
            text = file.read()
    sections, copper, f0, realization_centre = read_dimensions(text)
    for kind, width, gap, length, open_end in sections:
        print(f"{kind:5s} W {width:.4f} mm  S {gap:.4f} mm  L {length:.4f} mm  "
              f"open end {open_end:.4f} mm")
    sim_path = args.keep or tempfile.mkdtemp(prefix="qelmor-openems-")
    os.makedirs(sim_path, exist_ok=True)
    fdtd, ports = build(copper, f0, args.resolution, args.lossy, args.end)
    if not args.reuse:
        fdtd.Run(sim_path, cleanup=True, verbose=0, numThreads=args.threads)
    freq = np.linspace(0.7 * f0, 1.3 * f0, 1201)
    for port in ports:
        port.CalcPort(sim_path, freq, ref_impedance=50)
    s11 = ports[0].uf_ref / ports[0].uf_inc
    s21 = ports[1].uf_ref / ports[0].uf_inc
    centre, lower, upper, peak = centre_of_s21(freq, s21, f0)
    print(f"openEMS: |S21| peak {10 * np.log10(peak):.2f} dB, -3 dB edges {lower / 1e9:.4f} and "
          f"{upper / 1e9:.4f} GHz, centre {centre / 1e9:.4f} GHz; "
          f"|S11| at the centre {20 * np.log10(abs(np.interp(centre, freq, np.abs(s11)))):.1f} dB")
    print(f"design f0 {f0 / 1e9:.4f} GHz; realization's simulated centre "
          f"{realization_centre / 1e9:.4f} GHz")
    difference = centre / realization_centre - 1
    print(f"openEMS centre differs from the realization's by {100 * difference:+.2f} %")
    return 0 if abs(difference) <= 0.03 else 1


if __name__ == "__main__":
    sys.exit(main())
