// Page load to the main menu, beside a trivial page, in the same browser run:
// the time from navigation to the menu's first frame (wasm fetched, compiled,
// data package unpacked, the program started) and the sizes of what loads.
//   LORIVANE_SITE=... LORIVANE_NODE_MODULES=... node load_benchmark.mjs [ROUNDS]
import { mkdtempSync, statSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch } from './browser.mjs';

const rounds = Number(process.argv[2] || 5);
const site = process.env.LORIVANE_SITE;
const trivial = mkdtempSync(join(tmpdir(), 'lorivane-trivial-'));
writeFileSync(join(trivial, 'index.html'), '<!DOCTYPE html><title>t</title><p id="ready">ready</p>');

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const siteServer = await serve(site), trivialServer = await serve(trivial);
const { browser, close } = await launch();

async function timeLoad(url, ready) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 840 });
  const start = performance.now();
  await page.goto(url);
  await page.waitForFunction(ready, { polling: 'raf' });
  const elapsed = performance.now() - start;
  await page.close();
  return elapsed;
}

const menu = [], plain = [];
for (let i = 0; i < rounds; ++i) {
  plain.push(await timeLoad(trivialServer.url, () => document.getElementById('ready') !== null));
  menu.push(await timeLoad(siteServer.url + '?words=NT',
    () => window.lorivane && window.lorivane.cells().rows.some(r => r.includes('Main Menu'))));
}
await close();
siteServer.close();
trivialServer.close();

for (const file of ['lorivane.wasm', 'lorivane.js', 'lorivane.data']) {
  const bytes = readFileSync(join(site, file));
  console.log(`${file.padEnd(14)} ${String(statSync(join(site, file)).size).padStart(9)} bytes ${String(gzipSync(bytes, { level: 9 }).length).padStart(9)} gzipped`);
}
console.log(`trivial page loaded:      median ${median(plain).toFixed(0)} ms of ${rounds} (${plain.map(t => t.toFixed(0)).join(' ')})`);
console.log(`trainer page to the menu: median ${median(menu).toFixed(0)} ms of ${rounds} (${menu.map(t => t.toFixed(0)).join(' ')})`);
