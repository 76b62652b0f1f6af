#!/usr/bin/env python3
"""Runs of the real executable that must not lose progress or touch what is not the game's.

Usage: robust_runs.py CASE CITYBUS WORKDIR, CASE one of:
  kill-after-complete  kill the game the moment a level's complete screen shows; the reward and
                       the unlock must already be in the store on disk.
  second-instance      a second game on a store the first still holds is refused (exit 2) and
                       the first one's progress is intact.
  bad-data             a broken data file exits 2 with file and field named, never an abort.
"""
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import time


def env_for(work):
    env = dict(os.environ, CITYBUS_AUDIO="null", XDG_DATA_HOME=os.path.join(work, "data"))
    return env


def read_store(path):
    con = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        return {k: v for k, v in con.execute("SELECT key, value FROM prefs")}
    finally:
        con.close()


def kill_after_complete(exe, work):
    prefs = os.path.join(work, "prefs.sqlite")
    game = subprocess.Popen(
        [exe, "--headless", "--level", "0", "--autopilot", "--prefs", prefs],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env_for(work), text=True)
    seen = False
    for line in game.stdout:
        if "complete screen shown" in line:
            game.send_signal(signal.SIGKILL)
            seen = True
            break
    game.wait()
    if not seen:
        print("FAIL: the complete screen never showed (exit %d)" % game.returncode)
        return 1
    if game.returncode != -signal.SIGKILL:
        print("FAIL: the game was not killed but exited %d" % game.returncode)
        return 1
    store = read_store(prefs)
    cash, unlocked = store.get("totalCash"), store.get("currentUnlockedLevel")
    print("after the kill the store holds totalCash=%s currentUnlockedLevel=%s" % (cash, unlocked))
    if not cash or cash <= 0 or unlocked != 1:
        print("FAIL: the level's reward and unlock were not on disk when the screen showed")
        return 1
    print("PASS: reward and unlock were on disk")
    return 0


def second_instance(exe, work):
    prefs = os.path.join(work, "shared.sqlite")
    first = subprocess.Popen([exe, "--headless", "--seconds", "600", "--prefs", prefs],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             env=env_for(work))
    try:
        for _ in range(200):  # until the first game has its store open
            if os.path.exists(prefs + "-wal"):
                break
            time.sleep(0.05)
        second = subprocess.run([exe, "--headless", "--seconds", "1", "--prefs", prefs],
                                capture_output=True, text=True, env=env_for(work), timeout=60)
    finally:
        first.send_signal(signal.SIGTERM)
        first.kill()
        first.wait()
    if second.returncode != 2 or "in use by another running game" not in second.stderr:
        print("FAIL: second game exited %d: %s" % (second.returncode, second.stderr[-300:]))
        return 1
    print("PASS: " + second.stderr.strip().splitlines()[-1])
    return 0


def bad_data(exe, work):
    # (file, change, the text the message must hold)
    breaks = [
        ("levels.json", lambda d: d["allLevels"].pop(), "levels.json: allLevels: expected 20"),
        ("routes.json", lambda d: d["routes"][3]["spawnPoint"]["position"].__setitem__(0, 1e39),
         "routes.json: routes[3].spawnPoint.position[0]"),
        ("city.json", lambda d: d.__setitem__("size", [4e5, 4e5]), "city.json: size"),
        ("buses.json", lambda d: d["buses"][0]["boxSize"].__setitem__(2, 1e39),
         "buses.json: buses[0].boxSize[2]"),
    ]
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    failed = 0
    for name, change, expected in breaks + [("levels.json", None, "levels.json: line 1, column")]:
        assets = os.path.join(work, "assets")
        shutil.rmtree(assets, ignore_errors=True)
        shutil.copytree(source, assets, ignore=shutil.ignore_patterns("audio", "fonts"),
                        symlinks=True)
        for kept in ("audio", "fonts"):
            if os.path.exists(os.path.join(source, kept)):
                os.symlink(os.path.abspath(os.path.join(source, kept)), os.path.join(assets, kept))
        path = os.path.join(assets, "data", name)
        if change:
            data = json.load(open(path))
            change(data)
            json.dump(data, open(path, "w"))
        else:
            open(path, "w").write("{,")
        run = subprocess.run([exe, "--headless", "--level", "19", "--seconds", "2", "--prefs",
                              os.path.join(work, "p.sqlite")], capture_output=True, text=True,
                             env=dict(env_for(work), CITYBUS_ASSETS=assets), timeout=120)
        out = run.stdout + run.stderr
        if run.returncode != 2 or expected not in out:
            print("FAIL: %s: exit %d, output ends %r" % (expected, run.returncode, out[-300:]))
            failed += 1
        else:
            print("PASS: %s -> exit 2" % expected)
    return 1 if failed else 0


if __name__ == "__main__":
    case, exe, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    sys.exit({"kill-after-complete": kill_after_complete, "second-instance": second_instance,
              "bad-data": bad_data}[case](exe, work))
