#!/usr/bin/env python3
"""The store storm of scripts/storestorm: BINARY STARTS ROUNDS.

Kill storm: several data folders, each started STARTS / WORKERS times in a row. A start is a
launch (the boot counts it in "NumberLaunch") or a spin of the wheel (its prize goes into
"numberOfCoins"); it is killed at a random flush (strace injects SIGKILL at the k-th fsync), at a
random moment, or not at all; before some starts prefs.json is emptied or removed, as a crash on
some file systems leaves it, so that the game must recover from prefs.json.backup. After every
start a second start that plays no frame reads the store: the planted values must be whole, and
the counters never below what was on disk before (or in the backup, after a damage).

Copy rounds: two or three copies of a spin started at once on one folder. Every copy that ran
must have kept its prize: the bank ends at the start plus one prize per copy that ran, and the
others were refused. Every tenth round prefs.lock is a folder: all copies refuse and nothing
changes.
"""
import glob
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

STARTS, ROUNDS = int(sys.argv[2]), int(sys.argv[3])
WORKERS = 4
PLANTED = {"HighScore": 9000, "Bought_Glasses": 1, "FirstLaunch": 1}
SPIN = "0.5 click TurnButton\n6 click Close\n"
work = tempfile.mkdtemp(prefix="rr-storm-")
# A copy of the game, so that a build meanwhile does not pull it away.
BINARY = shutil.copy(sys.argv[1], os.path.join(work, "roostrush"))
spin_script = os.path.join(work, "spin.txt")
with open(spin_script, "w") as f:
    f.write(SPIN)
failures = []


def command(folder, kind, frames):
    base = [BINARY, "--headless", "--ad-fill", "never", "--data-dir", folder]
    if kind == "spin":
        return base + ["--scene", "Wheel_of_Fortune_Scene", "--input", spin_script, "--frames", str(frames)]
    return base + ["--frames", str(frames)]  # a launch: the boot counts it, then the menu


def stored(folder):
    """The store as a start that plays no frame reads it."""
    out = subprocess.run(command(folder, "launch", 0), capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(f"{folder}: a reading start failed ({out.returncode}): {out.stderr[-400:]}")
    return json.loads(out.stdout)["store"]


def read_json(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def storm(worker, starts):
    rng = random.Random(20261225 + worker)
    folder = os.path.join(work, f"storm-{worker}")
    os.makedirs(folder)
    with open(os.path.join(folder, "prefs.json"), "w") as f:
        json.dump(dict(PLANTED, numberOfCoins=1000), f)
    subprocess.run(command(folder, "launch", 90), capture_output=True, check=True)
    floor = stored(folder)
    figures = {"starts": 0, "kills_at_flush": 0, "kills_timed": 0, "recoveries": 0, "lost": 0}
    for n in range(starts):
        damage = rng.random()
        if damage < 0.11:
            # What is left of the last save is the backup: no better floor exists.
            backup = read_json(os.path.join(folder, "prefs.json.backup")) or {}
            floor = {k: backup.get(k, 0) for k in ("numberOfCoins", "NumberLaunch")}
            prefs = os.path.join(folder, "prefs.json")
            if damage < 0.08:
                open(prefs, "w").close()
            elif os.path.exists(prefs):
                os.remove(prefs)
            figures["recoveries"] += 1
        kind = rng.choice(["launch", "spin"])
        cmd = command(folder, kind, 600)
        how = rng.random()
        if how < 0.45:
            at = rng.randint(1, 8)
            cmd = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync",
                   "-e", f"inject=fsync:signal=SIGKILL:when={at}"] + cmd
            status = subprocess.run(cmd, capture_output=True).returncode
            figures["kills_at_flush"] += status == -9
        elif how < 0.85:
            proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0, 0.02))
            proc.kill()
            status = proc.wait()
            figures["kills_timed"] += status == -9
        else:
            status = subprocess.run(cmd, capture_output=True).returncode
        figures["starts"] += 1
        if status not in (0, -9):
            failures.append(f"storm {worker} start {n}: exit status {status}")
        now = stored(folder)
        lost = [k for k, v in PLANTED.items() if now.get(k) != v]
        lost += [k for k in ("numberOfCoins", "NumberLaunch") if now.get(k, 0) < floor.get(k, 0)]
        if (now.get("numberOfCoins", 0) - 1000) % 500 != 0:
            lost.append("numberOfCoins (not whole prizes)")
        if glob.glob(os.path.join(folder, "prefs.json*.tmp*")):
            lost.append("temporary files left")
        if lost:
            figures["lost"] += 1
            failures.append(f"storm {worker} start {n} ({kind}): lost {lost}: {now} after {floor}")
        floor = now
    shutil.rmtree(folder)
    return figures


def copies_round(rng, n, prize):
    folder = tempfile.mkdtemp(dir=work, prefix="copies-")
    coins = rng.randint(1, 40000)
    unusable_lock = n % 10 == 9
    with open(os.path.join(folder, "prefs.json"), "w") as f:
        json.dump(dict(PLANTED, numberOfCoins=coins), f)
    if unusable_lock:
        os.mkdir(os.path.join(folder, "prefs.lock"))
    before = open(os.path.join(folder, "prefs.json")).read()
    procs = []
    for _ in range(rng.choice([2, 3])):
        time.sleep(rng.uniform(0, 0.08))
        procs.append(subprocess.Popen(command(folder, "spin", 60000), stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE, text=True))
    ran = refused = 0
    for proc in procs:
        err = proc.communicate()[1]
        if proc.returncode == 0:
            ran += 1
        elif proc.returncode == 1 and ("another copy" in err or "cannot lock" in err):
            refused += 1
        else:
            failures.append(f"copies round {n}: exit status {proc.returncode}: {err[-300:]}")
    kept = read_json(os.path.join(folder, "prefs.json"))["numberOfCoins"]
    unlocked = unusable_lock and (ran or open(os.path.join(folder, "prefs.json")).read() != before)
    if unlocked:
        failures.append(f"copies round {n}: a copy ran without a lock")
    shutil.rmtree(folder)
    return ran, refused, ran * prize, kept - coins, unlocked


def main():
    started = time.time()
    with ThreadPoolExecutor(WORKERS) as pool:
        parts = list(pool.map(lambda w: storm(w, STARTS // WORKERS), range(WORKERS)))
    totals = {k: sum(p[k] for p in parts) for k in parts[0]}
    for name, value in totals.items():
        print(f"storm.{name}: {value} starts")

    alone = tempfile.mkdtemp(dir=work)
    with open(os.path.join(alone, "prefs.json"), "w") as f:
        json.dump({"numberOfCoins": 0}, f)
    subprocess.run(command(alone, "spin", 600), capture_output=True, check=True)
    prize = read_json(os.path.join(alone, "prefs.json"))["numberOfCoins"]
    rng = random.Random(7)
    ran = refused = earned = kept = lost = 0
    for n in range(ROUNDS):
        r, f, e, k, unlocked = copies_round(rng, n, prize)
        ran, refused, earned, kept = ran + r, refused + f, earned + e, kept + k
        if k != e or unlocked:
            lost += 1
            failures.append(f"copies round {n}: {r} copies ran and earned {e}, {k} kept")
    print(f"copies.rounds: {ROUNDS} rounds")
    print(f"copies.ran: {ran} copies")
    print(f"copies.refused: {refused} copies")
    print(f"copies.coins_earned: {earned} coins")
    print(f"copies.coins_kept: {kept} coins")
    print(f"copies.lost: {lost} rounds")
    print(f"storm.seconds: {time.time() - started:.0f} s")
    shutil.rmtree(work)
    for failure in failures[:20]:
        print("FAILED:", failure, file=sys.stderr)
    sys.exit(1 if failures else 0)


main()
