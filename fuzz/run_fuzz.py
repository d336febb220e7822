#!/usr/bin/env python3
"""Runs every libFuzzer harness of a fuzz build for a given time, in parallel.

The harnesses and their seeds come from BUILD/fuzz/harnesses.tsv (written
by CMake). Each harness keeps its growing corpus in BUILD/fuzz/corpus/NAME
(seeded from its seed files on the first run) and its crashes in
BUILD/fuzz/crashes/NAME/. The summary gives executions, coverage (edges
and features, as libFuzzer counts them) and the corpus size of each, and
every crash with its reproducer and the command that replays it.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


def read_harnesses(build):
    path = os.path.join(build, "fuzz", "harnesses.tsv")
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if len(cols) >= 2 and cols[0]:
                out.append((cols[0], cols[1], [c for c in cols[2:] if c]))
    return out


def seed_corpus(corpus, seeds):
    """Copies the seed files (the files directly in a seed directory) into a
    new corpus directory."""
    if os.path.isdir(corpus) and os.listdir(corpus):
        return
    os.makedirs(corpus, exist_ok=True)
    for s in seeds:
        files = [os.path.join(s, n) for n in sorted(os.listdir(s))] if os.path.isdir(s) else [s]
        for f in files:
            if os.path.isfile(f):
                shutil.copy(f, os.path.join(corpus, "seed_" + os.path.basename(f)))


def run_one(name, binary, seeds, build, seconds, rss_mb):
    root = os.path.join(build, "fuzz")
    corpus = os.path.join(root, "corpus", name)
    crashes = os.path.join(root, "crashes", name)
    os.makedirs(crashes, exist_ok=True)
    seed_corpus(corpus, seeds)
    log = os.path.join(root, "logs", name + ".log")
    os.makedirs(os.path.dirname(log), exist_ok=True)
    cmd = [binary, "-max_total_time=%d" % seconds, "-print_final_stats=1", "-close_fd_mask=3",
           "-timeout=20", "-rss_limit_mb=%d" % rss_mb, "-artifact_prefix=" + crashes + "/", corpus]
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    start = time.monotonic()
    # Each harness runs in a directory of its own that is thrown away after,
    # also its temporary directory (its scratch files go there too, even when
    # a crash ends it), so that nothing an input names can land in the build
    # tree and nothing stays behind.
    with open(log, "w") as f, tempfile.TemporaryDirectory(prefix="trazas_fuzz_%s_" % name) as cwd:
        env["TMPDIR"] = cwd
        p = subprocess.run(cmd, stdout=f, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                           cwd=cwd, env=env)
    text = open(log, encoding="utf-8", errors="replace").read()
    stats = {"name": name, "rc": p.returncode, "log": log, "secs": time.monotonic() - start}
    m = re.search(r"stat::number_of_executed_units: (\d+)", text)
    execs = int(m.group(1)) if m else None
    if execs is None:  # stopped by a crash: the last progress line
        lines = re.findall(r"^#(\d+)\s", text, re.M)
        execs = int(lines[-1]) if lines else 0
    stats["execs"] = execs
    cov = re.findall(r"cov: (\d+) ft: (\d+) corp: (\d+)", text)
    stats["cov"], stats["ft"], stats["corp"] = (int(v) for v in cov[-1]) if cov else (0, 0, 0)
    stats["crashes"] = sorted(os.path.join(crashes, n) for n in os.listdir(crashes))
    summary = re.findall(r"^SUMMARY: .*$|^==\d+== ERROR: .*$", text, re.M)
    stats["summary"] = summary[0] if summary else ""
    stats["binary"] = binary
    return stats


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True)
    ap.add_argument("--seconds", type=int, default=60)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                    help="harnesses run at once (default: one per core)")
    ap.add_argument("--only", nargs="*", help="run only these harnesses")
    ap.add_argument("--rss-mb", type=int, default=2048)
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    harnesses = [h for h in read_harnesses(build) if not a.only or h[0] in a.only]
    print("fuzzing %d harnesses for %d s each, %d at a time: %s" %
          (len(harnesses), a.seconds, a.jobs, ", ".join(h[0] for h in harnesses)), flush=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        results = list(pool.map(lambda h: run_one(h[0], h[1], h[2], build, a.seconds, a.rss_mb), harnesses))

    print("%-10s %12s %10s %8s %8s %7s  %s" % ("harness", "executions", "exec/s", "cov", "ft", "corpus", "result"))
    failed = False
    for r in results:
        per = r["execs"] / r["secs"] if r["secs"] else 0
        result = "ok" if r["rc"] == 0 and not r["crashes"] else "FAULT (%s)" % (r["summary"] or "exit %d" % r["rc"])
        print("%-10s %12d %10.0f %8d %8d %7d  %s" % (r["name"], r["execs"], per, r["cov"], r["ft"], r["corp"], result))
        for c in r["crashes"]:
            failed = True
            print("    reproducer: %s\n    replay:     %s %s" % (c, r["binary"], c))
        if r["rc"] != 0:
            failed = True
            print("    log: %s" % r["log"])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
