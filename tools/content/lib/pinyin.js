'use strict';
// Pinyin helpers shared by the lesson, poem and game-word builders: phrase-aware
// readings from pinyin-pro, corrected by our own table of context overrides, and the
// typed (toneless) form that the app compares keystrokes against.
const { pinyin } = require('pinyin-pro');
const { PHRASE_OVERRIDES, PROSE_OVERRIDES, VERSE_OVERRIDES, SINGLE_READINGS } = require('../data/polyphones');
const { VERSE_READINGS } = require('../data/verse_readings');
const { POEM_READINGS } = require('../data/poem_readings');

const MARKS = {
  'ā': 'a', 'á': 'a', 'ǎ': 'a', 'à': 'a',
  'ē': 'e', 'é': 'e', 'ě': 'e', 'è': 'e', 'ê': 'e',
  'ī': 'i', 'í': 'i', 'ǐ': 'i', 'ì': 'i',
  'ō': 'o', 'ó': 'o', 'ǒ': 'o', 'ò': 'o',
  'ū': 'u', 'ú': 'u', 'ǔ': 'u', 'ù': 'u',
  'ǖ': 'v', 'ǘ': 'v', 'ǚ': 'v', 'ǜ': 'v', 'ü': 'v',
  'ń': 'n', 'ň': 'n', 'ǹ': 'n', 'ḿ': 'm',
};

// The typed form of a pinyin text: lower case, tone marks stripped, ü as v, and only
// ASCII letters and digits kept. Mirrors the app's normalisation exactly.
function normalizePinyin(text) {
  let out = '';
  for (const ch of text.toLowerCase()) {
    const mapped = MARKS[ch] !== undefined ? MARKS[ch] : ch;
    if (/^[a-z0-9]$/.test(mapped)) out += mapped;
  }
  return out;
}

// The tone of a syllable with tone marks: 1 to 4, or 0 for the neutral tone.
function toneOf(syllable) {
  const tones = ['āēīōūǖ', 'áéíóúǘḿń', 'ǎěǐǒǔǚň', 'àèìòùǜǹ'];
  for (const ch of syllable) {
    for (let t = 0; t < 4; t++) if (tones[t].includes(ch)) return t + 1;
  }
  return 0;
}

function isHan(ch) {
  const cp = ch.codePointAt(0);
  return (cp >= 0x4e00 && cp <= 0x9fff) || (cp >= 0x3400 && cp <= 0x4dbf);
}

// Overrides are applied longest phrase first so that a specific phrase wins over a
// shorter, more general one. Prose and verse each take their own overrides on top of
// the common ones.
function sortOverrides(table) {
  const sorted = table
    .map(([phrase, reading]) => ({ phrase: [...phrase], readings: reading.split(' ') }))
    .sort((a, b) => b.phrase.length - a.phrase.length);
  for (const o of sorted) {
    if (o.phrase.length !== o.readings.length) {
      throw new Error(`override ${o.phrase.join('')} has ${o.readings.length} readings`);
    }
  }
  return sorted;
}

const proseOverrides = sortOverrides([...PHRASE_OVERRIDES, ...PROSE_OVERRIDES]);
const verseOverrides = sortOverrides([...PHRASE_OVERRIDES, ...VERSE_OVERRIDES]);
const poemOverrides = new Map(Object.entries(POEM_READINGS).map(([id, table]) => [id, sortOverrides(table)]));

const usedOverrides = new Set();
const usedPoemReadings = new Set();

// Where the reading of a position came from: a phrase of one poem, a phrase of the common
// tables, the verse reading of the character, or the library alone.
const SOURCE = { poem: 'poem', phrase: 'phrase', rule: 'rule', library: 'library' };

function applyOverrides(chars, table, out, fixed, src, source, used) {
  for (const o of table) {
    const n = o.phrase.length;
    for (let i = 0; i + n <= chars.length; i++) {
      let match = true;
      for (let j = 0; j < n; j++) {
        if (chars[i + j] !== o.phrase[j]) { match = false; break; }
      }
      if (!match) continue;
      used.add(o.phrase.join(''));
      for (let j = 0; j < n; j++) {
        if (fixed[i + j]) continue;
        if (o.readings[j] !== '*') {
          out[i + j] = o.readings[j];
          fixed[i + j] = true;
          src[i + j] = source;
        }
      }
    }
  }
}

// Readings for every character of `text` (one entry per code point; '' for anything
// that is not a Chinese character), in context, with the override tables applied, and
// where each came from. `verse` selects the overrides of classical poems instead of those
// of modern prose, and the verse reading of every polyphonic character where no phrase
// decides it; `poemID` adds that poem's own phrases, which win over all others.
function readingsWithSources(text, verse = false, poemID = null) {
  const chars = [...text];
  const res = pinyin(text, { type: 'all', toneType: 'symbol' });
  const out = [];
  for (const item of res) {
    for (const ch of [...item.origin]) out.push(isHan(ch) ? (item.isZh ? item.pinyin : '') : '');
  }
  if (out.length !== chars.length) throw new Error(`pinyin length mismatch for ${text}`);
  const fixed = new Array(chars.length).fill(false);
  const src = chars.map((ch) => (isHan(ch) ? SOURCE.library : ''));
  if (poemID && poemOverrides.has(poemID)) {
    applyOverrides(chars, poemOverrides.get(poemID), out, fixed, src, SOURCE.poem, usedPoemReadings);
  }
  applyOverrides(chars, verse ? verseOverrides : proseOverrides, out, fixed, src, SOURCE.phrase, usedOverrides);
  if (verse) {
    for (let i = 0; i < chars.length; i++) {
      if (fixed[i] || !VERSE_READINGS[chars[i]]) continue;
      out[i] = VERSE_READINGS[chars[i]];
      src[i] = SOURCE.rule;
    }
  }
  // 一 and 不 change tone with the syllable after them (the library is not always
  // consistent, and an override may have changed that syllable).
  for (let i = 0; i + 1 < chars.length; i++) {
    if (fixed[i] || toneOf(out[i + 1]) === 0 || chars[i + 1] === '一') continue;
    if (chars[i] === '一' && (out[i] === 'yí' || out[i] === 'yì')) out[i] = toneOf(out[i + 1]) === 4 ? 'yí' : 'yì';
    if (chars[i] === '不' && (out[i] === 'bú' || out[i] === 'bù')) out[i] = toneOf(out[i + 1]) === 4 ? 'bú' : 'bù';
  }
  for (let i = 0; i < chars.length; i++) {
    if (isHan(chars[i]) && !out[i]) {
      const single = singleReading(chars[i]);
      if (single) out[i] = single;
    }
  }
  return { readings: out, sources: src };
}

function readings(text, verse = false, poemID = null) {
  return readingsWithSources(text, verse, poemID).readings;
}

// The most common reading of one character on its own, or '' when it has none.
function singleReading(ch) {
  if (SINGLE_READINGS[ch]) return SINGLE_READINGS[ch];
  const p = pinyin(ch, { toneType: 'symbol', toneSandhi: false });
  if (!p || p === ch) return '';
  return p;
}

// Practice units of a Chinese text: a line-break unit for "\n", Chinese characters with
// their pinyin and its typed form, ASCII letters and digits with their lower-case form,
// and everything else shown but passed over.
// `sources`, when given, receives where each unit's reading came from ('' for units that
// are not Chinese characters).
function chineseUnits(text, verse = false, poemID = null, sources = null) {
  const units = [];
  for (const line of text.split('\n').map((l, i) => ({ l, i }))) {
    if (line.i > 0) {
      units.push({ c: '\n', nl: true });
      if (sources) sources.push('');
    }
    const chars = [...line.l];
    const { readings: py, sources: src } = readingsWithSources(line.l, verse, poemID);
    if (sources) sources.push(...src);
    chars.forEach((ch, i) => {
      if (isHan(ch)) {
        if (!py[i]) throw new Error(`no pinyin for ${ch} in ${line.l}`);
        units.push({ c: ch, req: normalizePinyin(py[i]), py: py[i] });
      } else if (/^[A-Za-z0-9]$/.test(ch)) {
        units.push({ c: ch, req: ch.toLowerCase() });
      } else {
        units.push({ c: ch });
      }
    });
  }
  return units;
}

// Pinyin of a word for the games: the syllables with tone marks, space separated.
function wordPinyin(word) {
  const py = readings(word);
  const chars = [...word];
  chars.forEach((ch, i) => {
    if (!isHan(ch) || !py[i]) throw new Error(`game word ${word} has a character without pinyin`);
  });
  return py.join(' ');
}

module.exports = {
  normalizePinyin, isHan, readings, readingsWithSources, singleReading, chineseUnits, wordPinyin,
  usedOverrides, usedPoemReadings, SOURCE,
};
