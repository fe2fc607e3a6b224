// The browser build's test, in headless Chromium (the system's own browser,
// driven by playwright-core). Run by scripts/web-test.sh, which builds what
// it needs first. Four checks:
//
//  1. A whole scripted game on the virtual clock gives the same trace in the
//     page as the desktop program gives for the same script and settings.
//  2. The pictures its `shot` steps take match the desktop's, apart from
//     the edges of the texts (another rasteriser draws the same font): every
//     differing pixel lies within a text drawn on that frame, and the
//     figures are printed.
//  3. A reload keeps the high score saved by that game (IndexedDB).
//  4. Many page loads in a row (default 50): each one shows a picture, none
//     stays blank; the time to the first picture and to the main menu and
//     the page's download size are printed.
//
// usage: node web-test.mjs SITE_DIR NATIVE_BIN DATA_DIR SCRIPT SETTINGS_FILE OUT_DIR [LOADS]
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const [site, nativeBin, dataDir, scriptFile, settingsFile, outDir, loadsArg] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node web-test.mjs SITE_DIR NATIVE_BIN DATA_DIR SCRIPT SETTINGS_FILE OUT_DIR [LOADS]');
  process.exit(2);
}
const loads = Number(loadsArg || 50);
fs.mkdirSync(outDir, { recursive: true });
const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAIL  ') + what);
  if (!ok) failures.push(what);
}

// ---- a static server, as any web host would serve build-web/ ----
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(site, path.normalize(name));
  if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404);
    response.end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                            'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

// ---- PNG pictures (8-bit RGB or RGBA, as both programs write them) ----
function readPng(file) {
  const bytes = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, channels = 3;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0)
        throw new Error(file + ': not an 8-bit RGB picture');
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const e = a + b - c, pa = Math.abs(e - a), pb = Math.abs(e - b), pc = Math.abs(e - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 3 + k] = line[x * channels + k];
    previous = line;
  }
  return { width, height, pixels: out };
}

// ---- the desktop program on the script ----
function runNative(work) {
  fs.mkdirSync(path.join(work, 'bankora'), { recursive: true });
  for (const name of fs.readdirSync(dataDir)) {
    if (/\.dat$/.test(name)) continue;
    fs.symlinkSync(path.resolve(dataDir, name), path.join(work, 'bankora', name));
  }
  fs.copyFileSync(settingsFile, path.join(work, 'bankora', 'settings.dat'));
  fs.mkdirSync(path.join(work, 'shots'), { recursive: true });
  execFileSync(path.resolve(nativeBin), ['--headless', '--virtual-clock', '--input', path.resolve(scriptFile),
                                        '--trace', path.join(work, 'trace.txt'), '--shots', path.join(work, 'shots')],
               { cwd: work, stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  return fs.readFileSync(path.join(work, 'trace.txt'), 'utf8');
}

// ---- the page ----
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bankora-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.BANKORA_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  viewport: { width: 960, height: 720 },
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const page = context.pages()[0] || (await context.newPage());
const consoleLines = [];
page.on('console', (m) => consoleLines.push(m.text()));
page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));

// Runs a script in the page (test mode: the page waits to be told what to
// run) and returns its trace and its pictures.
async function runInPage(script, files, clockArgs = ['--virtual-clock']) {
  await page.goto(base + 'index.html?test');
  await page.waitForFunction(() => window.bankoraPage.ready || window.bankoraPage.failed, null, { timeout: 60000 });
  // The program wants its --shots directory to be there.
  const all = { '/input.txt': script, '/shots/.keep': '', ...files };
  const encoded = {};
  for (const name of Object.keys(all)) encoded[name] = Buffer.from(all[name]).toString('base64');
  await page.evaluate(({ given, args }) => {
    const decoded = {};
    for (const name of Object.keys(given))
      decoded[name] = Uint8Array.from(atob(given[name]), (c) => c.charCodeAt(0));
    try {
      Module.bankoraRun([...args, '--input', '/input.txt', '--trace', '/trace.txt', '--shots', '/shots', '--scale', '1'],
                        decoded);
      return null;
    } catch (e) {
      return 'the page could not start the game: ' + (e.errno !== undefined ? 'file system error ' + e.errno : e);
    }
  }, { given: encoded, args: clockArgs }).then((error) => {
    if (error) throw new Error(error);
  });
  await page.waitForFunction(() => window.bankoraPage.exitStatus !== undefined || window.bankoraPage.failed,
                             null, { timeout: 300000, polling: 200 });
  const result = await page.evaluate(() => {
    const shots = {};
    let names = [];
    try { names = Module.bankoraListDir('/shots').filter((n) => n.endsWith('.png')); } catch (e) { names = []; }
    for (const name of names) {
      const bytes = Module.bankoraReadFile('/shots/' + name);
      let text = '';
      for (let i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
      shots[name] = btoa(text);
    }
    return { status: window.bankoraPage.exitStatus, readyAt: window.bankoraPage.readyAt,
             startedAt: window.bankoraPage.runAt - window.bankoraPage.readyAt, failed: window.bankoraPage.failed,
             trace: (() => {
               try { return new TextDecoder().decode(Module.bankoraReadFile('/trace.txt')); } catch (e) { return ''; }
             })(), shots };
  });
  // The saves go to IndexedDB as the page carries on; let them land.
  await page.waitForFunction(() => !Module.bankoraSavesBusy || !Module.bankoraSavesBusy(), null, { timeout: 10000 });
  return result;
}

const scriptText = fs.readFileSync(scriptFile, 'utf8');
const settingsBytes = fs.readFileSync(settingsFile);
const started = Date.now();

// 1. The whole game's trace.
const nativeWork = fs.mkdtempSync(path.join(os.tmpdir(), 'bankora-native-'));
const nativeTrace = runNative(nativeWork);
const web = await runInPage(scriptText, { '/bankora/settings.dat': settingsBytes });
fs.writeFileSync(path.join(outDir, 'native-trace.txt'), nativeTrace);
fs.writeFileSync(path.join(outDir, 'web-trace.txt'), web.trace);
// The page shows the game in a window (a canvas) and offers the browser's
// gamepad, so its trace also says how the picture is placed and which pad
// mapping was taken; the headless desktop run has neither. Those lines are
// compared out; everything drawn and heard must be the same.
const withoutDisplay = (trace) =>
  trace.split('\n').filter((line) => !/^\d+ (display|pad) /.test(line));
const nativeLines = withoutDisplay(nativeTrace);
const webLines = withoutDisplay(web.trace);
let firstDifference = -1;
for (let i = 0; i < Math.max(nativeLines.length, webLines.length); ++i)
  if (nativeLines[i] !== webLines[i]) {
    firstDifference = i;
    break;
  }
check(web.status === 0, `the page played the script to its end (status ${web.status}${web.failed ? ', ' + web.failed : ''})`);
check(firstDifference < 0,
      firstDifference < 0
        ? `traces equal: ${nativeLines.length - 1} lines, game clock ${nativeLines[nativeLines.length - 2].split(' ')[0]} ms`
        : `traces differ at line ${firstDifference + 1}: desktop "${nativeLines[firstDifference]}" page "${webLines[firstDifference]}"`);

// 2. The pictures.
// Texts drawn in the frame on screen at each shot, from the trace.
function textBoxes(trace, shot) {
  let frame = [];
  let current = [];
  for (const line of trace.split('\n')) {
    const rest = line.slice(line.indexOf(' ') + 1);
    if (rest === 'frame') {
      current = [];
      frame = current;
    } else if (rest.startsWith('text ')) {
      const m = /^text (\d+) (-?\d+) (-?\d+) \d+ \d+ \d+ "(.*)"$/.exec(rest);
      if (m) current.push({ size: +m[1], x: +m[2], y: +m[3], length: [...m[4]].length });
    } else if (rest === 'shot ' + shot) {
      return frame;
    }
  }
  return frame;
}
// Outside the texts every pixel must be the same; inside them the two font
// rasterisers' anti-aliasing differs (the desktop's hints its outlines), so
// only the share of differing pixels over the whole picture is bounded.
const tolerance = { maxShare: 0.15 };
const shotNames = fs.readdirSync(path.join(nativeWork, 'shots')).filter((n) => n.endsWith('.png')).sort();
check(shotNames.length > 0 && shotNames.every((n) => web.shots[n]), `the page took all ${shotNames.length} pictures`);
for (const name of shotNames) {
  if (!web.shots[name]) continue;
  const webFile = path.join(outDir, 'web-' + name);
  fs.writeFileSync(webFile, Buffer.from(web.shots[name], 'base64'));
  fs.copyFileSync(path.join(nativeWork, 'shots', name), path.join(outDir, 'native-' + name));
  const a = readPng(path.join(nativeWork, 'shots', name));
  const b = readPng(webFile);
  const boxes = textBoxes(nativeTrace, name.replace(/\.png$/, ''));
  let differing = 0, outside = 0, largest = 0;
  const at = (img, x, y, k) => img.pixels[(y * img.width + x) * 3 + k];
  // A text's box: from its corner, as tall as the font's line and at most
  // as wide as its characters at full size each.
  const boxOf = (t) => ({ x0: Math.max(0, t.x - 2), y0: Math.max(0, t.y - 2),
                          x1: Math.min(a.width - 1, t.x + t.length * t.size + 2),
                          y1: Math.min(a.height - 1, t.y + Math.ceil(t.size * 1.4) + 2) });
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      let d = 0;
      for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(at(a, x, y, k) - at(b, x, y, k)));
      if (!d) continue;
      ++differing;
      largest = Math.max(largest, d);
      if (!boxes.some((t) => { const r = boxOf(t); return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; }))
        ++outside;
    }
  // Each text where the desktop drew it: the page's text matches best
  // unshifted (a text moved or widened by a pixel matches better shifted).
  let moved = 0;
  for (const t of boxes) {
    const r = boxOf(t);
    const sumAt = (dx, dy) => {
      let sum = 0;
      for (let y = r.y0 + 1; y < r.y1; ++y)
        for (let x = r.x0 + 1; x < r.x1; ++x)
          for (let k = 0; k < 3; ++k) sum += Math.abs(at(a, x, y, k) - at(b, x + dx, y + dy, k));
      return sum;
    };
    const here = sumAt(0, 0);
    if (here > 0 && [[-1, 0], [1, 0], [0, -1], [0, 1]].some(([dx, dy]) => sumAt(dx, dy) < here)) {
      ++moved;
      console.log(`      ${name}: text at ${t.x},${t.y} matches better shifted`);
    }
  }
  const share = differing / (a.width * a.height);
  check(a.width === b.width && a.height === b.height && outside === 0 && moved === 0 && share <= tolerance.maxShare,
        `picture ${name}: ${differing} pixels differ (${(share * 100).toFixed(2)} %, largest difference ${largest}), ` +
        `${outside} outside the texts, ${moved} of ${boxes.length} texts shifted`);
}

// 3. A reload keeps the high score: the table shown after a reload holds
// every text of the table the game ended on.
const lastTable = (() => {
  const lines = web.trace.split('\n');
  let frame = [];
  for (const line of lines) {
    const rest = line.slice(line.indexOf(' ') + 1);
    if (rest === 'frame') frame = [];
    else if (rest.startsWith('text ')) frame.push(rest);
  }
  return frame;
})();
const toTable = 'press X\nwait 400\npress Down\nwait 100\npress Down\nwait 100\npress X\nwait 600\n';
const reloaded = await runInPage(toTable, {});
if (reloaded.status !== 0) console.log(`      the reloaded page ended with status ${reloaded.status}: ${reloaded.failed}; ${consoleLines.slice(-5).join(' | ')}`);
const reloadedTexts = new Set(reloaded.trace.split('\n').map((l) => l.slice(l.indexOf(' ') + 1)));
const kept = lastTable.filter((t) => reloadedTexts.has(t)).length;
for (const t of lastTable) if (!reloadedTexts.has(t)) console.log('      not after the reload: ' + t);
check(lastTable.length > 0 && kept === lastTable.length,
      `after a reload the high-score table shows the saved game (${kept} of ${lastTable.length} texts)`);

// 4. Page loads in a row, as a player opens the page.
const firstPicture = [], mainMenu = [];
let blank = 0;
for (let i = 0; i < loads; ++i) {
  const t0 = Date.now();
  await page.goto(base + 'index.html');
  const shown = await page
    .waitForFunction(() => {
      const p = window.bankoraPage;
      if (p.failed) return 'failed: ' + p.failed;
      if (!p.frames) return false;
      const pixels = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 240).data;
      for (let k = 0; k < pixels.length; k += 4) if (pixels[k] || pixels[k + 1] || pixels[k + 2]) return 'shown';
      return false;
    }, null, { timeout: 20000, polling: 20 })
    .then((h) => h.jsonValue())
    .catch(() => 'blank');
  if (shown !== 'shown') {
    ++blank;
    console.log(`load ${i + 1}: ${shown}`);
    continue;
  }
  firstPicture.push(await page.evaluate(() => window.bankoraPage.firstFrameAt));
  void t0;
}
// The main menu on the real clock: the notice page passed with a key at
// once, the intro skipped (the settings above); from opening the page.
for (let i = 0; i < 3; ++i) {
  const t0 = Date.now();
  const run = await runInPage('press X\nwait 1500\n', { '/bankora/settings.dat': settingsBytes }, []);
  const readyAt = run.readyAt;
  const menu = run.trace.split('\n').find((l) => / text 20 \d+ \d+ 255 255 255 "Main Menu"$/.test(l));
  if (menu) mainMenu.push(readyAt + run.startedAt + Number(menu.split(' ')[0]));
  void t0;
}
check(blank === 0, `${loads} page loads in a row: ${loads - blank} showed the game, ${blank} stayed blank`);
const median = (v) => (v.length ? [...v].sort((x, y) => x - y)[Math.floor(v.length / 2)] : NaN);
const siteBytes = ['index.html', 'page.js', 'bankora.js', 'bankora.wasm', 'bankora.data']
  .reduce((sum, f) => sum + fs.statSync(path.join(site, f)).size, 0);
console.log(`figures: download ${(siteBytes / 1048576).toFixed(2)} MiB; first picture after ` +
            `${Math.round(median(firstPicture))} ms (median of ${firstPicture.length}, slowest ${Math.round(Math.max(...firstPicture))} ms)` +
            (mainMenu.length ? `; main menu after ${Math.round(median(mainMenu))} ms (median of ${mainMenu.length})` : ''));
console.log(`web test took ${Math.round((Date.now() - started) / 1000)} s`);

await context.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
fs.rmSync(nativeWork, { recursive: true, force: true });
if (failures.length) {
  console.log('page console (last lines):\n  ' + consoleLines.slice(-20).join('\n  '));
  console.log(`web test FAILED: ${failures.length} check(s)`);
  process.exit(1);
}
console.log('web test passed');
