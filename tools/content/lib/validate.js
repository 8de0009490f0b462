'use strict';
// Checks the generated content against the rules the app and the learner rely on. The
// generator refuses to write anything that fails here.
const { normalizePinyin, isHan } = require('./pinyin');
const { KNOWN_READINGS } = require('../data/known_readings');
const { REQUIRED_POEMS } = require('../data/required_poems');
const { RARE_CHARACTERS } = require('../data/rare_characters');
const { LINE_COUNTS } = require('../data/poem_fixes');
const { isPolyphonic } = require('./polyphones');
const { clauseCount } = require('./poems');

// The Chinese characters of GB 2312 (rows 16–87), read through the platform's GBK decoder.
function gb2312Characters() {
  const decoder = new TextDecoder('gbk');
  const set = new Set();
  for (let row = 0xb0; row <= 0xf7; row++) {
    for (let col = 0xa1; col <= 0xfe; col++) {
      const ch = decoder.decode(Uint8Array.from([row, col]));
      if (isHan(ch)) set.add(ch);
    }
  }
  return set;
}

// Every character of the poems and Chinese lessons is an everyday simplified character
// or one of the reviewed rare characters, so no traditional or variant form slips in.
function checkCharacters(texts) {
  const common = gb2312Characters();
  check(common.size === 6763, `GB 2312 has ${common.size} characters here, not 6763`);
  const rare = new Set([...Object.values(RARE_CHARACTERS).join('')]);
  const used = new Set();
  for (const [owner, text] of texts) {
    for (const ch of text) {
      if (!isHan(ch) || common.has(ch)) continue;
      used.add(ch);
      check(rare.has(ch), `${owner}: ${ch} is not an everyday simplified character`);
    }
  }
  for (const ch of rare) check(used.has(ch), `rare character ${ch} is no longer used`);
}

const MODES = ['keyboard', 'words', 'articles', 'chinese', 'free', 'game'];

let problems = [];

function check(cond, msg) {
  if (!cond) problems.push(msg);
  return Boolean(cond);
}

function lineTexts(units) {
  const lines = [];
  let cur = '';
  for (const u of units) {
    if (u.nl) { lines.push(cur); cur = ''; } else cur += u.c;
  }
  if (cur) lines.push(cur);
  return lines;
}

function checkUnits(owner, units, chinese) {
  check(Array.isArray(units) && units.length > 0, `${owner}: no units`);
  for (const u of units) {
    check(typeof u.c === 'string' && u.c.length > 0, `${owner}: unit without text`);
    if (u.nl) {
      check(u.c === '\n' && u.req === undefined, `${owner}: line break must not be typed`);
      continue;
    }
    if (chinese) {
      if (isHan(u.c)) {
        check(typeof u.py === 'string' && u.py.length > 0, `${owner}: ${u.c} has no pinyin`);
        check(u.req === normalizePinyin(u.py), `${owner}: ${u.c} req ${u.req} != typed form of ${u.py}`);
        check(/^[a-z]+$/.test(u.req), `${owner}: ${u.c} req ${u.req}`);
      } else if (/^[A-Za-z0-9]$/.test(u.c)) {
        check(u.req === u.c.toLowerCase(), `${owner}: ${u.c} req`);
      } else {
        check(u.req === undefined && u.py === undefined, `${owner}: punctuation ${u.c} is typed`);
      }
    } else {
      check(u.req === u.c, `${owner}: ${JSON.stringify(u.c)} must be typed as itself`);
      check(/^[\x20-\x7e]$/.test(u.c), `${owner}: ${JSON.stringify(u.c)} is not on a standard keyboard`);
    }
  }
  check(units[0].req !== undefined && !units[units.length - 1].nl, `${owner}: starts or ends with a passed-over unit`);
}

function typeable(units) {
  return units.filter((u) => u.req !== undefined).length;
}

function checkLesson(l, seen) {
  const owner = `${l.mode}/${l.id}`;
  check(MODES.includes(l.mode), `${owner}: mode`);
  for (const k of ['id', 'title', 'subtitle', 'text']) check(typeof l[k] === 'string' && l[k], `${owner}: ${k}`);
  check(Number.isInteger(l.difficulty) && l.difficulty >= 1 && l.difficulty <= 3, `${owner}: difficulty`);
  check(/^[a-z0-9]+(-[a-z0-9]+)*$/.test(l.id), `${owner}: id is not readable`);
  const key = `${l.mode}:${l.id}`;
  check(!seen.has(key), `${owner}: duplicate id`);
  seen.add(key);
  const chinese = l.mode === 'chinese';
  checkUnits(owner, l.units, chinese);
  check(l.units.map((u) => u.c).join('') === l.text, `${owner}: text differs from its units`);
  const width = chinese ? 22 : 60;
  for (const line of lineTexts(l.units)) {
    check([...line].length <= width, `${owner}: line too long (${[...line].length}): ${line}`);
  }
}

function checkKeyboard(lessons, sources) {
  check(lessons[0].id === 'kb-home', 'the first keyboard lesson is kb-home');
  for (const s of sources) {
    if (!s.keys) continue;
    for (const line of s.lines) {
      for (const ch of line) {
        check(s.keys.includes(ch), `keyboard/${s.id}: "${ch}" is not taught yet (${line})`);
      }
    }
  }
  for (const l of lessons) check(typeable(l.units) >= 60, `keyboard/${l.id}: fewer than 60 keys`);
}

function checkPoem(p, ids) {
  const owner = `poem/${p.id}`;
  for (const k of ['id', 'lessonID', 'title', 'author', 'dynasty', 'form', 'text']) {
    check(typeof p[k] === 'string' && p[k], `${owner}: ${k}`);
  }
  check(!ids.has(p.id) && !ids.has(p.lessonID), `${owner}: duplicate id`);
  ids.add(p.id);
  ids.add(p.lessonID);
  check(Number.isInteger(p.difficulty) && p.difficulty >= 1 && p.difficulty <= 3, `${owner}: difficulty`);
  check(Array.isArray(p.lines) && p.lines.length > 0, `${owner}: lines`);
  check(p.lines.join('\n') === p.text, `${owner}: text differs from lines`);
  check(!/[()（）\s□]/.test(p.lines.join('')), `${owner}: editorial marks left in ${p.text}`);
  for (const line of p.lines) check([...line].length <= 22, `${owner}: line too long: ${line}`);
  checkUnits(owner, p.units, true);
  check(p.units.map((u) => u.c).join('') === p.text, `${owner}: text differs from its units`);
}

function checkKnownReadings(poems) {
  for (const [line, ch, reading] of KNOWN_READINGS) {
    const poem = poems.find((p) => p.text.includes(line));
    if (!check(poem, `known line not in any poem: ${line}`)) continue;
    const chars = [...poem.text];
    const start = poem.text.indexOf(line);
    const offset = [...poem.text.slice(0, start)].length + [...line].indexOf(ch);
    // Units are one per code point of the text.
    const unit = poem.units[offset];
    if (!check(unit && unit.c === chars[offset], `unit alignment in ${poem.id}`)) continue;
    check(unit.py === reading, `${line}: ${ch} reads ${unit.py}, expected ${reading}`);
  }
}

// Every required poem that the list places in the library is there under its textbook
// title (or that title followed by "·" and the opening words or a subtitle), by the same
// poet and dynasty, and holds its opening words.
function checkRequiredPoems(poems) {
  const bare = (s) => s.replace(/[^\u3400-\u9fff]/g, '');
  for (const [, title, author, dynasty, opening, id] of REQUIRED_POEMS) {
    const hits = poems.filter((p) => bare(p.text).includes(bare(opening)));
    if (!id) {
      check(hits.length === 0, `required poem ${title} is in the library as ${hits.map((p) => p.id).join(' ')}`);
      continue;
    }
    const poem = poems.find((p) => p.id === id);
    if (!check(poem, `required poem ${title}: no poem ${id}`)) continue;
    const want = title.replace(/（(其[^）]+)）/, '·$1');
    check(poem.title === want || poem.title.startsWith(`${want}·`), `required poem ${id}: title ${poem.title}, textbook ${title}`);
    if (!author.startsWith('《')) check(poem.author === author, `required poem ${id}: author ${poem.author}, textbook ${author}`);
    check(poem.dynasty === dynasty, `required poem ${id}: dynasty ${poem.dynasty}, textbook ${dynasty}`);
    check(hits.includes(poem), `required poem ${id} does not hold ${opening}`);
  }
}

const bareHan = (s) => s.replace(/[^\u3400-\u9fff]/g, '');

// No poem is stored twice: not under the same title and poet, not with the same text,
// and not with most of its lines in common with another poem (a copy with a few
// characters changed, or under another title).
function checkDuplicates(poems) {
  const byName = new Map();
  const byText = new Map();
  const byClause = new Map();
  const clauses = poems.map((p) => [...new Set(p.text.split(/[，。？！；、：\n]/).map(bareHan).filter((c) => c.length >= 4))]);
  poems.forEach((p, i) => {
    const name = `${p.title}|${p.author}`;
    check(!byName.has(name), `poem/${p.id}: ${p.title} by ${p.author} is stored twice (also ${byName.get(name)})`);
    byName.set(name, p.id);
    const text = bareHan(p.text);
    check(!byText.has(text), `poem/${p.id}: the text of ${byText.get(text)} is stored twice`);
    byText.set(text, p.id);
    for (const c of clauses[i]) {
      if (!byClause.has(c)) byClause.set(c, []);
      byClause.get(c).push(i);
    }
  });
  const shared = new Map();
  for (const list of byClause.values()) {
    for (let a = 0; a < list.length; a++) {
      for (let b = a + 1; b < list.length; b++) {
        const key = `${list[a]},${list[b]}`;
        shared.set(key, (shared.get(key) || 0) + 1);
      }
    }
  }
  for (const [key, n] of shared) {
    const [a, b] = key.split(',').map(Number);
    if (n >= 3 && n * 2 >= Math.min(clauses[a].length, clauses[b].length)) {
      check(false, `poem/${poems[b].id}: ${n} of its lines are also in poem/${poems[a].id}; the poem is stored twice`);
    }
  }
}

// Chinese text carries full-width punctuation only: a half-width comma or stop inside a
// poem, a poem's title or a Chinese lesson is a corpus or typing error.
function checkFullWidth(owner, text) {
  const m = /.{0,6}[!-\/:-@\[-`{-~].{0,6}/u.exec(text.replace(/\n/g, ' '));
  check(!m || !/[\u3400-\u9fff]/.test(m[0]), `${owner}: half-width punctuation in Chinese text: ${m && m[0]}`);
}

// An anthology poem has as many verse lines as the fullest copy of it in the complete
// collections, unless LINE_COUNTS records why it differs. Punctuation alone (the same
// characters cut into other clauses) is no difference.
function checkLineCounts(poems, sourceLines) {
  const seen = new Set();
  for (const p of poems) {
    const src = sourceLines.get(p.id);
    const lines = clauseCount(p.text);
    const recorded = LINE_COUNTS[p.id];
    if (recorded) {
      seen.add(p.id);
      check(recorded.why, `poem/${p.id}: the recorded line count gives no reason`);
      check(recorded.lines === lines, `poem/${p.id}: ${lines} lines, but ${recorded.lines} are recorded`);
      continue;
    }
    if (!src) continue;
    const differs = src.lines !== lines && src.characters !== bareHan(p.text).length;
    check(!differs, `poem/${p.id}: ${lines} lines, but the complete collection holds ${src.lines}; mend the text or record why in LINE_COUNTS`);
  }
  for (const id of Object.keys(LINE_COUNTS)) check(seen.has(id), `line count recorded for unknown poem ${id}`);
}

// Every polyphonic character of every poem has a reading that some table decided: a
// phrase of one poem, a phrase of the common tables, or the character's verse reading.
// The library's guess alone is not enough.
function checkReadingsDecided(poems, readingSources) {
  for (const p of poems) {
    const sources = readingSources.get(p.id);
    if (!check(sources && sources.length === p.units.length, `poem/${p.id}: no reading sources`)) continue;
    p.units.forEach((u, k) => {
      if (u.nl || !isHan(u.c) || !isPolyphonic(u.c)) return;
      const line = p.lines[p.units.slice(0, k).filter((x) => x.nl).length];
      check(sources[k] !== 'library', `poem/${p.id}: no rule decides ${u.c} (${u.py}) in ${line}; add a phrase or a verse reading`);
    });
  }
}

function checkGame(game) {
  check(Array.isArray(game.levels) && Array.isArray(game.textbooks), 'game: levels and textbooks');
  const levels = new Map();
  for (const lv of game.levels) {
    check(!levels.has(lv.id), `level ${lv.id}: duplicate id`);
    levels.set(lv.id, lv);
    check(['english', 'chinese'].includes(lv.script), `level ${lv.id}: script`);
    check(lv.words.length >= 16, `level ${lv.id}: fewer than 16 words`);
    check(typeof lv.speedScale === 'number' && typeof lv.spawnScale === 'number', `level ${lv.id}: scales`);
    for (const w of lv.words) {
      check(/^[a-z]+$/.test(w.pinyin), `level ${lv.id}: ${w.text} typed form ${w.pinyin}`);
      check(w.isChinese === (lv.script === 'chinese'), `level ${lv.id}: ${w.text} script`);
      if (w.isChinese) {
        check(w.pinyin === normalizePinyin(w.displayPinyin), `level ${lv.id}: ${w.text} pinyin`);
        check(w.displayPinyin.split(' ').length === [...w.text].length, `level ${lv.id}: ${w.text} syllables`);
      } else {
        check(w.pinyin === w.text.toLowerCase(), `level ${lv.id}: ${w.text}`);
      }
    }
  }
  const ids = new Set();
  for (const t of game.textbooks) {
    check(!ids.has(t.id), `textbook ${t.id}: duplicate`);
    ids.add(t.id);
    check(t.levelIDs.length >= 4, `textbook ${t.id}: fewer than 4 levels`);
    const words = new Set();
    for (const id of t.levelIDs) {
      const lv = levels.get(id);
      if (!check(lv && lv.textbookID === t.id && lv.textbookTitle === t.title && lv.script === t.script, `textbook ${t.id}: level ${id}`)) continue;
      for (const w of lv.words) {
        check(!words.has(w.text), `textbook ${t.id}: ${w.text} appears twice`);
        words.add(w.text);
      }
    }
    if (t.term === 1) check(t.title.endsWith('上册'), `textbook ${t.id}: title`);
    if (t.term === 2) check(t.title.endsWith('下册'), `textbook ${t.id}: title`);
  }
  for (const g of [1, 2, 3, 4, 5, 6]) {
    for (const s of ['a', 'b']) check(ids.has(`zh-${g}${s}`), `zh-${g}${s} missing`);
  }
  for (const g of [3, 4, 5, 6]) check(game.textbooks.some((t) => t.script === 'english' && t.grade === g), `English grade ${g}`);
  check(game.textbooks.some((t) => t.script === 'english' && t.grade === 0), 'English grade-0 textbook');
}

function validateAll({ catalog, game, pinyin, keyboard, readingSources, sourceLines }) {
  problems = [];
  const seen = new Set();
  catalog.lessons.forEach((l) => checkLesson(l, seen));
  const of = (mode) => catalog.lessons.filter((l) => l.mode === mode);
  checkKeyboard(of('keyboard'), keyboard);
  check(of('keyboard').length >= 24, 'at least 24 keyboard lessons');
  check(of('words').length >= 16, 'at least 16 word lessons');
  check(of('articles').length >= 12, 'at least 12 articles');
  check(of('chinese').length >= 16, 'at least 16 Chinese lessons');
  for (const a of of('articles')) {
    check(a.text.length >= 300 && a.text.length <= 900, `articles/${a.id}: ${a.text.length} characters`);
  }
  for (const c of of('chinese')) {
    const n = typeable(c.units);
    check(n >= 40 && n <= 300, `chinese/${c.id}: ${n} characters`);
  }
  const ids = new Set(of('chinese').map((l) => l.id));
  catalog.poems.forEach((p) => checkPoem(p, ids));
  check(catalog.poems.length >= 300, 'at least 300 poems');
  checkKnownReadings(catalog.poems);
  checkDuplicates(catalog.poems);
  for (const p of catalog.poems) checkFullWidth(`poem/${p.id}`, `${p.title} ${p.author} ${p.text}`);
  for (const l of of('chinese')) checkFullWidth(`chinese/${l.id}`, `${l.title} ${l.text}`);
  checkLineCounts(catalog.poems, sourceLines);
  checkReadingsDecided(catalog.poems, readingSources);
  checkRequiredPoems(catalog.poems);
  checkCharacters([
    ...catalog.poems.map((p) => [`poem/${p.id}`, p.title + p.author + p.text]),
    ...of('chinese').map((l) => [`chinese/${l.id}`, l.title + l.text]),
    ...game.levels.flatMap((lv) => lv.words.map((w) => [`level ${lv.id}`, w.text])),
  ]);
  const dynastyOf = new Map();
  for (const p of catalog.poems) {
    if (p.author === '佚名' || p.author === '无名氏') continue;
    const d = dynastyOf.get(p.author);
    check(!d || d === p.dynasty, `poet ${p.author} listed under ${d} and ${p.dynasty}`);
    dynastyOf.set(p.author, p.dynasty);
  }
  checkGame(game);
  const n = Object.keys(pinyin).length;
  check(n >= 20000, `pinyin table has only ${n} characters`);
  for (const [ch, py] of Object.entries(pinyin)) {
    check([...ch].length === 1 && isHan(ch) && /^[a-zāáǎàēéěèêīíǐìōóǒòūúǔùǖǘǚǜüńňǹḿ]+$/.test(py), `pinyin ${ch} ${py}`);
  }
  if (problems.length) {
    throw new Error(`content check failed:\n  ${problems.join('\n  ')}`);
  }
}

module.exports = { validateAll };
