#!/usr/bin/env python3
"""Figures of games played by scripts/winnability.sh.

  game-figures.py PILOT SEED STATUS TRACE    one JSON line for one game, from its trace
  game-figures.py --summary DIR DT SEEDS     the table over every game's file in DIR

Frames are counted from the first frame of play (the first air report), so the times are time
in play, not time on the title or in the opening.
"""
import json
import statistics
import sys


def figures(pilot, seed, status, path):
    game = {"pilot": pilot, "seed": int(seed), "status": int(status), "outcome": "none",
            "play": None, "end": None, "first_tow": None, "deliveries": 0, "air": None}
    towing = False
    try:
        lines = open(path, encoding="utf-8")
    except OSError:
        return game
    with lines:
        for line in lines:
            try:
                record = json.loads(line)
            except ValueError:
                break  # a game cut off mid-line: what came before still counts
            kind, name, frame = record.get("type"), record.get("name"), record.get("frame")
            if kind == "event" and name == "airvalue_change":
                if game["play"] is None:
                    game["play"] = frame
                game["air"] = record.get("payload")
            elif kind == "event" and name == "player_doporter":
                towing = True
                if game["first_tow"] is None:
                    game["first_tow"] = frame
            elif kind == "event" and name == "player_arrive" and towing:
                towing = False
                game["deliveries"] += 1
            elif kind == "state" and record.get("state") in ("AffirmationResult", "DenialResult"):
                game["outcome"] = "win" if record["state"] == "AffirmationResult" else "loss"
                game["end"] = frame
                break
    return game


def median(values, fmt="{:.1f}"):
    return fmt.format(statistics.median(values)) if values else "-"


def summary(folder, dt, seeds):
    import os
    games = {}
    for name in sorted(os.listdir(folder)):
        try:
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                game = json.loads(f.read())
            games[(game["pilot"], game["seed"])] = game
        except (OSError, ValueError, KeyError):
            continue  # a file not written whole: that game is reported as without a result
    pilots = [("autopilot", "expert"), ("autopilot-novice", "novice")]
    rows = [("", "expert", "novice")]
    columns = {}
    missing = []
    for pilot, label in pilots:
        played = [games.get((pilot, s)) for s in range(1, seeds + 1)]
        missing += [f"{label} seed {s}" for s, g in zip(range(1, seeds + 1), played) if g is None]
        played = [g for g in played if g is not None]
        won = [g for g in played if g["outcome"] == "win" and g["play"] is not None]
        times = sorted((g["end"] - g["play"]) * dt for g in won)
        tows = [(g["first_tow"] - g["play"]) * dt for g in played
                if g["first_tow"] is not None and g["play"] is not None]
        columns[label] = {
            "wins": f"{len(won)} of {seeds}",
            "median won game (s)": median(times),
            "worst won game (s)": f"{times[-1]:.1f}" if times else "-",
            "median first tow (s)": median(tows),
            "games without a tow": str(sum(1 for g in played if g["first_tow"] is None)),
            "median deliveries": median([g["deliveries"] for g in played], "{:g}"),
            "median air left (won)": median([g["air"] for g in won if g["air"] is not None], "{:g}"),
        }
        columns[label]["lost"] = [g for g in played if g["outcome"] != "win"]
    for key in columns["expert"]:
        if key == "lost":
            continue
        rows.append((key, columns["expert"][key], columns["novice"][key]))
    width = max(len(r[0]) for r in rows)
    for r in rows:
        print(f"{r[0]:<{width}}  {r[1]:>12}  {r[2]:>12}")
    for label in ("expert", "novice"):
        for g in columns[label]["lost"]:
            at = f" after {(g['end'] - g['play']) * dt:.1f} s" if g["end"] and g["play"] else ""
            print(f"{label} seed {g['seed']}: {g['outcome']}{at}, {g['deliveries']} delivered"
                  + (f" (exit status {g['status']})" if g["status"] else ""))
    for m in missing:
        print(f"{m}: no result")


if __name__ == "__main__":
    if sys.argv[1] == "--summary":
        summary(sys.argv[2], float(sys.argv[3]), int(sys.argv[4]))
    else:
        print(json.dumps(figures(*sys.argv[1:5])))
