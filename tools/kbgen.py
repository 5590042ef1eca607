#!/usr/bin/env python3
"""kbgen: writes the sample experiment data of brindleVis into kb/.

    python3 tools/kbgen.py [KB_DIR]        (KB_DIR defaults to the kb/ beside tools/)

Writes, overwriting what is there:
    settings.kb                                 rule-base option codes
    predator.kb                                 the predators' pursuit controller
    generated/prey/EVO/<1..20>/e_<1..100>.kb    one controller per prey and iteration

Its output is committed, so the program runs without running this script; run it again
only after changing the tables below. Python 3, standard library only; the output is the
same on every run (each prey's variation comes from its own seeded random stream).

How a prey controller is built. The turn `Hc` is the centroid of narrow output terms, so
it is close to the mean of the term centres weighted by the strength of their rules. Each
behaviour therefore has its own pair of output terms (their centres are its gains), and
its rules are gated by a preyD term whose height is the behaviour's weight:

    separation  neighbour closer than `sep`: turn away from it
    alignment   turn towards the neighbour's heading (preyH)
    attraction  neighbour farther than `att0`: turn towards it (preyP)
    bias        a steady turn to the left while a neighbour is seen (milling)
    flight      predator within `flee` ahead or beside: turn hard away from it
    walls       wall within `wall` and ahead: turn hard, always the same way round
                (`hand`: +1 left, -1 right); where `aqH` is set, also straighten up
                alongside a wall passed on the other side

A turn of Hc is Hc x 90 degrees, but the prey's acceleration cap limits every turn to
about 7 degrees a step (Hc near 0.08), so gains above that only saturate. Wall and flight
terms sit far out (0.6) so that they outweigh the flocking terms whenever they fire.

The iteration table leans each iteration towards the state its title names: strong
alignment for "polarized", attraction with a steady bias for "milling", attraction and
separation without alignment for "swarming", a mixture for "dynamic".
"""

import argparse
import os
import random

ITERATIONS = 20
PREY_PER_ITERATION = 100

# Titles of the experiment's iterations, by number.
KIND = {
    1: "dynamic", 2: "polarized", 3: "dynamic", 4: "swarming", 5: "milling",
    6: "milling", 7: "milling", 8: "milling", 9: "milling", 10: "dynamic",
    11: "polarized", 12: "polarized", 13: "milling", 14: "milling", 15: "milling",
    16: "milling", 17: "polarized", 18: "milling", 19: "milling", 20: "polarized",
}

# Base genome of each kind. Gains are Hc values, weights are rule-gate heights (0..1],
# distances are fractions of the 200-unit sensing radius. `flee` is the predator distance
# at which flight starts: milling prey flee only from a nearer predator, so the ring closes
# again behind it instead of drifting off as a school; their weak alignment and moderate
# separation keep the ring tight (a stronger alignment turns the mill into a school).
BASE = {
    "polarized": dict(align1=0.030, align2=0.09, alignW=1.0,
                      att1=0.03, att2=0.09, attW=0.45, att0=0.35,
                      sep=0.10, sepGain=0.09,
                      bias=0.0, biasW=0.0, flee=0.8),
    "milling":   dict(align1=0.02, align2=0.06, alignW=0.3, alignLo=0.05, alignHi=0.3,
                      att1=0.02, att2=0.05, attW=0.3, att0=0.7,
                      sep=0.5, sepGain=0.06,
                      bias=0.009, biasW=1.0, flee=0.5),
    "swarming":  dict(align1=0.0, align2=0.0, alignW=0.0,
                      att1=0.02, att2=0.06, attW=1.0, att0=0.4,
                      sep=0.3, sepGain=0.08,
                      bias=0.0, biasW=0.0, flee=0.8),
    "dynamic":   dict(align1=0.02, align2=0.06, alignW=0.8, alignLo=0.05,
                      att1=0.02, att2=0.05, attW=0.2, att0=0.7,
                      sep=0.55, sepGain=0.06,
                      bias=0.012, biasW=1.0, flee=0.8),
}
COMMON = dict(wall=0.9, wallGain=0.6, fleeGain=0.6)

# What sets the iterations of one kind apart: a few genes moved, the composition
# operator, the shape family of the input terms, the hand (the way round of the wall turn
# and of the milling bias) and whether the wall rules use aqH.
VARIANT = {
    1: dict(), 3: dict(alignW=0.7, shapes="tfn", hand=-1), 10: dict(bias=0.013, aqH=True),
    2: dict(), 11: dict(align1=0.035, shapes="tfn"), 12: dict(attW=0.35, aqH=True, hand=-1),
    17: dict(alignW=0.9, composition="max-min"), 20: dict(align2=0.1, shapes="gaussian"),
    4: dict(),
    5: dict(), 6: dict(bias=0.0095, shapes="tfn"), 7: dict(bias=0.0085, aqH=True),
    8: dict(attW=0.38, composition="max-min", hand=-1), 9: dict(alignW=0.28, shapes="gaussian"),
    13: dict(bias=0.0088, sep=0.46), 14: dict(biasW=0.9, aqH=True), 15: dict(att2=0.06, shapes="tfn"),
    16: dict(sep=0.43, hand=-1), 18: dict(bias=0.0092, composition="max-min"),
    19: dict(att1=0.025, shapes="gaussian", aqH=True, hand=-1),
}

# Genes that vary from prey to prey, and by how much (a uniform factor 1 +- spread).
SPREAD = dict(align1=0.10, align2=0.10, alignW=0.10, att1=0.10, att2=0.10, attW=0.10,
              att0=0.10, sep=0.10, sepGain=0.05, bias=0.10, biasW=0.05,
              wall=0.05, flee=0.05)

OUT_HALF_WIDTH = 0.02     # half width of every Hc term
ANGLE_PEAKS = (0.12, 0.4)  # inner and outer peaks of the preyP and preyH partitions


def num(x):
    """A number as the file shows it: short, no exponent, no -0."""
    s = "%.4f" % x
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def genome(iteration, n):
    kind = KIND[iteration]
    g = dict(BASE[kind])
    g.update(COMMON)
    g.update(dict(shapes="triangular", composition="max-prod", aqH=False, hand=1))
    g.update(VARIANT.get(iteration, {}))
    rng = random.Random(iteration * 1000 + n)
    for key, spread in sorted(SPREAD.items()):
        g[key] = g[key] * (1.0 + rng.uniform(-spread, spread))
    g.setdefault("alignLo", g["sep"] * 0.5)
    g.setdefault("alignHi", 1.0)
    for key in ("alignW", "attW", "biasW"):
        g[key] = min(g[key], 1.0)
    return g


def peak_term(name, left, peak, right, shapes):
    """A term that is 1 at peak and 0 at left and right, in the chosen shape family."""
    if shapes == "tfn":
        return "%s [tfn] [%s, %s, %s]" % (name, num(peak), num(peak - left), num(right - peak))
    if shapes == "gaussian":
        width = (right - left) / 4.0
        return "%s [gaussian] [%s, %s]" % (name, num(peak), num(width))
    return "%s [triangular] [%s, %s, %s]" % (name, num(left), num(peak), num(right))


def angle_terms(shapes):
    """Seven terms over [-1, 1]: backR right sRight ahead sLeft left backL."""
    p1, p2 = ANGLE_PEAKS
    peaks = [-1.0, -p2, -p1, 0.0, p1, p2, 1.0]
    names = ["backR", "right", "sRight", "ahead", "sLeft", "left", "backL"]
    lines = []
    for i, name in enumerate(names):
        left = peaks[i - 1] if i > 0 else -1.0
        right = peaks[i + 1] if i + 1 < len(peaks) else 1.0
        if i == 0:
            lines.append("%s [trapezoidal] [-1, -1, -1, %s]" % (name, num(peaks[1])))
        elif i == len(peaks) - 1:
            lines.append("%s [trapezoidal] [%s, 1, 1, 1]" % (name, num(peaks[-2])))
        else:
            lines.append(peak_term(name, left, peaks[i], right, shapes))
    return lines


def variable(name, lo, hi, resolution, role, terms):
    lines = ["%s [%s, %s] [%d] [%s] [%d]" % (name, num(lo), num(hi), resolution, role, len(terms))]
    lines += ["  " + t for t in terms]
    return lines


def out_term(name, centre):
    return "%s [triangular] [%s, %s, %s]" % (name, num(centre - OUT_HALF_WIDTH), num(centre),
                                             num(centre + OUT_HALF_WIDTH))


def prey_kb(iteration, n):
    g = genome(iteration, n)
    shapes = g["shapes"]
    has_align = g["alignW"] > 0.0 and g["align1"] > 0.0
    has_bias = g["biasW"] > 0.0 and g["bias"] > 0.0

    prey_d = ["close [trapezoidal] [0, 0, %s, %s]" % (num(g["sep"] * 0.5), num(g["sep"])),
              "far [piece-wise] [%s/0, %s/%s, 1/%s]" % (num(g["att0"]), num(g["att0"] + 0.2),
                                                        num(g["attW"]), num(g["attW"]))]
    if has_align:
        lo, hi, w = g["alignLo"], g["alignHi"], num(g["alignW"])
        if hi < 1.0:
            prey_d.append("aligned [piece-wise] [%s/0, %s/%s, %s/%s, %s/0]" % (
                num(lo), num(lo + 0.1), w, num(hi), w, num(min(hi + 0.15, 1.0))))
        else:
            prey_d.append("aligned [piece-wise] [%s/0, %s/%s, 1/%s]" % (num(lo), num(lo + 0.1), w, w))
    if has_bias:
        prey_d.append("seen [piece-wise] [0/%s, 1/%s]" % (num(g["biasW"]), num(g["biasW"])))

    wall = g["wall"]
    hand = g["hand"]
    aq_d = ["near [trapezoidal] [0, 0, %s, %s]" % (num(wall * 0.5), num(wall))]
    # The wall turn always goes the prey's own way round (its hand), however the wall lies
    # ahead: turning away from the nearer wall of a corner would lead into the other one.
    if hand > 0:
        aq_p = ["ahead [trapezoidal] [-0.65, -0.5, 0.3, 0.45]",
                "glancing [trapezoidal] [0.3, 0.45, 0.55, 0.65]"]
    else:
        aq_p = ["ahead [trapezoidal] [-0.45, -0.3, 0.5, 0.65]",
                "glancing [trapezoidal] [-0.65, -0.55, -0.45, -0.3]"]
    flee = g["flee"]
    pred_d = ["near [trapezoidal] [0, 0, %s, %s]" % (num(flee * 0.5), num(flee))]
    pred_p = ["onLeft [trapezoidal] [0, 0, 0.6, 0.85]", "onRight [trapezoidal] [-0.85, -0.6, 0, 0]",
              "behind [trapezoidal] [0.75, 0.9, 1, 1]", "behindR [trapezoidal] [-1, -1, -0.9, -0.75]"]
    pred_h = ["left [triangular] [0, 0.5, 1]", "right [triangular] [-1, -0.5, 0]"]

    hc = [out_term("zero", 0.0)]
    if has_align:
        hc += [out_term("alignL1", g["align1"]), out_term("alignR1", -g["align1"]),
               out_term("alignL2", g["align2"]), out_term("alignR2", -g["align2"])]
    hc += [out_term("attractL1", g["att1"]), out_term("attractR1", -g["att1"]),
           out_term("attractL2", g["att2"]), out_term("attractR2", -g["att2"]),
           out_term("separateL", g["sepGain"]), out_term("separateR", -g["sepGain"])]
    if has_bias:
        hc.append(out_term("bias", hand * g["bias"]))
    hc += [out_term("wall", hand * g["wallGain"]), out_term("fleeL", g["fleeGain"]),
           out_term("fleeR", -g["fleeGain"])]
    if g["aqH"]:
        hc.append(out_term("glance", -hand * 0.05))

    variables = []
    variables += variable("preyD", 0, 1, 8, "input", prey_d)
    variables += variable("preyP", -1, 1, 8, "input", angle_terms(shapes))
    variables += variable("preyH", -1, 1, 8, "input", angle_terms(shapes))
    variables += variable("predD", 0, 1, 8, "input", pred_d)
    variables += variable("predP", -1, 1, 8, "input", pred_p)
    variables += variable("predH", -1, 1, 8, "input", pred_h)
    variables += variable("aqD", 0, 1, 8, "input", aq_d)
    variables += variable("aqP", -1, 1, 8, "input", aq_p)
    count = 9
    if g["aqH"]:
        variables += variable("aqH", -0.5, 0.5, 8, "input",
                              ["posit [trapezoidal] [0, 0.05, 0.5, 0.5]",
                               "negat [trapezoidal] [-0.5, -0.5, -0.05, 0]"])
        count = 10
    variables += variable("Hc", -1, 1, 10, "output", hc)

    rules = []
    if has_align:
        for term, out in (("backR", "alignR2"), ("right", "alignR2"), ("sRight", "alignR1"),
                          ("ahead", "zero"), ("sLeft", "alignL1"), ("left", "alignL2"),
                          ("backL", "alignL2")):
            rules.append("if (preyD is aligned) and (preyH is %s) then (Hc is %s)" % (term, out))
    for term, out in (("backR", "attractR2"), ("right", "attractR2"), ("sRight", "attractR1"),
                      ("ahead", "zero"), ("sLeft", "attractL1"), ("left", "attractL2"),
                      ("backL", "attractL2")):
        rules.append("if (preyD is far) and (preyP is %s) then (Hc is %s)" % (term, out))
    for term, out in (("right", "separateL"), ("sRight", "separateL"),
                      ("sLeft", "separateR"), ("left", "separateR")):
        rules.append("if (preyD is close) and (preyP is %s) then (Hc is %s)" % (term, out))
    if has_bias:
        rules.append("if (preyD is seen) then (Hc is bias)")
    rules += ["if (predD is near) and (predP is onLeft) then (Hc is fleeR)",
              "if (predD is near) and (predP is onRight) then (Hc is fleeL)",
              "if (predD is near) and (predP is behind) and (predH is left) then (Hc is fleeR)",
              "if (predD is near) and (predP is behindR) and (predH is right) then (Hc is fleeL)"]
    rules.append("if (aqD is near) and (aqP is ahead) then (Hc is wall)")
    if g["aqH"]:
        # Swimming past a wall on the far side from its hand, the prey straightens up
        # alongside it by the wall's tangent.
        rules.append("if (aqD is near) and (aqP is glancing) and (aqH is %s) then (Hc is glance)"
                     % ("negat" if hand > 0 else "posit"))

    head = ["%% brindleVis sample prey controller: iteration %d (%s), prey %d" % (
                iteration, KIND[iteration], n),
            "% written by tools/kbgen.py; edit the generator, not this file",
            ".version[1]",
            ".fuzzyvariables[%d]" % count]
    rules_head = [".fuzzyrules [%d] [%s] [prod] [centroid]" % (len(rules), g["composition"])]
    return "\n".join(head + variables + rules_head + ["  " + r for r in rules]) + "\n"


def predator_kb():
    # Pursuit: turn towards the target, in proportion for small bearings and hard for
    # large ones; close in, lead the target slightly by its heading.
    lines = [
        "% brindleVis sample predator controller: pursuit of the target",
        "% written by tools/kbgen.py; edit the generator, not this file",
        ".version[1]",
        ".fuzzyvariables[4]",
    ]
    lines += variable("preyD", 0, 1, 8, "input",
                      ["near [trapezoidal] [0, 0, 0.05, 0.15]",
                       "far [trapezoidal] [0.05, 0.15, 1, 1]"])
    lines += variable("preyP", -1, 1, 8, "input",
                      ["right [trapezoidal] [-1, -1, -0.2, -0.05]",
                       "sRight [triangular] [-0.2, -0.05, 0]",
                       "ahead [triangular] [-0.05, 0, 0.05]",
                       "sLeft [triangular] [0, 0.05, 0.2]",
                       "left [trapezoidal] [0.05, 0.2, 1, 1]"])
    lines += variable("preyH", -1, 1, 8, "input",
                      ["right [trapezoidal] [-1, -1, -0.3, 0]",
                       "left [trapezoidal] [0, 0.3, 1, 1]"])
    lines += variable("Hc", -1, 1, 10, "output",
                      [out_term("hardRight", -0.5), out_term("right", -0.05), out_term("zero", 0),
                       out_term("left", 0.05), out_term("hardLeft", 0.5)])
    rules = ["if (preyP is right) then (Hc is hardRight)",
             "if (preyP is sRight) then (Hc is right)",
             "if (preyP is ahead) then (Hc is zero)",
             "if (preyP is sLeft) then (Hc is left)",
             "if (preyP is left) then (Hc is hardLeft)",
             "if (preyD is far) and (preyP is ahead) and (preyH is left) then (Hc is left)",
             "if (preyD is far) and (preyP is ahead) and (preyH is right) then (Hc is right)"]
    lines.append(".fuzzyrules [%d] [max-prod] [prod] [centroid]" % len(rules))
    lines += ["  " + r for r in rules]
    return "\n".join(lines) + "\n"


SETTINGS = """% rule-base options of the brindleVis sample data; every knowledge base also
% names its own options in its rules header
.compositionType [max-prod]
.inferenceType [prod]
.defuzzifierType [centroid]
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(
        prog="kbgen.py",
        description="Writes the sample experiment data of brindleVis (settings.kb, predator.kb "
                    "and generated/prey/EVO/<1..20>/e_<1..100>.kb), overwriting what is there.")
    parser.add_argument("kb_dir", nargs="?", metavar="KB_DIR",
                        default=os.path.join(here, "..", "kb"),
                        help="folder to write into (default: the kb/ beside tools/)")
    kb = parser.parse_args().kb_dir
    write(os.path.join(kb, "settings.kb"), SETTINGS)
    write(os.path.join(kb, "predator.kb"), predator_kb())
    for iteration in range(1, ITERATIONS + 1):
        for n in range(1, PREY_PER_ITERATION + 1):
            write(os.path.join(kb, "generated", "prey", "EVO", str(iteration), "e_%d.kb" % n),
                  prey_kb(iteration, n))


if __name__ == "__main__":
    main()
