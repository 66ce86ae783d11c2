// The page around the program: the canvas, keys, tones, the user's own
// texts, and window.lorivane for tests. The program (lorivane.js) calls in
// through Module.lorivanePage.
'use strict';

(function () {
  const folder = '/lorivane/samples';  // where the file requester opens
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const status = document.getElementById('status');

  // ---- the screen: whole multiples of the picture, the rest dark margins
  function fitCanvas() {
    const area = canvas.parentElement;
    const ratio = devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(Math.min(area.clientWidth * ratio / 640, area.clientHeight * ratio / 400)));
    canvas.style.width = 640 * scale / ratio + 'px';
    canvas.style.height = 400 * scale / ratio + 'px';
  }
  addEventListener('resize', fitCanvas);
  fitCanvas();

  let image = null;
  function draw(rgba, width, height) {
    if (!image) image = context.createImageData(width, height);
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
  }

  // ---- the grid as the tests read it
  let cells = new Uint8Array(4000);
  let cursor = { shape: 0, column: 1, row: 1 };
  let charset = [];
  function publish(bytes, shape, column, row) {
    cells = bytes;
    cursor = { shape, column, row };
  }

  // ---- time: animation frames and turns
  function nextFrame() { return new Promise(resolve => requestAnimationFrame(resolve)); }
  // A zero-delay turn through a message: timers nested deeper than a few
  // levels are held to 4 ms.
  const channel = new MessageChannel();
  const turns = [];
  channel.port1.onmessage = () => { const go = turns.shift(); if (go) go(); };
  function sleep(ms) {
    if (ms <= 0) return new Promise(resolve => { turns.push(resolve); channel.port2.postMessage(0); });
    return new Promise(resolve => setTimeout(resolve, ms));
  }

  // ---- keys
  const keys = [];
  let keyWaiter = null;
  function waitKey(ms) {
    if (keys.length) return Promise.resolve();
    return new Promise(resolve => {
      const timer = setTimeout(() => { keyWaiter = null; resolve(); }, Math.max(0, ms));
      keyWaiter = () => { clearTimeout(timer); keyWaiter = null; resolve(); };
    });
  }
  let running = false;
  let keyBuffer = 0;
  addEventListener('keydown', event => {
    startSound();
    if (!running) return;
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
    // Straight into the program's export: ccall would take the program's
    // own pending wait for one of this call.
    if (!keyBuffer) keyBuffer = Module._lorivane_web_key_buffer();
    Module.stringToUTF8(event.key, keyBuffer, 64);
    const code = Module._lorivane_web_key(keyBuffer, modifiers);
    if (code < 0) return;
    // The page keeps the keys the program takes: no scrolling on Space or
    // the arrows, no help on F1, no focus moving on Tab. Ctrl with a letter
    // stays the browser's too (new tab, reload), the program still sees it.
    if (!event.ctrlKey) event.preventDefault();
    keys.push(code);
    if (keyWaiter) keyWaiter();
  });
  addEventListener('help', event => event.preventDefault());

  // ---- tones: a sine that fades in and out over 5 ms, as the other backends'
  let audio = null, gain = null, oscillator = null;
  function startSound() {
    if (audio) { if (audio.state === 'suspended') audio.resume(); return; }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    gain = audio.createGain();
    gain.gain.value = 0;
    gain.connect(audio.destination);
    oscillator = audio.createOscillator();
    oscillator.type = 'sine';
    oscillator.connect(gain);
    oscillator.start();
  }
  const toneLevel = 8000 / 32768, fadeSeconds = 0.005;
  function tone(hz) {
    if (!audio) return;
    const now = audio.currentTime;
    gain.gain.cancelScheduledValues(now);
    gain.gain.setValueAtTime(gain.gain.value, now);
    if (hz > 0) oscillator.frequency.setValueAtTime(hz, now);
    gain.gain.linearRampToValueAtTime(hz > 0 ? toneLevel : 0, now + fadeSeconds);
  }

  // ---- the user's own texts: into the requester's folder, never uploaded
  async function addFiles(files) {
    const added = [];
    for (const file of files) {
      const name = file.name.replace(/[\/\0]/g, '_');
      const bytes = new Uint8Array(await file.arrayBuffer());
      Module.FS.writeFile(folder + '/' + name, bytes);
      added.push(name);
    }
    if (added.length) status.textContent = 'Added to the file requester\u2019s folder: ' + added.join(', ');
    canvas.focus();
  }
  const input = document.getElementById('add-texts');
  input.addEventListener('change', () => { addFiles(input.files); });
  addEventListener('dragover', event => { event.preventDefault(); document.body.classList.add('dragging'); });
  addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  addEventListener('drop', event => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    if (event.dataTransfer && event.dataTransfer.files.length) addFiles(event.dataTransfer.files);
  });

  // ---- time the user could not see the screen: the page hidden
  let unseenMs = 0, hiddenSince = document.hidden ? performance.now() : null;
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) hiddenSince = performance.now();
    else if (hiddenSince !== null) { unseenMs += performance.now() - hiddenSince; hiddenSince = null; }
  });
  const unseen = () => unseenMs + (hiddenSince === null ? 0 : performance.now() - hiddenSince);

  // ---- the end
  let ended = null;
  function programEnded(exitStatus, error) {
    running = false;
    ended = { status: exitStatus, error };
    status.textContent = 'Lorivane has ended.' + (error ? ' ' + error : '') + ' Reload the page to start again.';
    document.title = 'Lorivane (ended)';
  }

  const words = (params.get('words') || '').split(/[\s,]+/).filter(Boolean);
  window.Module = {
    arguments: words,
    // Read by the program's static start-up, before main: where the shipped
    // data lies in the in-memory file system.
    preRun: [() => { ENV.LORIVANE_DATA_DIR = '/lorivane'; }],
    canvas,
    print: line => console.log(line),
    printErr: line => console.error(line),
    onRuntimeInitialized: () => { running = true; status.textContent = 'Keys go to the trainer; Esc in the menu asks whether to quit.'; canvas.focus(); },
    lorivanePage: {
      nextFrame, sleep, waitKey, draw, publish, tone,
      setCharset: table => { charset = table.map(c => String.fromCodePoint(c)); },
      unseenMs: unseen,
      keyCount: () => keys.length,
      takeKey: () => keys.length ? keys.shift() : -1,
      flashLogAsked: () => params.get('flashlog') === '1',
      ended: programEnded,
    },
  };

  // For tests and the curious: the screen cell by cell.
  window.lorivane = {
    // rows: 25 strings of 80 characters (the code-page-437 glyphs as
    // Unicode); attrs: 25 arrays of 80 attribute bytes; codes: the bytes.
    cells() {
      const rows = [], attrs = [], codes = [];
      for (let r = 0; r < 25; ++r) {
        let text = '';
        const a = [], c = [];
        for (let col = 0; col < 80; ++col) {
          const ch = cells[(r * 80 + col) * 2], attr = cells[(r * 80 + col) * 2 + 1];
          text += charset[ch] || ' ';
          a.push(attr);
          c.push(ch);
        }
        rows.push(text);
        attrs.push(a);
        codes.push(c);
      }
      return { rows, attrs, codes, cursor: { ...cursor } };
    },
    running: () => running,
    ended: () => ended,
    addFiles,
  };
})();
