#!/usr/bin/env python3
"""Fills a Typeloom data folder with a realistic history, for screenshots and manual
checks: eight weeks of practice and game records (most days, a few gaps, a streak up to
today, speeds that slowly improve), two of the learner's own articles and three writing
entries. Lessons and levels come from the committed content, so every record names
something that exists. Deterministic: the same day gives the same history.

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

    os.makedirs(args.folder, exist_ok=True)
    for name, data in (("records.json", records), ("articles.json", articles),
                       ("writing_entries.json", entries)):
        with open(os.path.join(args.folder, name), "w", encoding="utf-8") as out:
            json.dump(data, out, ensure_ascii=False, indent=2)


if __name__ == "__main__":
    main()
