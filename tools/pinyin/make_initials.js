// Writes the table of pinyin initials that the program ships: for every
// Hanzi the dictionary knows, the first letter of its common reading, and,
// where a surname reads differently, the first letter of the surname reading.
//
//   npm ci && node make_initials.js ../../resources/pinyin/initials.txt
//
// Output: comment lines starting with "#", then one line per letter
// "<letter>\t<characters>" (common readings) and one per letter
// "*<letter>\t<characters>" (surname readings that differ).
'use strict';
const fs = require('fs');
const lib = require('pinyin');
const pinyin = lib.default || lib;
const pkg = require('pinyin/package.json');

function initialOf(ch, mode) {
  const r = pinyin(ch, { style: pinyin.STYLE_FIRST_LETTER, heteronym: false, mode });
  const letter = (r[0] && r[0][0]) || '';
  return /^[a-z]$/.test(letter) ? letter : '';
}

const common = {};
const surname = {};
const ranges = [
  [0x3400, 0x4dbf],
  [0x4e00, 0x9fff],
  [0xf900, 0xfaff],
  [0x20000, 0x2ffff],
];
let count = 0;
for (const [from, to] of ranges) {
  for (let cp = from; cp <= to; ++cp) {
    const ch = String.fromCodePoint(cp);
    const c = initialOf(ch, 'normal');
    if (!c)
      continue;
    (common[c] = common[c] || []).push(ch);
    ++count;
    const s = initialOf(ch, 'surname');
    if (s && s !== c)
      (surname[s] = surname[s] || []).push(ch);
  }
}

const out = [
  `# Pinyin initials of Hanzi, from the npm package ${pkg.name} ${pkg.version} (${pkg.license}).`,
  '# Written by tools/pinyin/make_initials.js; do not edit by hand.',
  `# ${count} characters.`,
];
for (const letter of Object.keys(common).sort())
  out.push(letter + '\t' + common[letter].join(''));
for (const letter of Object.keys(surname).sort())
  out.push('*' + letter + '\t' + surname[letter].join(''));
fs.writeFileSync(process.argv[2] || 'initials.txt', out.join('\n') + '\n');
console.log(`${count} characters written`);
