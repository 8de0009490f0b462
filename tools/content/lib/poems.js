'use strict';
// Builds the poem library from the chinese-poetry corpus: 唐诗三百首 and 千家诗 in full
// (except the very long narrative poems), the best-known 宋词 and 元曲, and a few poems
// of the 诗经, and the required school poems the corpus lacks (data/extra_poems.js).
// Everything is converted to simplified characters, cleaned of editorial notes, brought
// to the textbook wording (data/text_fixes.js, data/poem_fixes.js), broken into practice
// lines and given phrase-aware pinyin.
const fs = require('fs');
const path = require('path');
const OpenCC = require('opencc-js');
const { pinyin } = require('pinyin-pro');
const { chineseUnits, isHan } = require('./pinyin');
const { CI, QU, SHIJING, TANG_EXTRA, SONG_EXTRA, CUT_IN_BOOK, LEFT_OUT_COPIES } = require('../data/poem_picks');
const { EXTRA_POEMS } = require('../data/extra_poems');
const { TEXT_FIXES } = require('../data/text_fixes');
const { META } = require('../data/poem_fixes');

const CORPUS = path.dirname(require.resolve('chinese-poetry/package.json'));
const toSimplified = OpenCC.Converter({ from: 't', to: 'cn' });

// Poems longer than this many characters are left out: a practice text should fit a
// sitting, and the typing view is built for a few hundred units.
const MAX_CHARS = 400;

function load(rel) {
  return JSON.parse(fs.readFileSync(path.join(CORPUS, 'dist', rel), 'utf8'));
}

function hanCount(s) {
  return [...s].filter(isHan).length;
}

const usedTextFixes = new Set();
// Where the reading of every unit of every poem came from, by poem id (see chineseUnits).
const readingSources = new Map();
// The verse lines and characters of the fullest copy of each anthology poem in the
// complete collections, by poem id.
const sourceLines = new Map();

function applyFixes(s) {
  for (const [from, to] of TEXT_FIXES) {
    if (!s.includes(from)) continue;
    usedTextFixes.add(from);
    s = s.split(from).join(to);
  }
  return s;
}

// Removes editorial notes "(…)" and "（…）", spaces, and doubled closing punctuation.
function cleanText(s) {
  s = s.replace(/[(（][^)）]*[)）]/g, '');
  s = s.replace(/[\s\u3000]/g, '');
  s = s.replace(/([！？])。/g, '$1');
  s = s.replace(/。。+/g, '。');
  return applyFixes(s);
}

const SENTENCE_END = /[。？！；]/;
const CLAUSE_END = /[，、：。？！；]/;

// Splits a text into sentences, each keeping its closing punctuation.
function sentences(text) {
  const out = [];
  let cur = '';
  for (const ch of text) {
    cur += ch;
    if (SENTENCE_END.test(ch)) { out.push(cur); cur = ''; }
  }
  if (cur) out.push(cur);
  return out;
}

// Cuts a sentence longer than `max` characters at clause punctuation, as evenly as the
// clauses allow.
function splitLong(sentence, max) {
  const chars = [...sentence];
  if (chars.length <= max) return [sentence];
  const clauses = [];
  let cur = '';
  for (const ch of chars) {
    cur += ch;
    if (CLAUSE_END.test(ch)) { clauses.push(cur); cur = ''; }
  }
  if (cur) clauses.push(cur);
  const lines = [];
  let line = '';
  for (const c of clauses) {
    if (line && [...line].length + [...c].length > max) { lines.push(line); line = ''; }
    line += c;
  }
  if (line) lines.push(line);
  // A clause that is itself too long is cut hard.
  return lines.flatMap((l) => {
    const cs = [...l];
    const parts = [];
    for (let i = 0; i < cs.length; i += max) parts.push(cs.slice(i, i + max).join(''));
    return parts;
  });
}

// Verse lines: sentences merged while they stay short (a couplet of a 绝句 is one line),
// never more than 22 characters.
function verseLines(paragraphs, mergeUpTo = 16) {
  const lines = [];
  for (const p of paragraphs) {
    let line = '';
    for (const s of sentences(p).flatMap((x) => splitLong(x, 22))) {
      if (line && [...line].length + [...s].length > mergeUpTo) { lines.push(line); line = ''; }
      line += s;
    }
    if (line) lines.push(line);
  }
  return lines;
}

// 五言/七言 绝句 and 律诗 are recognised by their shape: every clause of equal length and
// four or eight clauses.
function shapeForm(text) {
  const clauses = text.split(/[，。？！；、：]/).filter((c) => c.length > 0);
  const lens = new Set(clauses.map((c) => hanCount(c)));
  if (lens.size !== 1) return null;
  const len = [...lens][0];
  const word = len === 5 ? '五言' : len === 7 ? '七言' : null;
  if (!word) return null;
  if (clauses.length === 4) return word + '绝句';
  if (clauses.length === 8) return word + '律诗';
  return null;
}

function tangForm(type, text) {
  const shaped = shapeForm(text);
  if (shaped) return shaped;
  const t = toSimplified(type);
  if (t.includes('五言律')) return '五言律诗';
  if (t.includes('七言律')) return '七言律诗';
  if (t.includes('五言') && t.includes('古')) return '五言古诗';
  if (t.includes('七言') && t.includes('古')) return '七言古诗';
  if (t.includes('乐府')) return '乐府';
  return '古诗';
}

function difficultyFor(chars) {
  if (chars <= 28) return 1;
  if (chars <= 64) return 2;
  return 3;
}

// A readable, stable id from the pinyin of the title and author.
function slug(text, maxLetters) {
  const letters = pinyin(text, { toneType: 'none', type: 'array', nonZh: 'removed' })
    .map((s) => s.toLowerCase().replace(/ü/g, 'v').replace(/[^a-z]/g, ''))
    .join('');
  return letters.slice(0, maxLetters);
}

// Editorial notes such as "(明年 一作：年年)" may run across paragraph ends, so they are
// removed from the whole poem before it is split into paragraphs again.
function stripNotes(paragraphs) {
  const SEP = '\u0001';
  let all = paragraphs.join(SEP);
  all = all.replace(/[(（][^)）]*[)）]/g, '');
  return all.split(SEP).map((p) => p.replace(/[(（].*$/, '').replace(/^.*[)）]/, ''));
}

function makePoem(raw) {
  const paragraphs = stripNotes(raw.paragraphs).map(cleanText).filter((p) => p.length > 0);
  const lines = verseLines(paragraphs, raw.mergeUpTo || 16);
  const text = lines.join('\n');
  return {
    fromBook: Boolean(raw.fromBook),
    title: raw.title,
    author: raw.author,
    dynasty: raw.dynasty,
    form: raw.form || tangForm(raw.type || '', paragraphs.join('')),
    lines,
    text,
  };
}

const bareHan = (s) => s.replace(/[^\u3400-\u9fff]/g, '');

// The verse lines (clauses) of a text.
function clauseCount(text) {
  return text.split(/[，。？！；：、,.?!;:\n]/).filter((c) => bareHan(c).length > 0).length;
}

// Every poem of the complete Tang and Song collections, by simplified author, with the
// simplified opening that finds it. Read once, when first asked.
let collection = null;
function collectionIndex() {
  if (collection) return collection;
  collection = new Map();
  const dir = path.join(CORPUS, 'dist', 'quantangshi');
  for (const f of fs.readdirSync(dir).sort()) {
    if (!/^poet\.(tang|song)\.\d+\.json$/.test(f)) continue;
    for (const poem of JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8'))) {
      const author = toSimplified(poem.author);
      if (!collection.has(author)) collection.set(author, []);
      collection.get(author).push({ opening: toSimplified(bareHan(poem.paragraphs.join('')).slice(0, 6)), poem });
    }
  }
  return collection;
}

// The fullest copy of a poem in the complete collections: the poet's poem that opens with
// the same words and holds the most characters, simplified and cleaned; null when the
// collections lack it.
function fullestCopy(author, paragraphs) {
  const opening = bareHan(applyFixes(paragraphs.join(''))).slice(0, 6);
  let best = null;
  for (const c of collectionIndex().get(author) || []) {
    if (applyFixes(c.opening) !== opening && c.opening !== opening) continue;
    const cleaned = stripNotes(c.poem.paragraphs.map((x) => toSimplified(x))).map(cleanText);
    if (!best || bareHan(cleaned.join('')).length > bareHan(best.join('')).length) best = cleaned;
  }
  return best;
}

// The anthologies cut a few poems short; those listed in CUT_IN_BOOK are taken whole
// from the complete collections instead.
function fullerCopy(author, paragraphs) {
  const opening = bareHan(paragraphs.join('')).slice(0, 6);
  if (!CUT_IN_BOOK.some(([a, o]) => a === author && opening.startsWith(bareHan(o)))) return paragraphs;
  const full = fullestCopy(author, paragraphs);
  if (!full) throw new Error(`no full copy of ${author} ${opening}`);
  return full;
}

function tangshi() {
  const book = load('mengxue/tangshisanbaishou.json');
  const out = [];
  for (const group of book.content) {
    for (const p of group.content) {
      const sub = p.subchapter && /其[一二三四五六七八九十]/.test(p.subchapter) ? p.subchapter : null;
      const title = cleanText(toSimplified(sub || p.chapter)).replace(/\//g, '');
      const paragraphs = p.paragraphs.map((x) => toSimplified(x));
      out.push(makePoem({
        title, author: toSimplified(p.author), dynasty: '唐', type: group.type, fromBook: true,
        paragraphs: fullerCopy(toSimplified(p.author), paragraphs),
      }));
    }
  }
  return out;
}

function qianjiashi() {
  const book = load('mengxue/qianjiashi.json');
  const out = [];
  for (const group of book.content) {
    for (const p of group.content) {
      const m = /^[（(]([^)）]+)[)）](.*)$/.exec(p.author.trim());
      const dynasty = m ? toSimplified(m[1]) : '唐';
      const author = toSimplified(m ? m[2] : p.author).trim();
      out.push(makePoem({
        title: cleanText(toSimplified(p.chapter)), author, dynasty, type: group.type, fromBook: true,
        paragraphs: fullerCopy(author, p.paragraphs.map((x) => toSimplified(x))),
      }));
    }
  }
  return out;
}

function songci() {
  const all = [];
  for (const f of fs.readdirSync(path.join(CORPUS, 'dist', 'songci'))) {
    if (/^ci\.song\.\d+\.json$/.test(f)) all.push(...load(path.join('songci', f)));
  }
  return CI.map(([author, opening, title]) => {
    const hit = all.find((c) => c.author === author && c.paragraphs.join('').slice(0, 40).includes(opening));
    if (!hit) throw new Error(`宋词 not found: ${author} ${opening}`);
    return makePoem({
      title, author, dynasty: '宋', form: '宋词', mergeUpTo: 14,
      paragraphs: hit.paragraphs.map((x) => toSimplified(x)),
    });
  });
}

function yuanqu() {
  const all = load('yuanqu/yuanqu.json');
  return QU.map(([corpusTitle, author, title, opening]) => {
    const hit = all.find((q) => q.title === corpusTitle && q.author === author
      && (!opening || q.paragraphs.join('').includes(opening)));
    if (!hit) throw new Error(`元曲 not found: ${corpusTitle}`);
    return makePoem({
      title, author, dynasty: '元', form: '元曲', mergeUpTo: 14,
      paragraphs: hit.paragraphs.map((x) => toSimplified(x)),
    });
  });
}

function shijing() {
  const all = load('shijing/shijing.json');
  return SHIJING.map((title) => {
    const hits = all.filter((s) => s.title === title);
    const hit = hits.find((s) => s.section === '秦风') || hits[0];
    if (!hit) throw new Error(`诗经 not found: ${title}`);
    return makePoem({
      title, author: '佚名', dynasty: '先秦', form: '诗经',
      paragraphs: hit.content.map((x) => toSimplified(x)),
    });
  });
}

// Looks the picks up in the complete collection of one dynasty ("tang" or "song"),
// converting only the poems of the authors asked for.
function fromCollection(which, picks, dynasty) {
  const dir = path.join(CORPUS, 'dist', 'quantangshi');
  const authors = new Set(picks.map((p) => p[0]));
  const byAuthor = new Map();
  for (const f of fs.readdirSync(dir).sort()) {
    if (!new RegExp(`^poet\\.${which}\\.\\d+\\.json$`).test(f)) continue;
    for (const poem of JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8'))) {
      const author = toSimplified(poem.author);
      if (!authors.has(author)) continue;
      if (!byAuthor.has(author)) byAuthor.set(author, []);
      byAuthor.get(author).push(poem);
    }
  }
  const bare = (s) => s.replace(/[^\u3400-\u9fff]/g, '');
  return picks.map(([author, opening, title, form]) => {
    // Some poems are stored more than once, in part; the fullest copy wins.
    const hit = (byAuthor.get(author) || [])
      .filter((p) => applyFixes(bare(toSimplified(p.paragraphs.join('')))).slice(0, 16).includes(bare(opening)))
      .reduce((best, p) => (!best || p.paragraphs.join('').length > best.paragraphs.join('').length ? p : best), null);
    if (!hit) throw new Error(`${which} poem not found: ${author} ${opening}`);
    return makePoem({
      title, author, dynasty, type: '', form, fromBook: true,
      paragraphs: hit.paragraphs.map((x) => toSimplified(x)),
    });
  });
}

// Poems the corpus lacks, written out in data/extra_poems.js.
function extraPoems() {
  return EXTRA_POEMS.map((p) => makePoem({ ...p, type: '' }));
}

// Later additions come after the first six so that the order of the poems already
// shipped stays as it was.
const DYNASTY_ORDER = ['唐', '宋', '元', '明', '清', '先秦', '汉', '东晋', '北朝'];

function buildPoems() {
  const seen = new Set();
  const picked = [];
  const add = (p) => {
    const key = p.lines[0];
    if (!key || seen.has(key)) return;
    if (hanCount(p.text) > MAX_CHARS) return;
    seen.add(key);
    picked.push(p);
  };
  fromCollection('tang', TANG_EXTRA, '唐').forEach(add);
  tangshi().forEach(add);
  fromCollection('song', SONG_EXTRA, '宋').forEach(add);
  qianjiashi().forEach(add);
  songci().forEach(add);
  yuanqu().forEach(add);
  shijing().forEach(add);
  extraPoems().forEach(add);

  // Stable order: by dynasty, then in the order of the source books.
  const rank = (d) => { const i = DYNASTY_ORDER.indexOf(d); return i < 0 ? DYNASTY_ORDER.length : i; };
  const ordered = picked
    .map((p, i) => ({ p, i }))
    .sort((a, b) => rank(a.p.dynasty) - rank(b.p.dynasty) || a.i - b.i)
    .map((x) => x.p);

  // The id comes from the corpus title and author, before the corrections of META, so
  // that a corrected title or author never changes it.
  const ids = new Set();
  const poems = ordered.map((p) => {
    const base = `poem-${slug(p.title, 24)}-${slug(p.author, 12)}`;
    let id = base;
    for (let n = 2; ids.has(id); n++) id = `${base}-${n}`;
    ids.add(id);
    const corpusAuthor = p.author;
    if (META[id]) {
      const { why, ...fields } = META[id];
      if (!why) throw new Error(`poem fix ${id} gives no reason`);
      p = { ...p, ...fields };
    }
    if (p.fromBook) {
      const copy = fullestCopy(corpusAuthor, p.lines);
      if (copy) sourceLines.set(id, { lines: clauseCount(copy.join('\n')), characters: bareHan(copy.join('')).length });
    }
    const sources = [];
    const units = chineseUnits(p.text, true, id, sources);
    readingSources.set(id, sources);
    const chars = units.filter((u) => u.req !== undefined).length;
    return {
      id,
      lessonID: id,
      title: p.title,
      author: p.author,
      dynasty: p.dynasty,
      form: p.form,
      difficulty: difficultyFor(chars),
      lines: p.lines,
      text: p.text,
      units,
    };
  });
  const unknown = [...Object.keys(META), ...Object.keys(LEFT_OUT_COPIES)].filter((id) => !ids.has(id));
  if (unknown.length) throw new Error(`poem fixes for unknown ids: ${unknown.join(' ')}`);
  // Copies of a poem already in the library are left out after the ids are given, so that
  // no other poem's id changes.
  return poems.filter((p) => !LEFT_OUT_COPIES[p.id]);
}

module.exports = { buildPoems, verseLines, sentences, splitLong, usedTextFixes, readingSources, sourceLines, clauseCount };
