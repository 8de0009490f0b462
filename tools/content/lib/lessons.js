'use strict';
// Lesson builders: English practice text with every character typed as itself, Chinese
// text broken into short lines with pinyin units.
const { chineseUnits, isHan } = require('./pinyin');

const ENGLISH_LINE = 60;
const CHINESE_LINE = 22;

// Units of an English text whose lines are already laid out: each character is typed
// exactly as shown (spaces included), lines are separated by line-break units.
function englishUnits(lines) {
  const units = [];
  lines.forEach((line, i) => {
    if (i > 0) units.push({ c: '\n', nl: true });
    for (const ch of line) units.push({ c: ch, req: ch });
  });
  return units;
}

// Word-wraps a paragraph to at most `width` characters a line. The space after the
// last word of a line stays on that line, so the learner types it as in running text.
function wrapEnglish(paragraph, width = ENGLISH_LINE) {
  const words = paragraph.split(/\s+/).filter(Boolean);
  const lines = [];
  let line = '';
  for (const w of words) {
    if (line && line.length + w.length + 1 > width) {
      lines.push(line);
      line = '';
    }
    line += w + ' ';
  }
  if (line) lines.push(line.trimEnd());
  return lines;
}

function englishParagraphLines(text) {
  const paragraphs = text.split(/\n\s*\n|\n/).map((p) => p.trim()).filter(Boolean);
  const lines = [];
  paragraphs.forEach((p, i) => {
    const wrapped = wrapEnglish(p);
    if (i < paragraphs.length - 1) wrapped[wrapped.length - 1] += ' ';
    lines.push(...wrapped);
  });
  return lines;
}

const CLAUSE_END = /[，、：；。？！]/;
const CLOSERS = /[”’」』）》]/;

// Clauses of a Chinese paragraph, each with its punctuation (a closing quote stays with
// the clause it closes).
function clauses(paragraph) {
  const chars = [...paragraph];
  const out = [];
  let cur = '';
  for (let i = 0; i < chars.length; i++) {
    cur += chars[i];
    if (CLAUSE_END.test(chars[i])) {
      while (i + 1 < chars.length && CLOSERS.test(chars[i + 1])) cur += chars[++i];
      out.push(cur);
      cur = '';
    }
  }
  if (cur) out.push(cur);
  return out;
}

// Lines of a Chinese text: whole clauses packed into lines of at most 22 characters;
// paragraphs always start a new line.
function chineseLines(text, width = CHINESE_LINE) {
  const lines = [];
  for (const p of text.split(/\n+/).map((x) => x.trim()).filter(Boolean)) {
    let line = '';
    for (const c of clauses(p)) {
      const len = [...c].length;
      if (line && [...line].length + len > width) { lines.push(line); line = ''; }
      if (len > width) {
        const cs = [...c];
        for (let i = 0; i < cs.length; i += width) {
          const part = cs.slice(i, i + width).join('');
          if (i + width < cs.length) lines.push(part); else line = part;
        }
      } else {
        line += c;
      }
    }
    if (line) lines.push(line);
  }
  return lines;
}

function joinText(units) {
  return units.map((u) => u.c).join('');
}

function typeable(units) {
  return units.filter((u) => u.req !== undefined).length;
}

function keyboardLesson(l) {
  const units = englishUnits(l.lines);
  return { id: l.id, mode: 'keyboard', title: l.title, subtitle: l.subtitle, difficulty: l.difficulty, text: joinText(units), units };
}

function wordsLesson(l) {
  const words = l.words.split(/\s+/).filter(Boolean);
  const units = englishUnits(wrapEnglish(words.join(' ')));
  const subtitle = `${l.subtitle} · ${words.length} 词`;
  return { id: l.id, mode: 'words', title: l.title, subtitle, difficulty: l.difficulty, text: joinText(units), units };
}

function articleLesson(l) {
  const units = englishUnits(englishParagraphLines(l.text));
  return { id: l.id, mode: 'articles', title: l.title, subtitle: l.subtitle, difficulty: l.difficulty, text: joinText(units), units };
}

function chineseLesson(l) {
  const text = chineseLines(l.text).join('\n');
  const units = chineseUnits(text);
  return { id: l.id, mode: 'chinese', title: l.title, subtitle: l.subtitle, difficulty: l.difficulty, text, units };
}

module.exports = {
  keyboardLesson, wordsLesson, articleLesson, chineseLesson,
  wrapEnglish, chineseLines, clauses, typeable, isHan,
};
