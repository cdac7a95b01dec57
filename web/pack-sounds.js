// Packs the sounds for the page: each file as the differences between
// neighbouring bytes, which gzip compresses far better than the samples
// themselves. The page's start-up undoes it with a running sum.
// Usage: node pack-sounds.js FROM_FOLDER TO_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');

const [from, to] = process.argv.slice(2);
fs.rmSync(to, {recursive: true, force: true});
fs.mkdirSync(to, {recursive: true});
for (const name of fs.readdirSync(from).filter((n) => n.endsWith('.wav')).sort()) {
    const bytes = fs.readFileSync(path.join(from, name));
    const packed = Buffer.alloc(bytes.length);
    let previous = 0;
    for (let i = 0; i < bytes.length; ++i) {
        packed[i] = (bytes[i] - previous) & 0xFF;
        previous = bytes[i];
    }
    fs.writeFileSync(path.join(to, name), packed);
}
