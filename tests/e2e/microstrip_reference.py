#!/usr/bin/env python3
"""An independent referee for the microstrip line models, written from the published closed forms:

  Hammerstad and Jensen 1980: static Z0 and eps_eff of a strip, with their thickness correction;
  Kirschning and Jansen 1982: dispersion of eps_eff (P1..P4);
  Jansen and Kirschning 1983: dispersion of the impedance (R1..R17);
  Kirschning, Jansen and Koster 1981: open-end length extension (xi1..xi5);
  Kirschning and Jansen 1984 (with the 1985 corrections): coupled lines, static and dispersive,
  for zero strip thickness.

One request per line on standard input, SI units (metres, hertz), each answer on its own line,
every number in repr:

  line ER H T W F          -> "Z EPS"              (T = 0 is the zero-thickness strip)
  coupled ER H W S F       -> "ZE ZO EPSE EPSO"    (zero thickness)
  openend ER H W EPS       -> "DL"                 (metres)
"""
import sys

import numpy as np

ETA0 = 376.730313668  # free-space wave impedance, ohm


# --- Hammerstad and Jensen 1980, zero thickness -------------------------------------------------
def z01(u):
    """Impedance of the strip in air, eq. (1) with f(u) of eq. (2)."""
    f = 6.0 + (2.0 * np.pi - 6.0) * np.exp(-((30.666 / u) ** 0.7528))
    return ETA0 / (2.0 * np.pi) * np.log(f / u + np.sqrt(1.0 + (2.0 / u) ** 2))


def eps_eff0(u, er):
    """Effective permittivity, eqs. (3)-(5)."""
    a = (1.0 + np.log((u**4 + (u / 52.0) ** 2) / (u**4 + 0.432)) / 49.0
         + np.log(1.0 + (u / 18.1) ** 3) / 18.7)
    b = 0.564 * ((er - 0.9) / (er + 3.0)) ** 0.053
    return (er + 1.0) / 2.0 + (er - 1.0) / 2.0 * (1.0 + 10.0 / u) ** (-a * b)


# --- Thickness correction (Hammerstad and Jensen 1980) --------------------------------------------
def static_line(er, h, t, w):
    """Z0 and eps_eff with the strip thickness: the width increments du1 (air) and dur."""
    u = w / h
    if t <= 0.0:
        e = eps_eff0(u, er)
        return z01(u) / np.sqrt(e), e
    tn = t / h
    coth = 1.0 / np.tanh(np.sqrt(6.517 * u))
    du1 = tn / np.pi * np.log(1.0 + 4.0 * np.e / (tn * coth**2))
    dur = 0.5 * (1.0 + 1.0 / np.cosh(np.sqrt(er - 1.0))) * du1
    u1 = u + du1
    ur = u + dur
    e_r = eps_eff0(ur, er)
    z = z01(ur) / np.sqrt(e_r)
    e = e_r * (z01(u1) / z01(ur)) ** 2
    return z, e


# --- Kirschning and Jansen 1982: eps_eff(f) ------------------------------------------------------
def eps_dispersion(u, er, e0, fn):
    """fn is f*h in GHz*mm."""
    p1 = (0.27488 + (0.6315 + 0.525 / (1.0 + 0.0157 * fn) ** 20) * u
          - 0.065683 * np.exp(-8.7513 * u))
    p2 = 0.33622 * (1.0 - np.exp(-0.03442 * er))
    p3 = 0.0363 * np.exp(-4.6 * u) * (1.0 - np.exp(-((fn / 38.7) ** 4.97)))
    p4 = 1.0 + 2.751 * (1.0 - np.exp(-((er / 15.916) ** 8)))
    p = p1 * p2 * ((0.1844 + p3 * p4) * fn) ** 1.5763
    return er - (er - e0) / (1.0 + p)


# --- Jansen and Kirschning: Z0(f), the power-current formulation --------------------------------
def r17(u, er, fn):
    r1 = 0.03891 * er**1.4
    r2 = 0.267 * u**7
    r7 = 1.206 - 0.3144 * np.exp(-r1) * (1.0 - np.exp(-r2))
    r10 = 0.00044 * er**2.136 + 0.0184
    x = (fn / 19.47) ** 6
    r11 = x / (1.0 + 0.0962 * x)
    r12 = 1.0 / (1.0 + 0.00245 * u**2)
    r15 = 0.707 * r10 * (fn / 12.3) ** 1.097
    r16 = 1.0 + 0.0503 * er**2 * r11 * (1.0 - np.exp(-((u / 15.0) ** 6)))
    return r7 * (1.0 - 1.1241 * r12 / r16 * np.exp(-0.026 * fn**1.15656 - r15))


def z_dispersion(u, er, z0, e0, ef, fn):
    r3 = 4.766 * np.exp(-3.228 * u**0.641)
    r4 = 0.016 + (0.0514 * er) ** 4.524
    r5 = (fn / 28.843) ** 12
    r6 = 22.2 * u**1.92
    r8 = 1.0 + 1.275 * (1.0 - np.exp(-0.004625 * r3 * er**1.674 * (fn / 18.365) ** 2.745))
    r9 = (5.086 * r4 * r5 / (0.3838 + 0.386 * r4) * np.exp(-r6) / (1.0 + 1.2992 * r5)
          * (er - 1.0) ** 6 / (1.0 + 10.0 * (er - 1.0) ** 6))
    r13 = 0.9408 * ef**r8 - 0.9603
    r14 = (0.9408 - r9) * e0**r8 - 0.9603
    return z0 * (r13 / r14) ** r17(u, er, fn)


def dispersive_line(er, h, t, w, f):
    z0, e0 = static_line(er, h, t, w)
    if f <= 0.0:
        return z0, e0
    u = w / h
    fn = f * h * 1e-6  # GHz * mm
    ef = eps_dispersion(u, er, e0, fn)
    return z_dispersion(u, er, z0, e0, ef, fn), ef


# --- Kirschning, Jansen and Koster 1981: open end -------------------------------------------------
def open_end(er, h, w, e):
    u = w / h
    x1 = (0.434907 * (e**0.81 + 0.26) / (e**0.81 - 0.189)
          * (u**0.8544 + 0.236) / (u**0.8544 + 0.87))
    x2 = 1.0 + u**0.371 / (2.358 * er + 1.0)
    x3 = 1.0 + 0.5274 * np.arctan(0.084 * u ** (1.9413 / x2)) / e**0.9236
    x4 = 1.0 + 0.0377 * np.arctan(0.067 * u**1.456) * (6.0 - 5.0 * np.exp(0.036 * (1.0 - er)))
    x5 = 1.0 - 0.218 * np.exp(-7.5 * u)
    return h * x1 * x3 * x5 / x4


# --- Kirschning and Jansen 1984: coupled lines, zero thickness -------------------------------------
def coupled_static(er, u, g):
    v = u * (20.0 + g**2) / (10.0 + g**2) + g * np.exp(-g)
    ee = eps_eff0(v, er)  # the even mode: the single-line form at the width v
    e0 = eps_eff0(u, er)
    ao = 0.7287 * (e0 - (er + 1.0) / 2.0) * (1.0 - np.exp(-0.179 * u))
    bo = 0.747 * er / (0.15 + er)
    co = bo - (bo - 0.207) * np.exp(-0.414 * u)
    do = 0.593 + 0.694 * np.exp(-0.562 * u)
    eo = ((er + 1.0) / 2.0 + ao - e0) * np.exp(-co * g**do) + e0

    zl = z01(u) / np.sqrt(e0)
    q1 = 0.8695 * u**0.194
    q2 = 1.0 + 0.7519 * g + 0.189 * g**2.31
    q3 = (0.1975 + (16.6 + (8.4 / g) ** 6) ** -0.387
          + np.log(g**10 / (1.0 + (g / 3.4) ** 10)) / 241.0)
    q4 = 2.0 * q1 / q2 / (np.exp(-g) * u**q3 + (2.0 - np.exp(-g)) * u**-q3)
    ze = zl * np.sqrt(e0 / ee) / (1.0 - zl / ETA0 * np.sqrt(e0) * q4)
    q5 = 1.794 + 1.14 * np.log(1.0 + 0.638 / (g + 0.517 * g**2.43))
    q6 = (0.2305 + np.log(g**10 / (1.0 + (g / 5.8) ** 10)) / 281.3
          + np.log(1.0 + 0.598 * g**1.154) / 5.1)
    q7 = (10.0 + 190.0 * g**2) / (1.0 + 82.3 * g**3)
    q8 = np.exp(-6.5 - 0.95 * np.log(g) - (g / 0.15) ** 5)
    q9 = np.log(q7) * (q8 + 1.0 / 16.5)
    q10 = (q2 * q4 - q5 * np.exp(np.log(u) * q6 * u**-q9)) / q2
    zo = zl * np.sqrt(e0 / eo) / (1.0 - zl / ETA0 * np.sqrt(e0) * q10)
    return ze, zo, ee, eo, zl, e0


def coupled(er, h, w, s, f):
    u, g = w / h, s / h
    ze0, zo0, ee0, eo0, zl0, e0 = coupled_static(er, u, g)
    if f <= 0.0:
        return ze0, zo0, ee0, eo0
    fn = f * h * 1e-6
    # Mode permittivities.
    p1 = (0.27488 + (0.6315 + 0.525 / (1.0 + 0.0157 * fn) ** 20) * u
          - 0.065683 * np.exp(-8.7513 * u))
    p2 = 0.33622 * (1.0 - np.exp(-0.03442 * er))
    p3 = 0.0363 * np.exp(-4.6 * u) * (1.0 - np.exp(-((fn / 38.7) ** 4.97)))
    p4 = 1.0 + 2.751 * (1.0 - np.exp(-((er / 15.916) ** 8)))
    p5 = 0.334 * np.exp(-3.3 * (er / 15.0) ** 3) + 0.746
    p6 = p5 * np.exp(-((fn / 18.0) ** 0.368))
    p7 = 1.0 + 4.069 * p6 * g**0.479 * np.exp(-1.347 * g**0.595 - 0.17 * g**2.5)
    fe = p1 * p2 * ((p3 * p4 + 0.1844 * p7) * fn) ** 1.5763
    p8 = 0.7168 * (1.0 + 1.076 / (1.0 + 0.0576 * (er - 1.0)))
    p9 = p8 - 0.7913 * (1.0 - np.exp(-((fn / 20.0) ** 1.424))) * np.arctan(
        2.481 * (er / 8.0) ** 0.946)
    p10 = 0.242 * (er - 1.0) ** 0.55
    p11 = 0.6366 * (np.exp(-0.3401 * fn) - 1.0) * np.arctan(1.263 * (u / 3.0) ** 1.629)
    p12 = p9 + (1.0 - p9) / (1.0 + 1.183 * u**1.376)
    p13 = 1.695 * p10 / (0.414 + 1.605 * p10)
    p14 = 0.8928 + 0.1072 * (1.0 - np.exp(-0.42 * (fn / 20.0) ** 3.215))
    p15 = abs(1.0 - 0.8928 * (1.0 + p11) * p12 * np.exp(-p13 * g**1.092) / p14)
    fo = p1 * p2 * ((p3 * p4 + 0.1844) * fn * p15) ** 1.5763
    eef = er - (er - ee0) / (1.0 + fe)
    eof = er - (er - eo0) / (1.0 + fo)

    # Even-mode impedance.
    q0 = r17(u, er, fn)
    q11 = 0.893 * (1.0 - 0.3 / (1.0 + 0.7 * (er - 1.0)))
    x = (fn / 20.0) ** 4.91
    q12 = 2.121 * x / (1.0 + q11 * x) * np.exp(-2.87 * g) * g**0.902
    q13 = 1.0 + 0.038 * (er / 8.0) ** 5.1
    y = (er / 15.0) ** 4
    q14 = 1.0 + 1.203 * y / (1.0 + y)
    q15 = (1.887 * np.exp(-1.5 * g**0.84) * g**q14
           / (1.0 + 0.41 * (fn / 15.0) ** 3 * u ** (2.0 / q13) / (0.125 + u ** (1.626 / q13))))
    q16 = q15 * (1.0 + 9.0 / (1.0 + 0.403 * (er - 1.0) ** 2))
    q17 = (0.394 * (1.0 - np.exp(-1.47 * (u / 7.0) ** 0.672))
           * (1.0 - np.exp(-4.25 * (fn / 20.0) ** 1.87)))
    q18 = 0.61 * (1.0 - np.exp(-2.13 * (u / 8.0) ** 1.593)) / (1.0 + 6.544 * g**4.17)
    q19 = (0.21 * g**4 / ((1.0 + 0.18 * g**4.9) * (1.0 + 0.1 * u**2)
                          * (1.0 + (fn / 24.0) ** 3)))
    q20 = q19 * (0.09 + 1.0 / (1.0 + 0.1 * (er - 1.0) ** 2.7))
    q21 = abs(1.0 - 42.54 * g**0.133 * np.exp(-0.812 * g) * u**2.5 / (1.0 + 0.033 * u**2.5))
    re = (fn / 28.843) ** 12
    qe = 0.016 + (0.0514 * er * q21) ** 4.524
    pe = 4.766 * np.exp(-3.228 * u**0.641)
    de = (5.086 * qe * re / (0.3838 + 0.386 * qe) * np.exp(-22.2 * u**1.92)
          / (1.0 + 1.2992 * re) * (er - 1.0) ** 6 / (1.0 + 10.0 * (er - 1.0) ** 6))
    ce = (1.0 + 1.275 * (1.0 - np.exp(-0.004625 * pe * er**1.674 * (fn / 18.365) ** 2.745))
          - q12 + q16 - q17 + q18 + q20)
    # The ratio is of the single strip's eps_eff(f) and eps_eff(0), as in its own Z0(f), Q0 = R17.
    elf = eps_dispersion(u, er, e0, fn)
    zef = ze0 * ((0.9408 * elf**ce - 0.9603) / ((0.9408 - de) * e0**ce - 0.9603)) ** q0

    # Odd-mode impedance, built on the dispersive single line of the same width.
    zlf = z_dispersion(u, er, zl0, e0, elf, fn)
    q29 = 15.16 / (1.0 + 0.196 * (er - 1.0) ** 2)
    z = ((er - 1.0) / 13.0) ** 12
    q26 = 30.0 - 22.2 * z / (1.0 + 3.0 * z) - q29
    q25 = 0.3 * fn**2 / (10.0 + fn**2) * (1.0 + 2.333 * (er - 1.0) ** 2 / (5.0 + (er - 1.0) ** 2))
    q27 = 0.4 * g**0.84 * (1.0 + 2.5 * (er - 1.0) ** 1.5 / (5.0 + (er - 1.0) ** 1.5))
    q28 = 0.149 * (er - 1.0) ** 3 / (94.5 + 0.038 * (er - 1.0) ** 3)
    q22 = 0.925 * (fn / q26) ** 1.536 / (1.0 + 0.3 * (fn / 30.0) ** 1.536)
    q23 = 1.0 + 0.005 * fn * q27 / ((1.0 + 0.812 * (fn / 15.0) ** 1.9) * (1.0 + 0.025 * u**2))
    q24 = (2.506 * q28 * u**0.894 * ((1.0 + 1.3 * u) * fn / 99.25) ** 4.29
           / (3.575 + u**0.894))
    zof = zlf + (zo0 * (eof / eo0) ** q22 - zlf * q23) / (1.0 + q24 + (0.46 * g) ** 2.2 * q25)
    return zef, zof, eef, eof


def answer(words):
    name, args = words[0], [float(a) for a in words[1:]]
    if name == "line":
        return dispersive_line(*args)
    if name == "coupled":
        return coupled(*args)
    if name == "openend":
        return (open_end(*args),)
    raise ValueError("unknown request " + name)


for line in sys.stdin:
    words = line.split()
    if words:
        print(" ".join(repr(float(v)) for v in answer(words)))
        sys.stdout.flush()
