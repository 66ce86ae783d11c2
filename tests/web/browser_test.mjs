// The trainer in headless chromium, end to end: keys go in as the browser's
// key events, the screen is read back cell by cell through window.lorivane.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, openPage, screen, screenText, waitForText, press } from './browser.mjs';

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const shots = process.env.LORIVANE_SHOTS;  // where the screenshots go
let server, chromium;

before(async () => {
  server = await serve(process.env.LORIVANE_SITE);
  chromium = await launch();
});
after(async () => {
  await chromium?.close();
  server?.close();
});

// A fresh page past the title screen, on the main menu.
async function menuPage(query = '') {
  const opened = await openPage(chromium.browser, server.url + '?words=NT' + query);
  await waitForText(opened.page, 'Main Menu');
  return opened;
}

// Keys typed before a dialog shows are dropped: each step waits for its screen.
async function step(page, key, shows) {
  await press(page, key);
  return waitForText(page, shows);
}

test('the title screen, then the main menu with its items and the highlight moving', async () => {
  const { page, console } = await openPage(chromium.browser, server.url);
  await waitForText(page, 'press any key');
  assert.match((await screen(page)).rows[22], /press any key/);
  await press(page, 'Space');
  await waitForText(page, 'Main Menu');
  const menu = await screen(page);
  for (const item of ['Comprehension Test', 'Recognizing Phrases', 'Eye scanning drill', 'Exit this program'])
    assert.ok(menu.rows.some(row => row.includes(item)), item);
  const row = menu.rows.findIndex(r => r.includes('Recognizing Phrases'));
  const column = menu.rows[row].indexOf('Recognizing');
  const unlit = menu.attrs[row][column + 1];
  await press(page, 'ArrowDown');
  await page.waitForFunction((r, c, a) => window.lorivane.cells().attrs[r][c] !== a, {}, row, column + 1, unlit);
  if (shots) await page.screenshot({ path: join(shots, 'web-menu.png') });
  assert.deepEqual(console.filter(line => line.startsWith('page error')), []);
  await page.close();
});

test('a comprehension test on a shipped article through to its score', async () => {
  const { page } = await menuPage();
  await step(page, 'Enter', 'Press SPACE to continue');
  await step(page, 'Space', 'BEES.CMP');
  await chooseFile(page, 'BEES.CMP');
  await step(page, 'Enter', 'While reading article');
  await step(page, 'Space', 'HOW BEES FIND FLOWERS');
  await step(page, 'Escape', 'Words per minute');
  const numbered = n => `Question ${String(n).padStart(2, '0')} of 10`;
  await step(page, 'Space', numbered(1));
  for (let question = 2; question <= 10; ++question) await step(page, 'a', numbered(question));
  const score = await step(page, 'a', /Out of 10 questions, you answered \d\d correctly/);
  assert.match(score, /Your reading speed of \d+ is (VALID|INVALID)/);
  await page.close();
});

test('one recognition question: the flash lasts whole frames of the animation clock', async () => {
  const { page, console } = await menuPage('&flashlog=1');
  await step(page, 'ArrowDown', 'Main Menu');
  await press(page, 'Enter');
  await waitForText(page, 'Press SPACE to continue');
  await step(page, 'Space', /level/i);
  await step(page, '1', 'Press SPACE to view a word');
  await step(page, 'Space', 'Which word');
  const choices = (await screen(page)).rows.filter(row => /║ [a-z]+ +║/.test(row));
  assert.equal(choices.length, 5, 'five similar words to choose from');
  if (shots) await page.screenshot({ path: join(shots, 'web-recognition-choices.png') });
  await step(page, 'Enter', 'Press SPACE to view a word');
  const flashes = console.filter(line => line.startsWith('lorivane: flash'));
  assert.equal(flashes.length, 1, console.join('\n'));
  const [, asked, refresh, frames, measured] =
    flashes[0].match(/asked (\d+) ms, refresh ([\d.]+) ms, (\d+) frames, measured ([\d.]+) ms/).map(Number);
  assert.equal(frames, Math.max(1, Math.round(asked / refresh)));
  // Frames the browser drops under load lengthen a flash, but only by whole frames.
  const shownFrames = measured / refresh;
  assert.ok(Math.abs(shownFrames - Math.round(shownFrames)) < 0.05 && shownFrames >= 0.95, flashes[0]);
  process.stdout.write(`# ${flashes[0]}\n`);
  await page.close();
});

// The drill on a text: its box (cells whose colours show the text lying
// hidden there) moves along the lines by itself.
async function drillMoves(page) {
  const colours = async () => JSON.stringify((await screen(page)).attrs);
  const first = await colours();
  await sleep(1500);
  assert.notEqual(await colours(), first, 'the box moved');
}

async function openEyeScanRequester(page) {
  await press(page, 'Shift+P');
  await waitForText(page, 'Press SPACE to continue');
  await step(page, 'Space', 'Mask: *.ASC');
  await waitForText(page, 'not 100% ASCII');  // the last thing the requester draws
}

// Into the file list, then the file's first letter until the bar stands on
// it: the list is in name order, and more files come in as content grows.
// The list's entries are drawn after the "Reading directory" box goes, and
// first shown when the requester waits for a key: a Tab sent on the earlier
// screen (the box up) would be discarded with the keys typed ahead.
async function chooseFile(page, file) {
  await waitForText(page, /[│║][A-Z0-9_]+\.[A-Z]+ +[│║]/);
  await page.waitForFunction(() => !window.lorivane.cells().rows.join('').includes('Reading directory'));
  await step(page, 'Tab', /Filename: \S/);
  for (let tries = 0; tries < 60 && !(await screenText(page)).includes(`Filename: ${file}`); ++tries) {
    await press(page, file[0].toLowerCase());
    await sleep(100);
  }
  await waitForText(page, `Filename: ${file}`);
}

async function startDrill(page, file) {
  await chooseFile(page, file);
  await step(page, 'Enter', 'ready to start scanning');
  await press(page, 'Space');
  await page.waitForFunction(() => !window.lorivane.cells().rows.join('').includes('ready to start scanning'));
}

test('the eye scanning drill moves along a shipped text', async () => {
  const { page } = await menuPage();
  await openEyeScanRequester(page);
  await startDrill(page, 'GARDEN.ASC');
  await drillMoves(page);
  if (shots) await page.screenshot({ path: join(shots, 'web-eyescan.png') });
  await page.close();
});

test('a text added through the file input is listed, loaded and converted from UTF-8', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'lorivane-web-'));
  const file = join(folder, 'AAMINE.ASC');
  const line = 'Caf\u00e9 na\u00efve \u201cquoted\u201d words for the box to move along. ';
  writeFileSync(file, (line.repeat(8) + '\n').repeat(30));
  const { page } = await menuPage();
  const input = await page.$('#add-texts');
  await input.uploadFile(file);
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('AAMINE.ASC'));
  await openEyeScanRequester(page);
  await waitForText(page, 'AAMINE.ASC');
  await startDrill(page, 'AAMINE.ASC');
  // The box shows a few words at a time: the accented letters come by as
  // code page 437's glyphs, the typographic quotes as plain ones.
  await waitForText(page, /Caf\u00e9|na\u00efve/, 20000);
  await waitForText(page, '"quoted"', 20000);
  await drillMoves(page);
  await page.close();
});

test('Esc and Y end the program, and the page says so', async () => {
  const { page } = await menuPage();
  await step(page, 'Escape', /sure/i);
  await press(page, 'y');
  await page.waitForFunction(() => window.lorivane.ended() !== null);
  assert.deepEqual(await page.evaluate(() => window.lorivane.ended()), { status: 0, error: '' });
  assert.match(await page.$eval('#status', e => e.textContent), /Lorivane has ended/);
  await page.close();
});

test('the canvas matches the window backend\'s picture of the same grid', async t => {
  const renderer = process.env.LORIVANE_REFERENCE_RENDERER;
  if (!renderer) return t.skip('no window backend in this build to draw the reference');
  const { page } = await menuPage();
  const folder = mkdtempSync(join(tmpdir(), 'lorivane-web-shot-'));
  const grid = await screen(page);
  const bytes = Buffer.alloc(4000);
  grid.codes.forEach((row, r) => row.forEach((ch, c) => { bytes[(r * 80 + c) * 2] = ch; bytes[(r * 80 + c) * 2 + 1] = grid.attrs[r][c]; }));
  writeFileSync(join(folder, 'grid.bin'), bytes);
  execFileSync(renderer, [join(folder, 'grid.bin'), join(folder, 'reference.ppm')]);
  // The canvas's own pixels, 640 x 400, as the browser composes them at 1:1.
  const png = await (await page.$('#screen')).screenshot({ path: join(folder, 'canvas.png') });
  assert.ok(png.length > 0);
  execFileSync('convert', [join(folder, 'canvas.png'), '-filter', 'point', '-resize', '640x400!', join(folder, 'canvas.ppm')]);
  // compare prints the count of differing pixels on standard error.
  const compared = spawnSync('compare', ['-metric', 'AE', join(folder, 'canvas.ppm'), join(folder, 'reference.ppm'), 'null:']);
  const differing = compared.stderr.toString().trim();
  assert.equal(Number.parseFloat(differing), 0, `pixels that differ: ${differing}`);
  await page.close();
});
