'use strict';
// The reading of every polyphonic character of the poems wherever no phrase of
// polyphones.js or poem_readings.js decides it. Each entry was set after reading every
// line of the library in which the character stands (`node generate.js --readings`
// prints them); the other senses are written as phrases.
const VERSE_READINGS = {
};

module.exports = { VERSE_READINGS };
