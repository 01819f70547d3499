// The page as a phone app, in headless chromium: installable, offline, its loading screen and
// load errors, the screen's notch and home bar, a phone held sideways, a lost WebGL context,
// the screen kept awake, vibrations, the progress's second copy and "Play again".
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { kBuild, serve, servedBrowser, launchProfile, openGame, waitState, tap, distinctColours,
  started, startRace, changeLane, kPhone } = require('./WebPage');

const served = servedBrowser(test);


// Resolves once the page's service worker controls it and has filled its cache; the cache's name.
async function offlineReady(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
    { timeout: 60000 });
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('crystalroad-'));
    return names.length === 1 ? names[0] : names;
  });
}

// Resolves once the page's async check (arg) => bool holds.
async function until(page, check, arg, timeout = 60000) {
  const end = Date.now() + timeout;
  while (!(await page.evaluate(check, arg))) {
    if (Date.now() > end) throw new Error(`not met in ${timeout} ms: ${check}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const shown = (page, id) => page.evaluate((i) => getComputedStyle(document.getElementById(i)).display
  !== 'none', id);

// The width and height of a PNG file's bytes.
function pngSize(bytes) {
  assert.strictEqual(bytes.subarray(1, 4).toString(), 'PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('the page is installable: its manifest, icons, theme colour and a worker that serves it', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crystalroad-profile-'));
  const { page, errors, context } = await openGame(served.browser, served.server.url,
    { context: await launchProfile(profile, kPhone) });
  await waitState(page, started);
  await offlineReady(page);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors, []);
  const { errors: manifestErrors } = await cdp.send('Page.getAppManifest');
  assert.deepStrictEqual(manifestErrors, []);

  const manifest = await (await fetch(`${served.server.url}manifest.webmanifest`)).json();
  assert.strictEqual(manifest.name, 'Crystal Road');
  assert.strictEqual(manifest.short_name, 'Crystal Road');
  assert.strictEqual(manifest.start_url, './');
  assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
  assert.strictEqual(manifest.orientation, 'portrait');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
  const icons = {};
  for (const icon of manifest.icons) {
    const bytes = Buffer.from(await (await fetch(served.server.url + icon.src)).arrayBuffer());
    const [width, height] = pngSize(bytes);
    assert.strictEqual(`${width}x${height}`, icon.sizes, icon.src);
    icons[`${icon.purpose} ${icon.sizes}`] = true;
  }
  assert.deepStrictEqual(Object.keys(icons).sort(), ['any 192x192', 'any 512x512',
    'maskable 512x512']);
  const tags = await page.evaluate(() => ({
    theme: document.querySelector('meta[name=theme-color]').content,
    apple: document.querySelector('link[rel=apple-touch-icon]').href,
  }));
  assert.strictEqual(tags.theme, manifest.theme_color);
  const apple = Buffer.from(await (await fetch(tags.apple)).arrayBuffer());
  assert.deepStrictEqual(pngSize(apple), [180, 180]);
  assert.deepStrictEqual(errors, []);
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

test('after a first load the page plays offline, into a race, with the progress kept', async () => {
  const { page, errors, context } = await openGame(served.browser, served.server.url);
  await waitState(page, started);
  await tap(page, 'but_Play');
  const before = await waitState(page, (s) => s.settled && s.screen === 'Levels' && s.stored !== '');
  await offlineReady(page);
  await context.setOffline(true);
  await page.reload();
  const after = await waitState(page, started);
  assert.deepStrictEqual(JSON.parse(after.stored), JSON.parse(before.stored));
  await tap(page, 'but_Play');
  await startRace(page);
  assert.strictEqual(await page.evaluate(() => navigator.onLine), false);
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('a new build\'s worker replaces the old build\'s cache and serves only the new files', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'crystalroad-build-'));
  for (const name of fs.readdirSync(kBuild)) fs.copyFileSync(path.join(kBuild, name), path.join(folder, name));
  const site = await serve(folder);
  try {
    const { page, errors, context } = await openGame(served.browser, site.url);
    await waitState(page, started);
    const oldCache = await offlineReady(page);
    // The next build: another page script and a worker with the version of its files.
    fs.appendFileSync(path.join(folder, 'page.js'), '\n// the next build\n');
    const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
    const newCache = `${oldCache}-next`;
    fs.writeFileSync(path.join(folder, 'sw.js'), worker.replace(oldCache, newCache));

    await page.reload(); // still the old build, which finds the new worker
    await waitState(page, started);
    await until(page, async (name) => {
      const names = (await caches.keys()).filter((n) => n.startsWith('crystalroad-'));
      return names.length === 1 && names[0] === name;
    }, newCache);
    const cached = await page.evaluate(async (name) => {
      const cache = await caches.open(name);
      return Promise.all(['page.js', 'crystalroad.wasm'].map(async (file) =>
        (await cache.match(file)) !== undefined));
    }, newCache);
    assert.deepStrictEqual(cached, [true, true], 'the new cache holds the whole build');

    await context.setOffline(true);
    await page.reload();
    await waitState(page, started);
    const script = await page.evaluate(async () => (await fetch('page.js')).text());
    assert.match(script, /the next build/, 'offline, the page is the new build');
    assert.deepStrictEqual(errors, []);
    await context.close();
  } finally {
    site.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('on a slow line the loading screen shows at once with its progress, then the game', async () => {
  const context = await served.browser.newContext(kPhone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150,
    downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8 });
  let wasmDone = null;
  page.on('requestfinished', (request) => {
    if (request.url().endsWith('crystalroad.wasm') && wasmDone === null) wasmDone = Date.now();
  });
  await page.goto(served.server.url, { waitUntil: 'commit' });
  await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).display === 'flex'
    && parseFloat(getComputedStyle(document.querySelector('#loading .fill')).width) > 0);
  assert.strictEqual(wasmDone, null, 'the loading screen and its progress come before the wasm');
  await shootPage(page, 'loading');
  await waitState(page, started);
  assert.notStrictEqual(wasmDone, null);
  assert.strictEqual(await shown(page, 'loading'), false, 'the game replaces the loading screen');
  await context.close();
});

async function shootPage(page, name) {
  await page.screenshot({ path: path.resolve(__dirname, `../../build/web-shots/${name}.png`) });
}

test('a file that cannot be loaded says why on the page, and Try again loads the game', async () => {
  const cases = [
    { why: 'missing', route: (r) => r.fulfill({ status: 404, body: 'not found' }), text: /missing/ },
    { why: 'damaged', route: (r) => r.fulfill({ status: 200, body: Buffer.from('not a wasm file') }),
      text: /damaged/ },
    { why: 'offline', route: (r) => r.abort('internetdisconnected'), text: /no network connection/ },
  ];
  for (const c of cases) {
    const context = await served.browser.newContext({ ...kPhone, serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.route('**/crystalroad.wasm', c.route);
    await page.goto(served.server.url);
    await page.waitForFunction(() => getComputedStyle(document.getElementById('problem')).display === 'flex');
    const text = await page.evaluate(() => document.getElementById('problem').textContent);
    assert.match(text, c.text, c.why);
    assert.strictEqual(await shown(page, 'retry'), true);
    if (c.why === 'missing') await shootPage(page, 'load-error');
    await page.unroute('**/crystalroad.wasm');
    await page.click('#retry');
    await waitState(page, started);
    await context.close();
  }
});

test('a browser without WebGL 2 is told so in plain words', async () => {
  const context = await served.browser.newContext({ ...kPhone, serviceWorkers: 'block' });
  await context.addInitScript(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
    };
  });
  const page = await context.newPage();
  await page.goto(served.server.url);
  await page.waitForFunction(() => getComputedStyle(document.getElementById('problem')).display === 'flex');
  assert.match(await page.evaluate(() => document.getElementById('problem').textContent), /WebGL 2/);
  await context.close();
});

test('the play button, the banner and the game keep out of a notch and a home bar', async () => {
  const { page, errors, context } = await openGame(served.browser, served.server.url);
  const withBanner = (s) => s.settled && s.screen === 'Menu' && s.overlay.banners.length > 0;
  const plain = await waitState(page, withBanner);
  const plainPlay = await page.evaluate(() => window.crystalroad.bounds('but_Play'));
  const shapes = [
    { name: 'notch and home bar', top: 47, right: 0, bottom: 34, left: 0 },
    { name: 'home bar', top: 0, right: 0, bottom: 34, left: 0 },
    { name: 'notch at the side', top: 0, right: 0, bottom: 21, left: 44 },
  ];
  for (const shape of shapes) {
    await page.evaluate((insets) => {
      for (const side of ['top', 'right', 'bottom', 'left']) {
        document.documentElement.style.setProperty(`--safe-${side}`, `${insets[side]}px`);
      }
    }, shape);
    // Waits for this shape's own layout: the last shape's may already satisfy a looser test.
    const s = await waitState(page, (st, sh) => {
      const b = st.overlay.banners[0];
      const a = st.overlay.gameArea;
      return b !== undefined && b.y + b.height <= 640 - sh.bottom + 0.01 &&
        b.y + b.height > 640 - sh.bottom - 1 && b.x >= sh.left - 0.01 &&
        a.y >= sh.top - 0.01 && a.x >= sh.left - 0.01;
    }, shape);
    const banner = s.overlay.banners[0];
    const area = s.overlay.gameArea;
    const play = await page.evaluate(() => window.crystalroad.bounds('but_Play'));
    const clear = { x0: shape.left, y0: shape.top, x1: 360 - shape.right, y1: 640 - shape.bottom };
    for (const [what, r] of [['banner', banner], ['game area', area], ['play button', play]]) {
      assert.ok(r.x >= clear.x0 - 0.01 && r.y >= clear.y0 - 0.01 && r.x + r.width <= clear.x1 + 0.01 &&
        r.y + r.height <= clear.y1 + 0.01, `${shape.name}: the ${what} ${JSON.stringify(r)} is clear`);
    }
    assert.ok(banner.y + banner.height <= 640 - shape.bottom + 0.01 &&
      banner.y + banner.height > 640 - shape.bottom - 1, `${shape.name}: the banner sits on the home bar`);
    assert.ok(play.y + play.height <= banner.y, `${shape.name}: the play button is above the banner`);
    assert.notDeepStrictEqual(play, plainPlay, `${shape.name}: the play button moved`);
  }
  await shootPage(page, 'safe-area');
  // Back to a plain screen: back to the first layout.
  await page.evaluate(() => ['top', 'right', 'bottom', 'left']
    .forEach((side) => document.documentElement.style.removeProperty(`--safe-${side}`)));
  const back = await waitState(page, (st, area) => st.overlay.gameArea.y === area.y &&
    st.overlay.gameArea.height === area.height, plain.overlay.gameArea);
  assert.deepStrictEqual(back.overlay.banners, plain.overlay.banners);
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('a phone turned sideways shows the turn screen and holds the game; upright it goes on', async () => {
  const { page, errors, context } = await openGame(served.browser, served.server.url);
  await waitState(page, started);
  await page.setViewportSize({ width: 640, height: 360 });
  const held = await waitState(page, (s) => s.paused);
  assert.strictEqual(await shown(page, 'turn'), true);
  await shootPage(page, 'turn');
  const later = await waitState(page, (s, f) => s.frames > f + 10, held.frames);
  assert.strictEqual(later.steps, held.steps, 'no game time passes while turned');
  const heldSteps = held.steps;
  await page.setViewportSize({ width: 360, height: 640 });
  await waitState(page, (s, steps) => !s.paused && s.steps > steps, heldSteps);
  assert.strictEqual(await shown(page, 'turn'), false);
  assert.deepStrictEqual(errors, []);
  await context.close();

  // A desktop page in landscape keeps its letterbox.
  const desk = await openGame(served.browser, served.server.url,
    { context: await served.browser.newContext({ viewport: { width: 1280, height: 720 } }) });
  const s = await waitState(desk.page, started);
  assert.strictEqual(s.paused, false);
  assert.strictEqual(await shown(desk.page, 'turn'), false);
  assert.ok(s.overlay.gameArea.height > 600 && s.overlay.gameArea.width < 400, 'letterboxed');
  await desk.context.close();
});


// Loses the canvas's WebGL context, checks that the game holds still, gives it back and
// checks that the game goes on drawn where it was.
async function loseAndRestore(page, screen) {
  await page.evaluate(() => {
    window.lostContext = document.getElementById('canvas').getContext('webgl2')
      .getExtension('WEBGL_lose_context');
    window.lostContext.loseContext();
  });
  const lost = await waitState(page, (s) => s.paused);
  const later = await waitState(page, (s, f) => s.frames > f + 10, lost.frames);
  assert.strictEqual(later.steps, lost.steps, 'no game time passes without a context');
  await page.evaluate(() => window.lostContext.restoreContext());
  const back = await waitState(page, (s, st) => !s.paused && s.steps > st + 10, lost.steps);
  assert.strictEqual(back.screen, screen);
  assert.deepStrictEqual(JSON.parse(back.stored || '{}'), JSON.parse(lost.stored || '{}'));
  assert.ok(await distinctColours(page) > 20, 'the pictures are drawn again');
  return back;
}

test('a lost WebGL context in the garage and in a race: the game waits, then goes on drawn', async () => {
  const { page, errors, context } = await openGame(served.browser, served.server.url);
  await waitState(page, started);
  await loseAndRestore(page, 'Menu');
  await shootPage(page, 'restored-garage');
  await tap(page, 'but_Play');
  await startRace(page);
  const back = await loseAndRestore(page, 'Game');
  assert.ok(back.side !== 0);
  await shootPage(page, 'restored-race');
  assert.ok(await changeLane(page, () => tap(page, 'race_Touch')), 'a tap still changes lanes');
  assert.deepStrictEqual(errors, []);
  await context.close();
});

// A phone whose wake lock, vibration, full screen and persistent storage are recorded.
async function recordingPhone() {
  const context = await served.browser.newContext(kPhone);
  await context.addInitScript(() => {
    window.recorded = { locks: [], vibrations: [], fullScreen: 0, persist: 0 };
    const locks = window.recorded.locks;
    Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: {
      request(type) {
        const lock = new EventTarget();
        lock.type = type;
        lock.released = false;
        lock.release = async () => {
          if (lock.released) return;
          lock.released = true;
          lock.dispatchEvent(new Event('release'));
        };
        locks.push(lock);
        return Promise.resolve(lock);
      },
    } });
    navigator.vibrate = (pattern) => { window.recorded.vibrations.push(pattern); return true; };
    Element.prototype.requestFullscreen = function () {
      window.recorded.fullScreen += 1;
      return Promise.reject(new TypeError('refused'));
    };
    Object.defineProperty(document, 'fullscreenEnabled', { configurable: true, value: true });
    if (navigator.storage) {
      navigator.storage.persist = () => { window.recorded.persist += 1; return Promise.resolve(true); };
    }
  });
  return context;
}

const recorded = (page) => page.evaluate(() => ({
  locks: window.recorded.locks.map((l) => l.released ? 'released' : 'held'),
  vibrations: window.recorded.vibrations, fullScreen: window.recorded.fullScreen,
  persist: window.recorded.persist,
}));

test('a race keeps the screen awake and lets it sleep after; a win vibrates', async () => {
  const context = await recordingPhone();
  const { page, errors } = await openGame(served.browser, served.server.url, { query: '?autopilot=1&races=1&seed=3',
    context });
  await waitState(page, (s) => s.screen === 'Game' && s.speed > 0, undefined, 120000);
  await page.waitForFunction(() => window.recorded.locks.some((l) => !l.released));
  // A hidden page lets go; shown again, it takes the lock again.
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  assert.deepStrictEqual((await recorded(page)).locks, ['released']);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction(() => window.recorded.locks.length === 2);
  const done = await waitState(page, (s) => s.autopilotDone, undefined, 240000);
  assert.match(done.races, /result=win/);
  const after = await recorded(page);
  assert.deepStrictEqual(after.locks, ['released', 'released'], 'the race is over: the lock is let go');
  assert.ok(after.vibrations.some((v) => v.length > 1), `a win vibrates: ${JSON.stringify(after.vibrations)}`);
  assert.ok(after.persist >= 1, 'the browser was asked to keep the progress');
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('with the effects switched off in the garage, a won race does not vibrate', async () => {
  const context = await recordingPhone();
  const opened = await openGame(served.browser, served.server.url, { context });
  await waitState(opened.page, started);
  await tap(opened.page, 'but_Sound');
  await waitState(opened.page, (s) => s.stored !== '' && JSON.parse(s.stored).soundOff === 1);
  const page = await context.newPage();
  await page.goto(`${served.server.url}?autopilot=1&races=1&seed=3`);
  await opened.page.close();
  const done = await waitState(page, (s) => s.autopilotDone, undefined, 240000);
  assert.match(done.races, /result=win/);
  const after = await recorded(page);
  assert.deepStrictEqual(after.vibrations, [], 'no vibration with the effects off');
  assert.ok(after.locks.length > 0, 'the race still kept the screen awake');
  await context.close();
});

test('the first tap on a phone asks once for the full screen; a desktop page never does', async () => {
  const context = await recordingPhone();
  const { page } = await openGame(served.browser, served.server.url, { context });
  await waitState(page, started);
  await tap(page, 'but_Play');
  await waitState(page, (s) => s.settled && s.screen === 'Levels');
  await page.keyboard.press('Escape');
  await waitState(page, started);
  await tap(page, 'but_Play');
  await waitState(page, (s) => s.settled && s.screen === 'Levels');
  assert.strictEqual((await recorded(page)).fullScreen, 1, 'refused, it is not asked again');
  await context.close();

  const desktop = await served.browser.newContext({ viewport: { width: 1280, height: 800 } });
  await desktop.addInitScript(() => {
    window.asked = 0;
    Element.prototype.requestFullscreen = () => { window.asked += 1; return Promise.resolve(); };
  });
  const desk = await openGame(served.browser, served.server.url, { context: desktop });
  await waitState(desk.page, started);
  const at = await desk.page.evaluate(() => window.crystalroad.where('but_Play'));
  await desk.page.mouse.click(at.x, at.y);
  await waitState(desk.page, (s) => s.settled && s.screen === 'Levels');
  assert.strictEqual(await desk.page.evaluate(() => window.asked), 0);
  await desktop.close();
});

// The progress's copy in IndexedDB, by key.
const copies = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('crystalroad', 1);
  open.onsuccess = () => {
    const request = open.result.transaction('copies').objectStore('copies').get('crystalroad.settings');
    request.onsuccess = () => { open.result.close(); resolve(request.result || null); };
    request.onerror = () => reject(request.error);
  };
  open.onerror = () => reject(open.error);
}));

test('local storage cleared by the browser: the progress comes back from its IndexedDB copy', async () => {
  const context = await served.browser.newContext(kPhone);
  await context.addInitScript(() => {
    if (sessionStorage.getItem('clear-storage')) {
      sessionStorage.removeItem('clear-storage');
      localStorage.clear();
    }
  });
  const opened = await openGame(served.browser, served.server.url, { context });
  await waitState(opened.page, started);
  await tap(opened.page, 'but_Play');
  const played = await waitState(opened.page, (s) => s.settled && s.screen === 'Levels' && s.stored !== '');
  await until(opened.page, async (stored) => {
    const open = await new Promise((resolve) => {
      const request = indexedDB.open('crystalroad', 1);
      request.onsuccess = () => resolve(request.result);
    });
    const copy = await new Promise((resolve) => {
      const request = open.transaction('copies').objectStore('copies').get('crystalroad.settings');
      request.onsuccess = () => resolve(request.result);
    });
    open.close();
    return copy === stored;
  }, played.stored);
  await opened.page.evaluate(() => sessionStorage.setItem('clear-storage', '1'));
  await opened.page.reload();
  const back = await waitState(opened.page, started);
  assert.deepStrictEqual(JSON.parse(back.stored), JSON.parse(played.stored), 'the progress is back');
  assert.strictEqual(await copies(opened.page), back.stored);
  assert.deepStrictEqual(opened.errors, []);
  await context.close();
});

test('after Exit, Play again starts the game anew from its saved progress without a reload', async () => {
  const { page, errors, context } = await openGame(served.browser, served.server.url);
  await waitState(page, started);
  await tap(page, 'but_Play');
  const played = await waitState(page, (s) => s.settled && s.screen === 'Levels' && s.stored !== '');
  await page.keyboard.press('Escape');
  await waitState(page, started);
  await page.evaluate(() => { window.samePage = true; });
  await tap(page, 'but_Quit');
  const s = await waitState(page, (st) => st.overlay.dialog !== null);
  const exit = s.overlay.dialog.buttons.find((b) => b.text === 'Exit');
  await page.touchscreen.tap(exit.x + exit.width / 2, exit.y + exit.height / 2);
  await waitState(page, (st) => st.ended);
  assert.strictEqual(await shown(page, 'goodbye'), true);
  assert.match(await page.evaluate(() => document.getElementById('play-again').textContent), /^Play again$/);
  await page.click('#play-again');
  const again = await waitState(page, (st) => !st.ended && st.settled && st.screen === 'Menu');
  assert.ok(await page.evaluate(() => window.samePage), 'no reload');
  assert.strictEqual(await shown(page, 'goodbye'), false);
  assert.deepStrictEqual(JSON.parse(again.stored), JSON.parse(played.stored));
  assert.ok(await distinctColours(page) > 20, 'the garage is drawn again');
  await tap(page, 'but_Play'); // and it plays
  await waitState(page, (st) => st.settled && st.screen === 'Levels');
  assert.deepStrictEqual(errors, []);
  await context.close();
});
