'use strict';
// Readings that hold in one poem only, keyed by the poem's id: [phrase, reading syllable
// by syllable ("*" leaves the position to the other tables), why]. They win over every
// other table, so a phrase read one way in most poems can be read otherwise where the
// textbook's note says so.
const POEM_READINGS = {
  'poem-shanpoyangtongguanhuaigu-zhangyanghao': [
    ['兴，百', 'xīng * *', '兴 xīng, to rise (兴，百姓苦；亡，百姓苦)'],
  ],
};

module.exports = { POEM_READINGS };
