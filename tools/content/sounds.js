'use strict';
// Synthesises the two key sounds as 16-bit mono PCM WAV files: a soft, short wooden
// click for a correct key and a low, rounded "bonk" for a wrong one. Both stay well under
// 80 ms so that fast typing never blurs them together.
const fs = require('fs');
const path = require('path');

const RATE = 44100;

function wav(samples) {
  const data = Buffer.alloc(samples.length * 2);
  samples.forEach((s, i) => {
    const v = Math.max(-1, Math.min(1, s));
    data.writeInt16LE(Math.round(v * 32767), i * 2);
  });
  const header = Buffer.alloc(44);
  header.write('RIFF', 0);
  header.writeUInt32LE(36 + data.length, 4);
  header.write('WAVE', 8);
  header.write('fmt ', 12);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20); // PCM
  header.writeUInt16LE(1, 22); // mono
  header.writeUInt32LE(RATE, 24);
  header.writeUInt32LE(RATE * 2, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write('data', 36);
  header.writeUInt32LE(data.length, 40);
  return Buffer.concat([header, data]);
}

// Scales to the given peak and fades the first and last few milliseconds so the sound
// starts and stops without a pop.
function finish(samples, peak, fadeInMs, fadeOutMs) {
  const max = samples.reduce((m, s) => Math.max(m, Math.abs(s)), 0) || 1;
  const fin = Math.round((fadeInMs / 1000) * RATE);
  const fout = Math.round((fadeOutMs / 1000) * RATE);
  return samples.map((s, i) => {
    let g = peak / max;
    if (i < fin) g *= i / fin;
    const fromEnd = samples.length - 1 - i;
    if (fromEnd < fout) g *= fromEnd / fout;
    return s * g;
  });
}

function click() {
  const n = Math.round(0.035 * RATE);
  const out = [];
  for (let i = 0; i < n; i++) {
    const t = i / RATE;
    const body = 0.45 * Math.sin(2 * Math.PI * 520 * t) * Math.exp(-t / 0.009);
    const tick = Math.sin(2 * Math.PI * 1850 * t) * Math.exp(-t / 0.0045);
    const air = 0.25 * Math.sin(2 * Math.PI * 3700 * t) * Math.exp(-t / 0.0025);
    out.push(body + tick + air);
  }
  return finish(out, 0.6, 0.6, 4);
}

function error() {
  const n = Math.round(0.075 * RATE);
  const out = [];
  let phase = 0;
  for (let i = 0; i < n; i++) {
    const t = i / RATE;
    // A gentle downward glide from 310 Hz to 200 Hz with a few soft harmonics.
    const f = 200 + 110 * Math.exp(-t / 0.02);
    phase += (2 * Math.PI * f) / RATE;
    const tone = Math.sin(phase) + 0.45 * Math.sin(2 * phase) + 0.18 * Math.sin(3 * phase);
    out.push(tone * Math.exp(-t / 0.03));
  }
  return finish(out, 0.65, 2.5, 8);
}

function writeSounds(dir) {
  fs.mkdirSync(dir, { recursive: true });
  for (const [name, samples] of [['click.wav', click()], ['error.wav', error()]]) {
    const file = path.join(dir, name);
    fs.writeFileSync(file, wav(samples));
    console.log(`wrote ${name} (${Math.round((samples.length / RATE) * 1000)} ms)`);
  }
}

module.exports = { writeSounds };

if (require.main === module) writeSounds(path.resolve(__dirname, '..', '..', 'assets', 'sounds'));
