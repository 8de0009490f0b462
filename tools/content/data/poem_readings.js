'use strict';
// Readings that hold in one poem only, keyed by the poem's id: [phrase, reading syllable
// by syllable ("*" leaves the position to the other tables), why]. They win over every
// other table, so a phrase read one way in most poems can be read otherwise where the
// textbook's note says so.
const POEM_READINGS = {
};

module.exports = { POEM_READINGS };
