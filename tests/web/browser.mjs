// Shared by the browser tests and the load benchmark: the site served from
// 127.0.0.1 by a small static server, Debian's chromium driven headless
// through puppeteer-core, and the trainer's screen read cell by cell.
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

const require = createRequire(import.meta.url);
const puppeteer = require(join(process.env.LORIVANE_NODE_MODULES, 'puppeteer-core'));

export const site = process.env.LORIVANE_SITE;
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves `folder` on an unused port of 127.0.0.1; the page has no server code.
export function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    let file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
    try {
      if (!statSync(file).isFile()) throw new Error('not a file');
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => {
    resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
  }));
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'lorivane-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.LORIVANE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--user-data-dir=${profile}`],
  });
  return { browser, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

// A page 1280 x 840: the canvas at twice the picture's size.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 840 });
  const console = [];
  page.on('console', message => console.push(message.text()));
  page.on('pageerror', error => console.push('page error: ' + error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.lorivane && window.lorivane.running());
  return { page, console };
}

export const screen = page => page.evaluate(() => window.lorivane.cells());
export const screenText = async page => (await screen(page)).rows.join('\n');

// Waits until the screen shows `text` (a string or a RegExp); fails with the
// screen as it was.
export async function waitForText(page, text, timeout = 10000) {
  const until = Date.now() + timeout;
  for (;;) {
    const shown = await screenText(page);
    if (typeof text === 'string' ? shown.includes(text) : text.test(shown)) return shown;
    if (Date.now() > until) throw new Error(`screen never showed ${text}:\n${shown}`);
    await new Promise(resolve => setTimeout(resolve, 50));
  }
}

// Presses keys by puppeteer's names; "Shift+P" holds Shift for the key.
export async function press(page, ...keys) {
  for (const key of keys) {
    const shifted = key.startsWith('Shift+');
    if (shifted) await page.keyboard.down('Shift');
    await page.keyboard.press(shifted ? key.slice(6) : key);
    if (shifted) await page.keyboard.up('Shift');
  }
}
