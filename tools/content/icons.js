'use strict';
// Draws the Typeloom logo: a blue-to-violet tile with a white woven lattice, two warp
// and two weft threads passing over and under each other (a loom, and the 田 of the
// practice grid). Every size is rendered on its own pixel grid, with the threads snapped
// to whole pixels and the over-under gaps left out where they would only blur, so the
// mark stays crisp down to 16 pixels.
//   assets/images/app_logo.png      256 x 256, full-bleed (the app rounds its corners)
//   host/resources/typeloom.ico     16 to 256 pixels, rounded tile on transparency
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const FROM = [0x3b, 0x82, 0xf6];
const TO = [0x7c, 0x5c, 0xf0];
const SS = 4; // supersampling per axis

const CRC_TABLE = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const td = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(td));
  return Buffer.concat([len, td, crc]);
}

function png(size, rgba) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8; ihdr[9] = 6; ihdr[10] = 0; ihdr[11] = 0; ihdr[12] = 0;
  const raw = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    raw[y * (size * 4 + 1)] = 0;
    rgba.copy(raw, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// Signed distance from (x, y) to a rounded rectangle (centre cx, cy; half sizes hw, hh).
function roundRect(x, y, cx, cy, hw, hh, r) {
  const qx = Math.abs(x - cx) - hw + r;
  const qy = Math.abs(y - cy) - hh + r;
  const ox = Math.max(qx, 0);
  const oy = Math.max(qy, 0);
  return Math.hypot(ox, oy) + Math.min(Math.max(qx, qy), 0) - r;
}

// Thread layout for one size, in pixels: positions and width snapped to the pixel grid.
function layout(size, fullBleed) {
  const margin = fullBleed ? 0 : Math.max(0, Math.round(size * 0.04));
  const tile = size - 2 * margin;
  const w = Math.max(2, Math.round(tile * 0.135));
  const snap = (f) => {
    const c = margin + tile * f;
    // Put the thread's edges on pixel boundaries.
    return Math.round(c - w / 2) + w / 2;
  };
  return {
    margin, tile, w,
    lines: [snap(0.365), snap(0.635)],
    lo: margin + tile * 0.17,
    hi: margin + tile * 0.83,
    gap: size >= 32 ? Math.max(1, tile * 0.04) : 0,
    radius: fullBleed ? 0 : tile * 0.22,
  };
}

function render(size, fullBleed) {
  const L = layout(size, fullBleed);
  const half = L.w / 2;
  const len = (L.hi - L.lo) / 2;
  const mid = (L.hi + L.lo) / 2;
  // Threads: 0, 1 vertical (warp), 2, 3 horizontal (weft).
  const threads = [
    (x, y) => roundRect(x, y, L.lines[0], mid, half, len, half),
    (x, y) => roundRect(x, y, L.lines[1], mid, half, len, half),
    (x, y) => roundRect(x, y, mid, L.lines[0], len, half, half),
    (x, y) => roundRect(x, y, mid, L.lines[1], len, half, half),
  ];
  // Which thread lies on top where warp v meets weft h: a plain weave.
  const over = (v, h) => (((v + h) % 2 === 0) ? v : h + 2);
  const out = Buffer.alloc(size * size * 4);
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let sy = 0; sy < SS; sy++) {
        for (let sx = 0; sx < SS; sx++) {
          const x = px + (sx + 0.5) / SS;
          const y = py + (sy + 0.5) / SS;
          const inTile = fullBleed || roundRect(x, y, size / 2, size / 2, L.tile / 2, L.tile / 2, L.radius) <= 0;
          if (!inTile) continue;
          const t = Math.min(1, Math.max(0, ((x - L.margin) + (y - L.margin)) / (2 * L.tile)));
          let cr = FROM[0] + (TO[0] - FROM[0]) * t;
          let cg = FROM[1] + (TO[1] - FROM[1]) * t;
          let cb = FROM[2] + (TO[2] - FROM[2]) * t;
          const d = threads.map((f) => f(x, y));
          let white = false;
          for (let i = 0; i < 4 && !white; i++) {
            if (d[i] > 0) continue;
            let hidden = false;
            for (let j = 0; j < 4; j++) {
              if ((i < 2) === (j < 2)) continue;
              const v = i < 2 ? i : j;
              const h = i < 2 ? j - 2 : i - 2;
              if (over(v, h) !== i && d[j] <= L.gap) hidden = true;
            }
            if (!hidden) white = true;
          }
          if (white) { cr = 255; cg = 255; cb = 255; }
          r += cr; g += cg; b += cb; a += 1;
        }
      }
      const n = SS * SS;
      const o = (py * size + px) * 4;
      if (a > 0) {
        out[o] = Math.round(r / a);
        out[o + 1] = Math.round(g / a);
        out[o + 2] = Math.round(b / a);
      }
      out[o + 3] = Math.round((a / n) * 255);
    }
  }
  return out;
}

// A classic DIB entry (32-bit BGRA, bottom-up, with an all-clear AND mask).
function dib(size, rgba) {
  const header = Buffer.alloc(40);
  header.writeUInt32LE(40, 0);
  header.writeInt32LE(size, 4);
  header.writeInt32LE(size * 2, 8);
  header.writeUInt16LE(1, 12);
  header.writeUInt16LE(32, 14);
  const pixels = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const s = ((size - 1 - y) * size + x) * 4;
      const d = (y * size + x) * 4;
      pixels[d] = rgba[s + 2];
      pixels[d + 1] = rgba[s + 1];
      pixels[d + 2] = rgba[s];
      pixels[d + 3] = rgba[s + 3];
    }
  }
  const maskRow = Math.ceil(size / 32) * 4;
  return Buffer.concat([header, pixels, Buffer.alloc(maskRow * size)]);
}

function ico(sizes) {
  const images = sizes.map((s) => {
    const rgba = render(s, false);
    return { s, data: s >= 64 ? png(s, rgba) : dib(s, rgba) };
  });
  const dir = Buffer.alloc(6 + 16 * images.length);
  dir.writeUInt16LE(0, 0);
  dir.writeUInt16LE(1, 2);
  dir.writeUInt16LE(images.length, 4);
  let offset = dir.length;
  images.forEach((img, i) => {
    const e = 6 + 16 * i;
    dir[e] = img.s >= 256 ? 0 : img.s;
    dir[e + 1] = img.s >= 256 ? 0 : img.s;
    dir[e + 2] = 0;
    dir[e + 3] = 0;
    dir.writeUInt16LE(1, e + 4);
    dir.writeUInt16LE(32, e + 6);
    dir.writeUInt32LE(img.data.length, e + 8);
    dir.writeUInt32LE(offset, e + 12);
    offset += img.data.length;
  });
  return Buffer.concat([dir, ...images.map((i) => i.data)]);
}

function writeIcons(imagesDir, resourcesDir) {
  fs.mkdirSync(imagesDir, { recursive: true });
  fs.mkdirSync(resourcesDir, { recursive: true });
  fs.writeFileSync(path.join(imagesDir, 'app_logo.png'), png(256, render(256, true)));
  console.log('wrote app_logo.png (256 px)');
  const sizes = [16, 20, 24, 32, 40, 48, 64, 128, 256];
  fs.writeFileSync(path.join(resourcesDir, 'typeloom.ico'), ico(sizes));
  console.log(`wrote typeloom.ico (${sizes.join(', ')} px)`);
}

module.exports = { writeIcons, render, png };

if (require.main === module) {
  const root = path.resolve(__dirname, '..', '..');
  writeIcons(path.join(root, 'assets', 'images'), path.join(root, 'host', 'resources'));
}
