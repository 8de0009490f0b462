'use strict';
// Regenerates every content asset of Typeloom from the sources in this folder:
//   assets/data/catalog.json         lessons of the four practice modes and the poems
//   assets/data/game_textbooks.json  word lists of the typing games
//   assets/data/pinyin.json          the character-to-pinyin table
//   assets/sounds/*.wav              key click and error sound
//   assets/images/app_logo.png, host/resources/typeloom.ico
// The output is deterministic: running it twice gives identical files.
const fs = require('fs');
const path = require('path');
const { singleReading, usedOverrides } = require('./lib/pinyin');
const { keyboardLesson, wordsLesson, articleLesson, chineseLesson } = require('./lib/lessons');
const { buildPoems, usedTextFixes, readingSources, sourceLines } = require('./lib/poems');
const { printReadings } = require('./lib/polyphones');
const { buildTextbooks } = require('./lib/textbooks');
const { validateAll } = require('./lib/validate');
const { PHRASE_OVERRIDES, PROSE_OVERRIDES, VERSE_OVERRIDES } = require('./data/polyphones');
const { TEXT_FIXES } = require('./data/text_fixes');
const { writeSounds } = require('./sounds');
const { writeIcons } = require('./icons');

const ROOT = path.resolve(__dirname, '..', '..');
const DATA = path.join(ROOT, 'assets', 'data');

function writeJson(file, value) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, JSON.stringify(value) + '\n');
  const kb = (fs.statSync(file).size / 1024).toFixed(0);
  console.log(`wrote ${path.relative(ROOT, file)} (${kb} KiB)`);
}

function pinyinTable() {
  const table = {};
  const ranges = [[0x3400, 0x4dbf], [0x4e00, 0x9fff]];
  for (const [lo, hi] of ranges) {
    for (let cp = lo; cp <= hi; cp++) {
      const ch = String.fromCodePoint(cp);
      const py = singleReading(ch);
      if (py) table[ch] = py;
    }
  }
  return table;
}

function main() {
  const lessons = [
    ...require('./data/keyboard').map(keyboardLesson),
    ...require('./data/words').map(wordsLesson),
    ...require('./data/articles').map(articleLesson),
    ...require('./data/chinese_lessons').map(chineseLesson),
  ];
  const poems = buildPoems();
  // `--readings [characters]` lists every reading of the polyphonic characters of the
  // poems, line by line, for proofreading, and writes nothing.
  const flag = process.argv.indexOf('--readings');
  if (flag >= 0) {
    const only = process.argv[flag + 1] ? [...process.argv[flag + 1]] : null;
    printReadings(poems, readingSources, only);
    return;
  }
  const zh = buildTextbooks(require('./data/textbooks_zh'), 'chinese');
  const en = buildTextbooks(require('./data/textbooks_en'), 'english');
  const game = { levels: [...zh.levels, ...en.levels], textbooks: [...zh.textbooks, ...en.textbooks] };
  const pinyin = pinyinTable();

  const catalog = { lessons, poems };
  validateAll({ catalog, game, pinyin, keyboard: require('./data/keyboard'), readingSources, sourceLines });

  const unused = [...PHRASE_OVERRIDES, ...PROSE_OVERRIDES, ...VERSE_OVERRIDES].map(([p]) => p).filter((p) => !usedOverrides.has(p));
  if (unused.length) console.log(`note: overrides not used by any text: ${unused.join(' ')}`);
  const unusedFixes = TEXT_FIXES.map(([from]) => from).filter((f) => !usedTextFixes.has(f));
  if (unusedFixes.length) console.log(`note: text fixes that match no poem: ${unusedFixes.join(' ')}`);

  writeJson(path.join(DATA, 'catalog.json'), catalog);
  writeJson(path.join(DATA, 'game_textbooks.json'), game);
  writeJson(path.join(DATA, 'pinyin.json'), pinyin);
  writeSounds(path.join(ROOT, 'assets', 'sounds'));
  writeIcons(path.join(ROOT, 'assets', 'images'), path.join(ROOT, 'host', 'resources'));

  const byMode = {};
  for (const l of lessons) byMode[l.mode] = (byMode[l.mode] || 0) + 1;
  console.log('lessons', byMode, 'poems', poems.length, 'textbooks', game.textbooks.length,
    'levels', game.levels.length, 'pinyin', Object.keys(pinyin).length);
}

main();
