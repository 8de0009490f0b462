#!/usr/bin/env python3
"""Fills a Typeloom data folder with a realistic history, for screenshots and manual
checks: eight weeks of practice and game records (most days, a few gaps, a streak up to
today, speeds that slowly improve), the per-key statistics those practice runs leave
(a learner whose pinkies and long reaches miss more), two of the learner's own articles,
three writing entries, a word list of their own for the games and a mistake notebook. Lessons and levels come from the committed content, so every
record names something that exists. Deterministic: the same day gives the same history.

    scripts/make_history.py <data-folder> [--records N]

With more than 140 records the history reaches back past eight weeks, as far as needed.
"""
import argparse
import datetime as dt
import json
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def moment(when):
    return when.strftime("%Y-%m-%dT%H:%M:%S.") + "%03d" % (when.microsecond // 1000)


def micros(when):
    return int(when.timestamp() * 1_000_000)


# Keys whose neighbours a slipping finger hits instead, on the US layout.
ROWS = ["`1234567890-=", "qwertyuiop[]\\", "asdfghjkl;'", "zxcvbnm,./"]
# Keys this learner finds hard: pinkies, ring fingers and the long reaches.
HARD = {"q": 3.2, "z": 3.5, "x": 2.6, "p": 2.8, ";": 2.4, "b": 2.5, "y": 2.2, "v": 2.0,
        "[": 3.0, "]": 3.0, "'": 2.2, "-": 2.6, "=": 2.6, "c": 1.6, "w": 1.5, "o": 1.4,
        "m": 1.5, "n": 1.3, "u": 1.4}
CASE_SLIP = "\u21e7"


def neighbours(key):
    for r, row in enumerate(ROWS):
        c = row.find(key)
        if c < 0:
            continue
        near = [row[i] for i in (c - 1, c + 1) if 0 <= i < len(row)]
        for other in (r - 1, r + 1):
            if 0 <= other < len(ROWS):
                near += [ROWS[other][i] for i in (c, c + 1) if 0 <= i < len(ROWS[other])]
        return near
    return []


def typed_keys(lesson):
    """The expected characters of a lesson, folded as the statistics keep them."""
    units = lesson.get("units")
    if not units:
        return []
    keys = []
    for unit in units:
        req = unit.get("req")
        if not req:
            continue
        if lesson["mode"] == "chinese":
            keys += list(req)
        elif len(req) == 1:
            keys.append(req.lower())
    return keys


def add_run(stats, rng, keys, count, speed, progress):
    """Adds a run of `count` keystrokes drawn in order from `keys` to `stats`."""
    if not keys:
        return
    start = rng.randrange(len(keys))
    mean_ms = 60000 / max(speed, 1)
    for i in range(count):
        key = keys[(start + i) % len(keys)]
        stat = stats.setdefault(key, {"hits": 0, "misses": 0, "averageMs": None, "confusions": {}})
        hard = HARD.get(key, 1.0)
        if rng.random() < 0.026 * hard * (1.15 - 0.5 * progress):
            stat["misses"] += 1
            if key.isalpha() and rng.random() < 0.12:
                wrong = CASE_SLIP
            else:
                wrong = rng.choice(neighbours(key) or [" "])
            stat["confusions"][wrong] = stat["confusions"].get(wrong, 0) + 1
        stat["hits"] += 1
        sample = max(60.0, rng.gauss(mean_ms * (0.8 + 0.25 * hard), mean_ms * 0.2))
        average = stat["averageMs"]
        stat["averageMs"] = sample if average is None else average * 0.9 + sample * 0.1


def key_stats_json(stats, runs):
    keys = {}
    for key in sorted(stats):
        stat = stats[key]
        confusions = sorted(stat["confusions"].items(), key=lambda kv: (-kv[1], kv[0]))[:5]
        keys[key] = {"hits": stat["hits"], "misses": stat["misses"],
                     "averageMs": None if stat["averageMs"] is None else round(stat["averageMs"], 1),
                     "confusions": [{"key": k, "count": n} for k, n in confusions]}
    return {"runs": runs, "keys": keys}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--records", type=int, default=140)
    args = parser.parse_args()

    catalog = json.load(open(os.path.join(ROOT, "assets/data/catalog.json"), encoding="utf-8"))
    game = json.load(open(os.path.join(ROOT, "assets/data/game_textbooks.json"), encoding="utf-8"))
    lessons = {}
    for lesson in catalog["lessons"]:
        lessons.setdefault(lesson["mode"], []).append(lesson)
    for poem in catalog["poems"][:40]:
        lessons["chinese"].append({"id": poem["lessonID"], "title": poem["title"]})
    levels = game["levels"]
    game_kinds = [("", "掉落单词"), ("speedRun", "极速60秒"), ("mole", "打地鼠"), ("tiles", "消消乐")]

    rng = random.Random(20261215)
    keys_rng = random.Random(19)
    key_stats = {}
    key_runs = 0
    now = dt.datetime.now().replace(second=0, microsecond=0)
    records = []
    day = 0
    # Eight weeks for the usual history; a longer one (--records 10000) goes back as
    # many years as it takes.
    days = 56 if args.records <= 140 else args.records
    while len(records) < args.records and day < days:
        date = now - dt.timedelta(days=day)
        # Today and the last few days are practice days; older weeks have gaps.
        if day > 4 and rng.random() < 0.25:
            day += 1
            continue
        runs = rng.randint(1, 5)
        for run in range(runs):
            at = date.replace(hour=rng.randint(7, 21), minute=rng.randint(0, 59),
                              microsecond=rng.randint(0, 999) * 1000)
            if at > now:
                at = now - dt.timedelta(minutes=run * 7 + 1)
            progress = max(0.0, 1 - day / 70)
            mode = rng.choices(["keyboard", "words", "articles", "chinese", "game"],
                               [3, 3, 2, 3, 2])[0]
            if mode == "game":
                level = rng.choice(levels)
                kind, kind_title = rng.choice(game_kinds)
                lesson_id = "game-" + (kind + "-" if kind else "") + level["id"]
                part = level["title"] if level["textbookTitle"] == level["title"] \
                    else level["textbookTitle"] + " · " + level["title"]
                title = kind_title + " · " + part
                characters = rng.randint(12, 60)
                score = characters * rng.randint(8, 25)
            else:
                lesson = rng.choice(lessons[mode])
                lesson_id, title = lesson["id"], lesson["title"]
                characters = rng.randint(80, 420)
                score = None
            base = {"keyboard": 95, "words": 150, "articles": 170, "chinese": 60, "game": 110}[mode]
            speed = max(12.0, rng.gauss(base * (0.7 + 0.45 * progress), base * 0.08))
            duration = max(1.0, round(characters / speed * 60, 1))
            speed = characters / duration * 60
            errors = max(0, int(rng.gauss(characters * (0.08 - 0.05 * progress), 3)))
            if mode != "game":
                # The keys of the lesson itself; the Chinese mode's are its pinyin letters.
                if mode == "chinese" and "units" not in lesson:
                    poem = next((p for p in catalog["poems"] if p["lessonID"] == lesson_id), None)
                    keys = typed_keys({"mode": "chinese", "units": poem["units"]}) if poem and "units" in poem else []
                else:
                    keys = typed_keys(lesson)
                add_run(key_stats, keys_rng, keys, characters * (3 if mode == "chinese" else 1),
                        speed * (3 if mode == "chinese" else 1), progress)
                key_runs += 1
            accuracy = characters / (characters + errors) * 100
            records.append({
                "id": str(micros(at)),
                "date": moment(at),
                "mode": mode,
                "lessonID": lesson_id,
                "lessonTitle": title,
                "speed": round(speed, 3),
                "accuracy": round(accuracy, 3),
                "duration": float(duration),
                "characters": characters,
                "errors": errors,
                "score": score,
            })
        day += 1
    records.sort(key=lambda r: int(r["id"]), reverse=True)

    created = now - dt.timedelta(days=20)
    articles = [
        {"id": str(micros(created)), "title": "我的小猫",
         "text": "我家有一只小猫，它的毛是白色的，眼睛像两颗蓝宝石。\n每天放学回家，它都会跑到门口迎接我。",
         "createdAt": moment(created), "updatedAt": moment(created)},
        {"id": str(micros(created + dt.timedelta(days=3))), "title": "秋天的校园",
         "text": "秋天到了，校园里的银杏叶变黄了，一阵风吹过，叶子像蝴蝶一样飞舞。",
         "createdAt": moment(created + dt.timedelta(days=3)),
         "updatedAt": moment(created + dt.timedelta(days=4))},
    ]
    entries = []
    for i, (title, text) in enumerate([
            ("周记：第一次包饺子", "今天妈妈教我包饺子。我先把面团揉成小圆片，再放上馅，最后捏紧边。"),
            ("读书笔记", "《小王子》里说：真正重要的东西，用眼睛是看不见的。"),
            ("", "春眠不觉晓，处处闻啼鸟。")]):
        at = now - dt.timedelta(days=i * 2, hours=i)
        entries.append({"id": str(micros(at)), "title": title, "text": text,
                        "createdAt": moment(at), "updatedAt": moment(at)})

    listed = now - dt.timedelta(days=9)
    word_lists = [{
        "id": str(micros(listed)), "title": "第三单元生字",
        "words": [{"text": text, "pinyin": typed, "displayPinyin": shown, "isChinese": True}
                  for text, typed, shown in (("秋天", "qiutian", "qiū tiān"),
                                             ("银杏", "yinxing", "yín xìng"),
                                             ("蝴蝶", "hudie", "hú dié"))]
        + [{"text": "autumn", "pinyin": "autumn", "displayPinyin": "", "isChinese": False}],
        "createdAt": moment(listed), "updatedAt": moment(listed + dt.timedelta(days=1))}]
    mistakes = {"runsToLeave": 3, "learned": 4, "entries": [
        {"script": script, "text": text, "pinyin": shown, "typed": typed, "count": count,
         "lastMissed": moment(now - dt.timedelta(days=days, hours=2)), "cleanRuns": clean,
         "typedInstead": instead}
        for script, text, shown, typed, count, days, clean, instead in (
            ("chinese", "蝶", "dié", "die", 5, 0, 0, ["dei", "dia"]),
            ("chinese", "静", "jìng", "jing", 3, 1, 1, ["jin"]),
            ("chinese", "杏", "xìng", "xing", 2, 3, 0, ["xin", "xign"]),
            ("english", "quiet", "", "quiet", 4, 0, 0, ["quite"]),
            ("english", "zebra", "", "zebra", 1, 5, 2, ["xebra"]))]}

    os.makedirs(args.folder, exist_ok=True)
    for name, data in (("records.json", records), ("articles.json", articles),
                       ("writing_entries.json", entries),
                       ("word_lists.json", word_lists), ("mistakes.json", mistakes),
                       ("key_stats.json", key_stats_json(key_stats, key_runs))):
        with open(os.path.join(args.folder, name), "w", encoding="utf-8") as out:
            json.dump(data, out, ensure_ascii=False, indent=2)


if __name__ == "__main__":
    main()
