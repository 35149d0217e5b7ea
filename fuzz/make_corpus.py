#!/usr/bin/env python3
"""Writes the seed corpus: small valid and invalid feeds, each behind its decoder selector byte."""

import json
import pathlib
import shutil

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE / "corpus"

# Selector bytes as the harness reads them (value modulo 4).
APPS, INSTALLABLE, VIDEOS, GAMES = b"0", b"1", b"2", b"3"

app = {
    "slug": "ciel-clair",
    "title": "Ciel Clair",
    "description": "Une météo sobre : la pluie dans l'heure, « sans bruit ».",
    "slogans": ["La météo, sans le bruit.", "Un coup d'œil suffit."],
    "highlights": ["Pluie minute par minute", "Vigilance officielle", "Hors ligne"],
    "motivation": ["Je vérifie la pluie avant chaque trajet à vélo."],
    "demo": "https://olvane.fr/demo/ciel-clair",
    "github": "https://github.com/olvane/ciel-clair",
    "images": ["{{BASE}}/images/apps/ciel-clair-1.png"],
}
installable = {
    "title": "Carnet de route",
    "description": "Un journal de voyage hors ligne.",
    "href": "https://apps.apple.com/fr/app/carnet",
    "icon": "📓",
    "palette": "forêt",
    "platform": "iPhone et iPad",
    "visualEmoji": "🧭",
    "chips": ["Voyage", "Hors ligne"],
    "isMore": False,
}
video = {
    "id": "v1",
    "title": "Créer une appli en une soirée",
    "description": "Démonstration pas à pas.",
    "videoId": "dQw4w9WgXcQ",
    "type": "tutoriel",
    "duration": "12:34",
}
game = {
    "slug": "atomes",
    "title": "Atomes",
    "slogan": "Assemblez la matière.",
    "description": "Un casse-tête de chimie.",
    "demo": "https://olvane.fr/games/atomes",
    "screenshot": "{{BASE}}/images/games/atomes.png",
}


def without(record, *keys):
    return {k: v for k, v in record.items() if k not in keys}


def changed(record, **values):
    return {**record, **values}


def doc(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode()


seeds = {
    # Web apps.
    "apps-one": APPS + doc([app]),
    "apps-two-optional-absent": APPS + doc([app, without(changed(app, slug="atomes"), "demo", "github")]),
    "apps-null-optional": APPS + doc([changed(app, demo=None, github=None, images=[])]),
    "apps-escapes": APPS + b'[{"slug":"a\\u00e9\\ud83d\\ude00","title":"t\\n\\"q\\"","description":"d\\\\","slogans":[],'
    b'"highlights":[],"motivation":[],"images":[],"extra":{"x":[1,2.5e3,true]}}]',
    "apps-missing-key": APPS + doc([without(app, "highlights")]),
    "apps-wrong-element": APPS + doc([changed(app, slogans=["ok", 3])]),
    "apps-wrong-type": APPS + doc([changed(app, title=None)]),
    # Installable apps.
    "installable-one": INSTALLABLE + doc([installable]),
    "installable-minimal": INSTALLABLE + doc([without(installable, "visualEmoji", "chips", "isMore")]),
    "installable-more": INSTALLABLE + doc([changed(installable, isMore=True, chips=None), installable]),
    "installable-bool-as-string": INSTALLABLE + doc([changed(installable, isMore="true")]),
    "installable-chips-object": INSTALLABLE + doc([changed(installable, chips={"a": "b"})]),
    # Videos.
    "videos-one": VIDEOS + doc([video]),
    "videos-two": VIDEOS + doc([video, changed(video, id="v2", duration="1:02:03")]),
    "videos-number": VIDEOS + doc([changed(video, duration=754)]),
    "videos-record-not-object": VIDEOS + doc([video, "v2"]),
    # Games.
    "games-one": GAMES + doc([game]),
    "games-duplicate-key": GAMES + b'[{"slug":"a","slug":"b","title":"t","slogan":"s","description":"d",'
    b'"demo":"x","screenshot":"y"}]',
    "games-missing-screenshot": GAMES + doc([without(game, "screenshot")]),
    # Document-level faults, spread over the selectors.
    "empty-array": APPS + b"[]",
    "empty": INSTALLABLE,
    "whitespace": VIDEOS + b" \n\t ",
    "top-level-object": GAMES + doc({"apps": [app]}),
    "top-level-string": APPS + b'"texte"',
    "truncated": APPS + doc([app])[:-7],
    "trailing-comma": GAMES + b'[{"slug":"a"},]',
    "bad-utf8": VIDEOS + b'[{"id":"\xc3\x28","title":"\xff"}]',
    "deep-nesting": APPS + b"[" * 1100 + b"]" * 1100,
    "bom": VIDEOS + b"\xef\xbb\xbf" + doc([video]),
    # Where the reader and Qt's parser part ways, for the differential check.
    "apps-bom-in-string": APPS + doc([changed(app, title="\ufeffCiel", slogans=["\ufeff\ufeff"])]),
    "games-unknown-escape": GAMES + doc([game])[:-2] + b',"x":"\\q"}]',
    "games-lone-surrogate": GAMES + doc([changed(game, title="@")]).replace(b"@", b"\\ud83d"),
    "videos-control-character": VIDEOS + doc([changed(video, title="a\x01b")]).replace(b"\\u0001", b"\x01"),
    "apps-numbers": APPS + doc([app])[:-2] + b',"n":[0,-0,1.5e+3,-2E-2,1e400,-1e-400,4e-320]}]',
    "apps-number-run-on": APPS + doc([app])[:-2] + b',"n":[-1e-400e-320]}]',
    "apps-lenient-numbers": APPS + doc([app])[:-2] + b',"n":[1.,.5,-.5,1.e5]}]',
    "apps-deep-unknown": APPS + doc([app])[:-2] + b',"x":' + b"[" * 1022 + b"]" * 1022 + b"}]",
    "installable-escaped-keys": INSTALLABLE + doc([installable]).replace(b'"title"', b'"t\\u0069tle"'),
    "games-duplicate-mistyped": GAMES + doc([game])[:-2] + b',"title":5,"title":"t"}]',
    "videos-top-level-number": VIDEOS + b" -1.5e3 ",
}

if OUT.exists():
    shutil.rmtree(OUT)
OUT.mkdir()
for name, data in seeds.items():
    (OUT / name).write_bytes(data)
print(f"{len(seeds)} seeds in {OUT}")
