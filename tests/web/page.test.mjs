// The page in a real browser: Debian's Chromium, driven by Playwright, plays the
// built page from a server on 127.0.0.1 as a person would. It clicks to play,
// reaches the title, starts a time trial with a typed name, checks stage 1's
// blocks and the pause on Esc, reloads and finds the name again, and keeps the
// console free of errors. Usage: node --test page.test.mjs (build/web built).
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(repo, 'build/web');
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Display pixels of the game's screens.
const kWhite = [252, 252, 252];  // the font's colour 0
const kMenuBands = { 'GAME START': 288, RANKING: 320, OPTIONS: 352 };
const kTimeTrialItem = [320, 216];  // the mode select panel's first item
const kNameCell = (ch) => {         // the name entry's grid: 32 characters a row from ' '
    const index = ch.charCodeAt(0) - 32;
    return [32 + 18 * (index % 32) + 9, 288 + 16 * Math.floor(index / 32) + 8];
};
const kBackSpace = [320, 392];
const kOk = [320, 440];

function serve(folder) {
    const server = http.createServer((request, response) => {
        const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://host').pathname));
        fs.readFile(path.join(folder, name), (error, data) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, { 'Content-Type': kTypes[path.extname(name)] ?? 'application/octet-stream' });
            response.end(data);
        });
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The sprite sheet's colour table: everything the title draws comes from it.
function sheetColours() {
    const bmp = fs.readFileSync(path.join(repo, 'assets/bitmap.bmp'));
    const table = 14 + bmp.readUInt32LE(14);
    const colours = new Set();
    for (let i = 0; i < 256; ++i)
        colours.add((bmp[table + 4 * i + 2] << 16) | (bmp[table + 4 * i + 1] << 8) | bmp[table + 4 * i]);
    return colours;
}

// Stage 1 from the stages' source text: 26 rows of 15 cells.
function firstStage() {
    const lines = fs.readFileSync(path.join(repo, 'tools/stagegen/stages.txt'), 'utf8').split('\n');
    const heading = lines.findIndex((line) => line.startsWith('== 01 '));
    return lines.slice(heading + 1, heading + 27);
}

describe('the page in Chromium', () => {
    let server, context, page, origin, scale, box;
    const consoleMessages = [];
    const timings = {};

    // The canvas's pixels as [r, g, b] rows, read in the page.
    async function canvasPixels(top = 0, rows = 480, on = page) {
        const base64 = await on.evaluate(([y, h]) => {
            // A copy to read from, so reading leaves the game's canvas as it is.
            const copy = new OffscreenCanvas(640, h).getContext('2d', { willReadFrequently: true });
            copy.drawImage(Module.canvas, 0, -y);
            const bytes = copy.getImageData(0, 0, 640, h).data;
            let text = '';
            for (let i = 0; i < bytes.length; i += 0x8000)
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            return btoa(text);
        }, [top, rows]);
        const bytes = Buffer.from(base64, 'base64');
        return { at: (x, y) => [...bytes.subarray(4 * ((y - top) * 640 + x), 4 * ((y - top) * 640 + x) + 3)], bytes };
    }

    // Where the font's white lies in a 16-row text band: [left, right], or null.
    async function whiteSpan(top, on = page) {
        const pixels = await canvasPixels(top, 16, on);
        let left = 640, right = -1;
        for (let y = top; y < top + 16; ++y) {
            for (let x = 0; x < 640; ++x) {
                if (pixels.at(x, y).every((v, i) => v === kWhite[i])) {
                    left = Math.min(left, x);
                    right = Math.max(right, x);
                }
            }
        }
        return right < 0 ? null : [left, right];
    }

    async function moveTo([x, y]) {
        await page.mouse.move(box.x + (x + 0.5) * scale, box.y + (y + 0.5) * scale, { steps: 4 });
    }

    async function clickAt(point) {
        await moveTo(point);
        await page.waitForTimeout(50);
        await page.mouse.down();
        await page.waitForTimeout(50);
        await page.mouse.up();
    }

    async function waitFor(what, condition, timeout = 15000) {
        const end = Date.now() + timeout;
        while (!(await condition())) {
            assert.ok(Date.now() < end, `waited ${timeout} ms for ${what}`);
            await page.waitForTimeout(50);
        }
    }

    // The settings file as the browser's storage holds it.
    function storedSettings() {
        return page.evaluate(() => new Promise((resolve) => {
            const request = indexedDB.open('/saves');
            request.onerror = () => resolve('');
            request.onsuccess = () => {
                const db = request.result;
                if (!db.objectStoreNames.contains('FILE_DATA')) {
                    db.close();
                    resolve('');
                    return;
                }
                const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/saves/talus130.sys');
                get.onsuccess = () => {
                    db.close();
                    resolve(get.result ? new TextDecoder().decode(get.result.contents) : '');
                };
            };
        }));
    }

    async function loadAndPlay() {
        await page.waitForFunction(() => document.getElementById('prompt').textContent === 'Click to play');
        timings.ready = await page.evaluate(() => performance.now());
        ({ box, scale } = await page.evaluate(() => {
            const r = Module.canvas.getBoundingClientRect();
            return { box: { x: r.left, y: r.top }, scale: r.width / 640 };
        }));
        await clickAt([600, 120]);
        const clicked = Date.now();
        await waitFor('the title menu', async () => {
            const span = await whiteSpan(kMenuBands['GAME START']);
            return span && Math.abs((span[0] + span[1]) / 2 - 320) <= 4;
        });
        timings.clickToTitle = Date.now() - clicked;
    }

    before(async () => {
        server = await serve(site);
        origin = `http://127.0.0.1:${server.address().port}`;
        context = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(os.tmpdir(), 'talus-chromium-')), {
            executablePath: '/usr/bin/chromium',
            headless: true,
            viewport: { width: 1300, height: 1000 },
            args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                   '--disable-component-update', '--disable-sync'],
        });
        page = context.pages()[0] ?? (await context.newPage());
        page.on('console', (message) => consoleMessages.push(`${message.type()}: ${message.text()}`));
        page.on('pageerror', (error) => consoleMessages.push(`pageerror: ${error.message}`));
        page.on('requestfailed', (request) => consoleMessages.push(`requestfailed: ${request.url()}`));
    });

    after(async () => {
        await context?.close();
        server?.close();
    });

    it('starts on a click and shows the title in the sheet\'s colours, scaled by a whole factor', async () => {
        await page.goto(`${origin}/talus.html`);
        await loadAndPlay();
        console.log(`page load to "Click to play": ${timings.ready.toFixed(0)} ms; click to title: ` +
                    `${timings.clickToTitle} ms (the game shows "Now Loading..." for 1 s)`);
        assert.equal(scale, 2, 'a 1300 x 976 stage fits the picture twice');
        assert.equal(await page.evaluate(() => getComputedStyle(Module.canvas).imageRendering), 'pixelated');

        const spans = {};
        for (const [text, top] of Object.entries(kMenuBands)) {
            spans[text] = await whiteSpan(top);
            assert.ok(spans[text], `${text} is drawn`);
            assert.ok(Math.abs((spans[text][0] + spans[text][1]) / 2 - 320) <= 4, `${text} is centred`);
        }
        const width = (span) => span[1] - span[0];
        assert.ok(width(spans['GAME START']) > width(spans.RANKING) + 20);
        assert.equal(await whiteSpan(256), null, 'nothing between the version and the menu');

        // Any byte order but the canvas's would show colours the sheet does not have.
        const colours = sheetColours();
        const { bytes } = await canvasPixels();
        const foreign = new Set();
        for (let i = 0; i < bytes.length; i += 4) {
            const colour = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
            if (!colours.has(colour))
                foreign.add(colour.toString(16));
            assert.equal(bytes[i + 3], 255);
        }
        assert.deepEqual([...foreign], []);
    });

    it('plays the title music through Web Audio', async () => {
        const peak = await page.evaluate(() => new Promise((resolve) => {
            const analyser = Module.audioContext.createAnalyser();
            Module.audioNode.connect(analyser);
            setTimeout(() => {
                const samples = new Float32Array(analyser.fftSize);
                analyser.getFloatTimeDomainData(samples);
                Module.audioNode.disconnect(analyser);
                resolve(Math.max(...samples.map(Math.abs)));
            }, 500);
        }));
        assert.ok(peak > 0.02, `peak ${peak}`);
    });

    it('unpacks every sound as it is in wave/', async () => {
        const names = fs.readdirSync(path.join(repo, 'wave')).filter((n) => n.endsWith('.wav'));
        assert.equal(names.length, 20);
        const digests = await page.evaluate(async (files) => {
            const out = {};
            for (const name of files) {
                const digest = await crypto.subtle.digest('SHA-256', Module.FS.readFile(`/talus/wave/${name}`));
                out[name] = [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
            }
            return out;
        }, names);
        for (const name of names) {
            const expected = createHash('sha256').update(fs.readFileSync(path.join(repo, 'wave', name))).digest('hex');
            assert.equal(digests[name], expected, name);
        }
    });

    it('goes from GAME START through a typed name into stage 1 with its blocks', async () => {
        await clickAt([320, kMenuBands['GAME START'] + 8]);
        await page.waitForTimeout(600);  // the panel grows
        await clickAt(kTimeTrialItem);
        await waitFor('the name entry', async () => (await whiteSpan(kOk[1] - 8)) !== null);
        for (const ch of 'WEB') {
            await clickAt(kNameCell(ch));
            await page.waitForTimeout(100);
        }
        await clickAt(kOk);
        await moveTo([320, 470]);

        const stage = firstStage();
        const cellCentre = (row, column) => [32 + 32 * column, 24 + 16 * row];
        let mismatch = 'not looked yet';
        await waitFor('stage 1\'s blocks', async () => {
            const pixels = await canvasPixels(0, 432);
            mismatch = null;
            for (let row = 0; row < 26 && !mismatch; ++row) {
                for (let column = 0; column < 15 && !mismatch; ++column) {
                    const [r, g, b] = pixels.at(...cellCentre(row, column));
                    const cell = stage[row][column];
                    const seen = r + g + b < 40 ? '.' : r > g && b > g ? 'm' : g > b ? 'o' : '?';
                    if (seen !== cell)
                        mismatch = `row ${row} column ${column}: ${cell} expected, ${seen} seen (${r}, ${g}, ${b})`;
                }
            }
            return mismatch === null;
        });
    });

    it('keeps the typed name in the browser\'s storage', async () => {
        await waitFor('the settings stored', async () => (await storedSettings()).endsWith('$WEB$\0'), 5000);
    });

    it('opens the pause panel on Esc, which frees the pointer', async () => {
        const empty = async () => {
            const { bytes } = await canvasPixels(200, 120);
            let lit = 0;
            for (let y = 0; y < 120; ++y)
                for (let x = 150; x < 360; ++x)
                    lit += bytes[4 * (y * 640 + x)] + bytes[4 * (y * 640 + x) + 1] > 60 ? 1 : 0;
            return lit;
        };
        assert.ok((await empty()) < 100, 'the field below the blocks is dark');
        assert.equal(await page.evaluate(() => document.pointerLockElement?.id), 'canvas', 'held in play');
        await page.keyboard.press('Escape');
        await waitFor('the pause panel', async () => (await empty()) > 5000);
        assert.equal(await page.evaluate(() => document.pointerLockElement), null);
    });

    it('finds the name again after a reload: BACK SPACE shortens it', async () => {
        await page.reload();
        await loadAndPlay();
        await clickAt([320, kMenuBands['GAME START'] + 8]);
        await page.waitForTimeout(600);
        await clickAt(kTimeTrialItem);
        await waitFor('the name entry', async () => (await whiteSpan(kOk[1] - 8)) !== null);
        await clickAt(kBackSpace);
        await waitFor('the shortened name stored', async () => (await storedSettings()).endsWith('$WE$\0'), 5000);
    });

    it('shows the sound library\'s message over the page without Web Audio, and plays on silently', async () => {
        const silent = await context.newPage();
        const errors = [];
        silent.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
        await silent.addInitScript(() => {
            delete window.AudioContext;
            delete window.webkitAudioContext;
        });
        await silent.goto(`${origin}/talus.html`);
        await silent.waitForFunction(() => document.getElementById('prompt').textContent === 'Click to play');
        await silent.mouse.click(650, 400);
        await silent.waitForFunction(() => !document.getElementById('message').hidden);
        const shown = await silent.evaluate(() => [document.getElementById('message-caption').textContent,
                                                    document.getElementById('message-text').textContent]);
        assert.deepEqual(shown, ['Sonara Error', 'LoadLibrary Failed (DSOUND.DLL)']);
        assert.deepEqual(errors, ['Sonara Error: LoadLibrary Failed (DSOUND.DLL)']);
        await silent.click('#message-ok');
        assert.equal(await silent.evaluate(() => document.getElementById('message').hidden), true);
        await waitFor('the title without sound', async () => (await whiteSpan(kMenuBands['GAME START'], silent)) !== null);
        await silent.close();
    });

    it('shows no error, no message box and no warning but the script processor\'s', async () => {
        assert.equal(await page.evaluate(() => document.getElementById('message').hidden), true);
        const unexpected = consoleMessages.filter((m) => !/^warning: The ScriptProcessorNode is deprecated/.test(m));
        assert.deepEqual(unexpected, []);
    });
});
