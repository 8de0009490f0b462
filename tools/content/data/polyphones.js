'use strict';
// Corrections to the readings of polyphonic characters. Each entry is a phrase as it
// appears in our texts and its reading, syllable by syllable; "*" keeps the library's
// reading for that position. Longer phrases win over shorter ones.
const PHRASE_OVERRIDES = [
  // 还 huán "to return"
  ['一日还', '* * huán'],
  ['人未还', '* * huán'],
  ['还来就', 'huán * *'],
  ['照我还', '* * huán'],
  ['好还乡', '* huán *'],
  ['还乡', 'huán *'],
  ['还回来', 'huán * *'],
  // 少 shào "young"
  ['少小', 'shào *'],
  ['少年', 'shào *'],
  // 衰 cuī in 鬓毛衰
  ['毛衰', '* cuī'],
  // 将 jiàng "general"
  ['飞将', '* jiàng'],
  ['将军', 'jiāng *'],
  // 着 zhuó "to bloom, to wear"
  ['着花', 'zhuó *'],
  // 长 cháng in 长河
  ['长河', 'cháng *'],
  // 行 háng "a row"
  ['一行白鹭', 'yì háng * *'],
];

// Readings of single characters where the library's default is not the most common one
// in running modern text.
const SINGLE_READINGS = {
  '了': 'le',
  '着': 'zhe',
  '得': 'de',
  '只': 'zhǐ',
  '切': 'qiē',
  '应': 'yīng',
  '量': 'liàng',
  // Rare characters of the poems that the library has no reading for.
  '䯄': 'guā',
};

module.exports = { PHRASE_OVERRIDES, SINGLE_READINGS };
