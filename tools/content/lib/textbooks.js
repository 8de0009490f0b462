'use strict';
// Game textbooks and their levels for "game_textbooks.json".
const { normalizePinyin, wordPinyin } = require('./pinyin');

const GRADE_NAMES = ['', '一', '二', '三', '四', '五', '六'];
const TERM_NAMES = ['', '上册', '下册'];

function textbookTitle(script, grade, term) {
  const subject = script === 'chinese' ? '语文' : '英语';
  if (grade === 0) return `${subject}综合`;
  return `${subject}${GRADE_NAMES[grade]}年级${TERM_NAMES[term]}`;
}

function shortTitle(grade, term) {
  if (grade === 0) return '综合';
  return `${GRADE_NAMES[grade]}${term === 1 ? '上' : '下'}`;
}

function textbookID(script, grade, term) {
  const prefix = script === 'chinese' ? 'zh' : 'en';
  if (grade === 0) return `${prefix}-mix`;
  return `${prefix}-${grade}${term === 1 ? 'a' : 'b'}`;
}

function gameWord(script, text) {
  if (script === 'chinese') {
    const display = wordPinyin(text);
    return { text, pinyin: normalizePinyin(display), displayPinyin: display, isChinese: true };
  }
  if (!/^[A-Za-z][a-z]*$/.test(text)) throw new Error(`English game word must be letters, capital first at most: ${text}`);
  const typed = text.toLowerCase();
  return { text, pinyin: typed, displayPinyin: text, isChinese: false };
}

// Later grades and later levels of a book fall a little faster and come a little more
// often; grade-less books are neutral.
function scales(grade, levelIndex) {
  const g = grade === 0 ? 4 : grade;
  const speed = 0.8 + 0.06 * (g - 1) + 0.03 * levelIndex;
  const spawn = 1.2 - 0.05 * (g - 1) - 0.03 * levelIndex;
  return { speedScale: Math.round(speed * 100) / 100, spawnScale: Math.round(spawn * 100) / 100 };
}

function buildTextbooks(books, script) {
  const levels = [];
  const textbooks = [];
  for (const b of books) {
    const id = textbookID(script, b.grade, b.term);
    const title = textbookTitle(script, b.grade, b.term);
    const levelIDs = [];
    b.levels.forEach(([levelTitle, wordList], i) => {
      const words = wordList.split(/\s+/).filter(Boolean).map((w) => gameWord(script, w));
      const levelID = `${id}-${i + 1}`;
      levelIDs.push(levelID);
      const sep = script === 'chinese' ? '、' : ', ';
      levels.push({
        id: levelID,
        title: levelTitle,
        subtitle: words.slice(0, 4).map((w) => w.text).join(sep) + ' …',
        textbookID: id,
        textbookTitle: title,
        script,
        words,
        ...scales(b.grade, i),
      });
    });
    textbooks.push({ levelIDs, title, id, shortTitle: shortTitle(b.grade, b.term), grade: b.grade, term: b.term, script });
  }
  return { levels, textbooks };
}

module.exports = { buildTextbooks };
