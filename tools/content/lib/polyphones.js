'use strict';
// Which characters are polyphonic, and the listing of every reading of them across the
// poems that a proofreader goes through (`node generate.js --readings [characters]`).
const { polyphonic } = require('pinyin-pro');
const { isHan } = require('./pinyin');

const cache = new Map();

// A character is polyphonic when the library's dictionary gives it more than one
// reading, tone or neutral tone included.
function isPolyphonic(ch) {
  if (!cache.has(ch)) {
    const all = isHan(ch) ? polyphonic(ch, { type: 'array' })[0] || [] : [];
    cache.set(ch, new Set(all).size > 1);
  }
  return cache.get(ch);
}

// Every occurrence of a polyphonic character in the poems: { ch, reading, source, line,
// at (index of the character in the line), poem }.
function polyphoneOccurrences(poems, sourcesOf) {
  const out = [];
  for (const p of poems) {
    const sources = sourcesOf.get(p.id) || [];
    let line = 0;
    let at = 0;
    p.units.forEach((u, k) => {
      if (u.nl) { line++; at = 0; return; }
      if (isHan(u.c) && isPolyphonic(u.c)) {
        out.push({ ch: u.c, reading: u.py, source: sources[k] || '', line: p.lines[line], at, poem: p });
      }
      at += [...u.c].length;
    });
  }
  return out;
}

// Prints, per polyphonic character (all of them, or those of `only`), each reading with
// the lines it occurs in, the character bracketed, and where the reading came from.
function printReadings(poems, sourcesOf, only) {
  const occ = polyphoneOccurrences(poems, sourcesOf).filter((o) => !only || only.includes(o.ch));
  const byChar = new Map();
  for (const o of occ) {
    if (!byChar.has(o.ch)) byChar.set(o.ch, []);
    byChar.get(o.ch).push(o);
  }
  const chars = [...byChar.keys()].sort((a, b) => byChar.get(b).length - byChar.get(a).length || (a < b ? -1 : 1));
  for (const ch of chars) {
    const list = byChar.get(ch);
    const byReading = new Map();
    for (const o of list) {
      if (!byReading.has(o.reading)) byReading.set(o.reading, []);
      byReading.get(o.reading).push(o);
    }
    const summary = [...byReading].map(([r, l]) => `${r} ${l.length}`).join(' · ');
    console.log(`${ch} (${list.length}): ${summary}`);
    for (const [r, l] of byReading) {
      for (const o of l) {
        const chars = [...o.line];
        const shown = `${chars.slice(0, o.at).join('')}【${ch}】${chars.slice(o.at + 1).join('')}`;
        console.log(`  ${r.padEnd(7)} ${o.source.padEnd(7)} ${shown}  ${o.poem.title} ${o.poem.id}`);
      }
    }
  }
  console.log(`${occ.length} occurrences of ${chars.length} polyphonic characters`);
}

module.exports = { isPolyphonic, polyphoneOccurrences, printReadings };
