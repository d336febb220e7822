#!/usr/bin/env python3
"""Monkey sessions: random input scripts played by a program headless.

Each session is a script of random steps (clicks weighted towards the
program's controls, drags, right and middle buttons, every key name, typed
text, waits), run by the program under a wall-clock limit with TRAZAS_MONKEY
set: a step the program does not take up (a key on a screen that reads only
the mouse) is dropped after two seconds of program time and the session goes
on, and the program says at the end how many steps it played. The outcomes
are sorted into normal end, script ended, ended early (fewer than 90 % of the
steps played), and the failing ones: crash, sanitizer report, hang, rejected
script, an unexpected exit status, and a normal end of a session that never
put the pointer on a control that quits (nor struck a key that quits). Every
failing script is kept; one per distinct fault is shrunk to a minimal
reproducer. The summary gives the steps played, in all and per session.

The controls of a program come from fuzz/monkey/PROGRAM.tsv (screen, name,
x1, y1, x2, y2, and "quit" for a control that ends the program; a row
"key NAME quit" names a key that ends it, "button NAME quit" a button whose
click ends it); a program without a table gets
clicks anywhere on the screen.
"""

import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))

KEY_NAMES = (
    ["ENT", "ESC", "TAB", "BSP", "SPC", "F11", "F12"]
    + ["%s%02d" % (p, n) for p in ("F", "SF", "CF", "AF") for n in range(1, 11)]
    + ["STAB", "HOME", "CSUP", "PGUP", "CSLF", "CSRG", "END", "CSDN", "PGDN", "INS", "DEL",
       "PSCR", "CCSL", "CCSR", "CEND", "CPGD", "CHOM", "CPGU"]
    + ["A" + c for c in "QWERTYUIOPASDFGHJKLZXCVBNM"]
    + ["A-%d" % d for d in range(10)]
    + list("abcxyzQ019.,-#?")
    + ["ñ", "Ñ", "á", "é", "¿", "¡"]
)
TEXT_CHARS = "abcdefghijklmnopqrstuvwxyzABCXYZ0123456789 .,;:-_#()¿?¡!ñÑáéíóúü"
BUTTONS = ["left"] * 16 + ["right"] * 3 + ["middle"]

FAILING = ("crash", "sanitizer report", "hang", "script rejected", "unexpected exit",
           "quit it was not told to")
EARLY = "ended early"
PLAYED = re.compile(r": played (\d+) of (\d+) steps")


def load_targets(program):
    path = os.path.join(HERE, "monkey", program + ".tsv")
    targets = []
    if not os.path.exists(path):
        return targets
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            if cols[0] == "key":
                targets.append({"screen": "*", "name": "key " + cols[1], "key": cols[1], "quit": True})
                continue
            if cols[0] == "button":
                targets.append({"screen": "*", "name": cols[1] + " button", "button": cols[1], "quit": True})
                continue
            targets.append({"screen": cols[0], "name": cols[1],
                            "rect": tuple(int(v) for v in cols[2:6]),
                            "quit": len(cols) > 6 and cols[6] == "quit"})
    return targets


def quit_keys(targets):
    return {t["key"] for t in targets if "key" in t}


def quit_buttons(targets):
    return {t["button"] for t in targets if "button" in t}


def make_script(rng, targets, steps):
    """A random script of `steps` lines. One session in four may aim at the
    controls that quit (a tenth as often as at the others, so that it goes
    on long enough to reach every screen); the others never bring the pointer
    onto them, not even on the way of a drag, so that a normal end of theirs
    is a fault."""
    lines = []
    quits = [t["rect"] for t in targets if t["quit"] and "rect" in t]
    may_quit = rng.random() < 0.25
    aimed = [t for t in targets if (may_quit or not t["quit"]) and "rect" in t]
    # Keys that end the program, struck (rarely) only by a session that may quit.
    keys = [k for k in KEY_NAMES if may_quit or k not in quit_keys(targets)]
    buttons = [b for b in BUTTONS if may_quit or b not in quit_buttons(targets)]
    all_buttons = sorted(set(buttons))
    weights = [0.1 if t["quit"] else 1.0 for t in aimed]
    pointer = Pointer()

    def allowed(x, y):
        if may_quit:
            return True
        box = pointer.box(x, y)
        return not any(box[0] <= qx2 and qx1 <= box[2] and box[1] <= qy2 and qy1 <= box[3]
                       for (qx1, qy1, qx2, qy2) in quits)

    def target_point():
        for _ in range(100):
            if aimed and rng.random() < 0.85:
                x1, y1, x2, y2 = rng.choices(aimed, weights)[0]["rect"]
                x, y = rng.randint(x1, x2), rng.randint(y1, y2)
            else:
                x, y = rng.randint(0, 639), rng.randint(0, 479)
            if allowed(x, y):
                pointer.move(x, y)
                return x, y
        return pointer.pos  # nowhere to go from here without crossing a quit control

    def press(verb, button):
        pointer.button(verb, button)
        return verb + ("" if button == "left" else " " + button)

    kinds = (["click"] * 40 + ["key"] * 14 + ["wait"] * 10 + ["drag"] * 8 + ["move"] * 8
             + ["type"] * 6 + ["shift"] * 2 + ["updown"] * 2)
    while len(lines) < steps:
        kind = rng.choice(kinds)
        if kind == "click":
            x, y = target_point()
            button = rng.choice(buttons)
            lines.append("click %d %d" % (x, y) + ("" if button == "left" else " " + button))
        elif kind == "key":
            key = rng.choice(keys)
            if key in quit_keys(targets) and rng.random() < 0.9:
                key = rng.choice([k for k in KEY_NAMES if k not in quit_keys(targets)])
            lines.append("key " + key)
        elif kind == "wait":
            lines.append("wait %d" % rng.choice([0, 1, 5, 20, 50, 100, 300, 1000, rng.randint(0, 2000)]))
        elif kind == "drag":
            button = rng.choice(buttons)
            x, y = target_point()
            lines.append("move %d %d" % (x, y))
            lines.append(press("down", button))
            for _ in range(rng.randint(1, 3)):
                x, y = target_point()
                lines.append("move %d %d" % (x, y))
            lines.append(press("up", button))
        elif kind == "move":
            x, y = target_point()
            lines.append("move %d %d" % (x, y))
        elif kind == "type":
            text = "".join(rng.choice(TEXT_CHARS) for _ in range(rng.randint(1, 12)))
            lines.append("type " + text)
        elif kind == "shift":
            side, on = rng.choice(["left", "right"]), rng.choice(["on", "off"])
            pointer.shift(side, on)
            lines.append("shift %s %s" % (side, on))
        else:
            lines.append(press(rng.choice(["down", "up"]), rng.choice(all_buttons)))
    return lines[:steps]


class Pointer:
    """Where a program may read the pointer as a script moves it: at each
    point the script puts it, and, for a move made while a button is held (a
    drag), anywhere in the box between the two points, as a hand passes on
    its way and a program that reads x and y by separate calls may see any
    corner of it. A Shift key held may pin the pointer's column (left) or row
    (right) where it was when the key went down, as programs that lock an
    axis do: while it is held, the column (row) may be any the pointer had
    since."""

    def __init__(self):
        self.pos = (320, 240)  # where the mouse reset puts the pointer
        self.held = set()
        self.spans = {"left": None, "right": None}  # x span, y span while held

    def box(self, x, y):
        px, py = self.pos
        x1, y1, x2, y2 = (x, y, x, y) if not self.held else (min(x, px), min(y, py), max(x, px), max(y, py))
        if self.spans["left"]:
            x1, x2 = min(x1, self.spans["left"][0]), max(x2, self.spans["left"][1])
        if self.spans["right"]:
            y1, y2 = min(y1, self.spans["right"][0]), max(y2, self.spans["right"][1])
        return (x1, y1, x2, y2)

    def move(self, x, y):
        box = self.box(x, y)
        for side, lo, hi in (("left", box[0], box[2]), ("right", box[1], box[3])):
            if self.spans[side]:
                self.spans[side] = (min(self.spans[side][0], lo), max(self.spans[side][1], hi))
        self.pos = (x, y)
        return box

    def button(self, verb, button):
        (self.held.add if verb == "down" else self.held.discard)(button)

    def shift(self, side, on):
        if on == "off":
            self.spans[side] = None
        elif not self.spans[side]:
            v = self.pos[0] if side == "left" else self.pos[1]
            self.spans[side] = (v, v)


def reached(lines):
    """The rectangles the pointer can be read in (see Pointer)."""
    boxes = []
    pointer = Pointer()
    for line in lines:
        words = line.split()
        if not words:
            continue
        if words[0] in ("move", "click") and len(words) >= 3:
            boxes.append(pointer.move(int(words[1]), int(words[2])))
        elif words[0] in ("down", "up"):
            pointer.button(words[0], words[1] if len(words) > 1 else "left")
        elif words[0] == "shift" and len(words) == 3:
            pointer.shift(words[1], words[2])
    return boxes


def touches_quit(lines, targets):
    quits = [t["rect"] for t in targets if t["quit"] and "rect" in t]
    keys = quit_keys(targets)
    if any(line.startswith("key ") and line[4:] in keys for line in lines):
        return True
    buttons = quit_buttons(targets)
    if any(line.split()[-1] in buttons for line in lines
           if line.startswith(("click ", "down", "up")) and len(line.split()) > 1):
        return True
    return any(bx1 <= qx2 and qx1 <= bx2 and by1 <= qy2 and qy1 <= by2
               for (bx1, by1, bx2, by2) in reached(lines) for (qx1, qy1, qx2, qy2) in quits)


SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer): ?([\w-]*)|runtime error: (.*)")
FRAME = re.compile(r"#\d+ 0x[0-9a-f]+ in (.+) (\S+)$", re.M)


def run_session(binary, data_dir, script_path, limit):
    env = dict(os.environ)
    env.update({"TRAZAS_SCRIPT": script_path, "TRAZAS_BACKEND": "", "TRAZAS_NODISPLAY": "",
                "TRAZAS_NOMOUSE": "", "TRAZAS_MONKEY": "1", "TRAZAS_GIF": "", "TRAZAS_RECORD": "",
                # the launcher keeps its language choice nowhere
                "XDG_CONFIG_HOME": "",
                "ASAN_OPTIONS": env.get("ASAN_OPTIONS", "detect_leaks=1"),
                "UBSAN_OPTIONS": env.get("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")})
    start = time.monotonic()
    try:
        p = subprocess.run([binary], cwd=data_dir, env=env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=limit)
        return p.returncode, p.stderr.decode("utf-8", "replace"), time.monotonic() - start
    except subprocess.TimeoutExpired as e:
        err = e.stderr.decode("utf-8", "replace") if e.stderr else ""
        return None, err, time.monotonic() - start


def played(err, lines):
    """The steps the session played, as the program said at its end (a
    program that does not say: all of them)."""
    found = PLAYED.findall(err)
    return int(found[-1][0]) if found else len(lines)


def classify(rc, err, lines, targets):
    """(outcome, fault signature) of one run."""
    if rc is None:
        return "hang", "hang"
    m = SANITIZER.search(err)
    if m:
        where = ""
        for f in FRAME.finditer(err[m.start():]):
            if not f.group(2).startswith(("/usr/", "(")) and "sanitizer" not in f.group(2):
                where = f.group(1)
                break
        what = (m.group(2) or m.group(1)) if m.group(1) else m.group(3)
        line = err[m.start():].splitlines()[0]
        if m.group(3):  # UndefinedBehaviorSanitizer: the source place comes before the text
            head = err[:m.start()].splitlines()[-1] if err[:m.start()].splitlines() else ""
            return "sanitizer report", "ubsan " + (head + line).strip()[:160]
        return "sanitizer report", ("%s %s" % (what, where)).strip()
    if rc < 0:
        return "crash", "signal %d" % -rc
    if rc == 0:
        if targets and any(t["quit"] for t in targets) and not touches_quit(lines, targets):
            return "quit it was not told to", "quit it was not told to"
        if played(err, lines) < 0.9 * len(lines):
            return EARLY, None
        return "normal end", None
    if rc == 3:
        if played(err, lines) < 0.9 * len(lines):
            return EARLY, None
        return "script ended", None
    if rc == 2:
        last = err.strip().splitlines()[-1] if err.strip() else ""
        return "script rejected", "script rejected: " + re.sub(r"^.*?:\d+: ", "", last)[:120]
    return "unexpected exit", "exit %d" % rc


def shrink(lines, still_fails, budget, seconds):
    """Delta debugging over the script's lines: a smallest script (by this
    search) that still shows the fault; at most `budget` runs and `seconds`
    of wall-clock time (a hang costs the whole limit a run)."""
    runs = 0
    n = 2
    deadline = time.monotonic() + seconds
    while len(lines) >= 2 and runs < budget and time.monotonic() < deadline:
        size = max(1, len(lines) // n)
        chunks = [lines[i:i + size] for i in range(0, len(lines), size)]
        reduced = False
        for i in range(len(chunks)):
            if runs >= budget or time.monotonic() >= deadline:
                break
            rest = [l for k, c in enumerate(chunks) if k != i for l in c]
            runs += 1
            if rest and still_fails(rest):
                lines = rest
                n = max(n - 1, 2)
                reduced = True
                break
        if not reduced:
            if size == 1:
                break
            n = min(len(lines), n * 2)
    return lines, runs


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--program", required=True)
    ap.add_argument("--binary", required=True, help="the program, built with the sanitizers")
    ap.add_argument("--data-dir", required=True, help="where the program runs (its data files)")
    ap.add_argument("--runs", type=int, default=100)
    ap.add_argument("--steps", type=int, default=500)
    ap.add_argument("--seed", type=int, default=None, help="default: from the clock")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--limit", type=float, default=60.0, help="wall-clock seconds a session may take")
    ap.add_argument("--out", required=True, help="where scripts and reproducers are kept")
    ap.add_argument("--shrink-budget", type=int, default=400, help="runs to shrink one fault")
    ap.add_argument("--shrink-seconds", type=float, default=300, help="time to shrink one fault")
    ap.add_argument("--min-median-played", type=float, default=0.0,
                    help="fail when the median session played less than this share of its steps")
    a = ap.parse_args()

    seed = a.seed if a.seed is not None else int(time.time())
    targets = load_targets(a.program)
    binary = os.path.abspath(a.binary)
    out = os.path.abspath(a.out)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(os.path.join(out, "scripts"))

    def session(i):
        rng = random.Random("%s/%d/%d" % (a.program, seed, i))
        lines = make_script(rng, targets, a.steps)
        path = os.path.join(out, "scripts", "%04d.txt" % i)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        rc, err, secs = run_session(binary, a.data_dir, path, a.limit)
        outcome, fault = classify(rc, err, lines, targets)
        if outcome not in FAILING:
            os.remove(path)
        else:
            with open(path[:-4] + ".stderr", "w", encoding="utf-8") as f:
                f.write(err)
        return i, lines, outcome, fault, secs, played(err, lines)

    started = time.monotonic()
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for r in pool.map(session, range(a.runs)):
            results.append(r)
    elapsed = time.monotonic() - started

    counts = {}
    faults = {}
    for i, lines, outcome, fault, secs, _ in results:
        counts[outcome] = counts.get(outcome, 0) + 1
        if fault:
            faults.setdefault(fault, []).append((i, lines))

    plays = sorted(r[5] for r in results)
    median = plays[len(plays) // 2] if plays else 0
    print("monkey %s: %d sessions of %d steps, seed %d, %d at a time, %.1f s" %
          (a.program, a.runs, a.steps, seed, a.jobs, elapsed))
    print("  steps played: %d of %d; per session median %d, fewest %d, most %d" %
          (sum(plays), a.runs * a.steps, median, plays[0] if plays else 0, plays[-1] if plays else 0))
    slowest = max((r[4] for r in results), default=0)
    print("  slowest session %.2f s (limit %.0f s)" % (slowest, a.limit))
    for outcome in ("normal end", "script ended", EARLY) + FAILING:
        if outcome in counts:
            mark = "  <- failing" if outcome in FAILING else ""
            print("  %-26s %5d%s" % (outcome, counts[outcome], mark))
    shallow = a.steps and median < a.min_median_played * a.steps
    if shallow:
        print("  the median session played %d of %d steps, under %.0f %%  <- failing" %
              (median, a.steps, 100 * a.min_median_played))

    if faults:
        os.makedirs(os.path.join(out, "minimal"), exist_ok=True)
    for k, (fault, cases) in enumerate(sorted(faults.items())):
        i, lines = min(cases, key=lambda c: len(c[1]))
        path = os.path.join(out, "minimal", "%02d.txt" % (k + 1))

        def still_fails(candidate):
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(candidate) + "\n")
            rc, err, _ = run_session(binary, a.data_dir, path, a.limit)
            return classify(rc, err, candidate, targets)[1] == fault

        small, runs = shrink(lines, still_fails, a.shrink_budget, a.shrink_seconds)
        with open(path, "w", encoding="utf-8") as f:
            f.write("# %s (from session %04d, %d of %d lines kept, %d runs)\n" %
                    (fault, i, len(small), len(lines), runs))
            f.write("\n".join(small) + "\n")
        print("  fault %d: %s: %d sessions; reproducer of %d lines: %s" %
              (k + 1, fault, len(cases), len(small), path))
    if faults:
        print("  failing scripts kept in %s" % os.path.join(out, "scripts"))
    return 1 if faults or shallow else 0


if __name__ == "__main__":
    sys.exit(main())
