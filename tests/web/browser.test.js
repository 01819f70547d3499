// The game in a real browser: headless chromium with touch, reading the game's state through
// the page's test hook (window.crystalroad).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { serve, launch, openGame, waitState, tap } = require('./WebPage');

let server;
let browser;

test.before(async () => {
  server = await serve();
  browser = await launch();
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

const started = (s) => s.settled && s.screen === 'Menu';

async function distinctColours(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const ctx = copy.getContext('2d');
    ctx.drawImage(canvas, 0, 0);
    const pixels = ctx.getImageData(0, 0, copy.width, copy.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 97) {
      seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    }
    return seen.size;
  });
}

test('the page loads into the garage with no console error and draws it', async () => {
  const { page, errors, context } = await openGame(browser, server.url);
  await waitState(page, started);
  assert.deepStrictEqual(errors, []);
  assert.ok(await distinctColours(page) > 20, 'the garage is drawn, not a blank canvas');
  const size = await page.evaluate(() => [document.getElementById('canvas').width,
    document.getElementById('canvas').height]);
  assert.deepStrictEqual(size, [720, 1280], 'the canvas is drawn at the device pixel ratio');
  const scrolled = await page.evaluate(() => [window.scrollX, window.scrollY,
    getComputedStyle(document.getElementById('canvas')).touchAction]);
  assert.deepStrictEqual(scrolled, [0, 0, 'none']);
  await context.close();
});

test('play starts the sound and opens the level map, level 1 starts a race and a tap changes lanes', async () => {
  const { page, errors, context } = await openGame(browser, server.url);
  await waitState(page, started);
  assert.strictEqual(await page.evaluate(() => window.crystalroadAudio.context), null,
    'no sound before the first touch');
  await tap(page, 'but_Play');
  await page.waitForFunction(() => window.crystalroadAudio.context !== null);
  await waitState(page, (s) => s.settled && s.screen === 'Levels');
  await tap(page, 'level_Tile0');
  const racing = await waitState(page, (s) => s.settled && s.screen === 'Game' && s.side !== 0);
  // The race may still be counting down: a tap that comes too early changes nothing, so
  // the tap is repeated until one changes the lane.
  let changed = false;
  for (let attempt = 0; attempt < 10 && !changed; ++attempt) {
    await tap(page, 'race_Touch');
    changed = await waitState(page, (s, side) => s.side !== side, racing.side, 3000)
      .then(() => true, () => false);
  }
  assert.ok(changed, 'a tap in the race changes lanes');
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('a race won by the autopilot is still won after a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  const { page } = await openGame(browser, server.url, { query: '?autopilot=1&races=1&seed=3',
    context });
  const done = await waitState(page, (s) => s.autopilotDone, undefined, 240000);
  assert.match(done.races, /result=win/);
  const won = JSON.parse(done.stored);
  await page.reload();
  const after = await waitState(page, started);
  assert.deepStrictEqual(JSON.parse(after.stored), won, 'the progress came back from storage');
  await context.close();
});

test('a hidden page pauses the game and writes the progress', async () => {
  const { page, context } = await openGame(browser, server.url);
  await waitState(page, started);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const paused = await waitState(page, (s) => s.paused);
  assert.ok(paused.stored.length > 0, 'the progress was written');
  const steps = paused.steps;
  // Frames still drawn while hidden (this page only pretends to be) step nothing.
  const frames = paused.frames;
  await waitState(page, (s, f) => s.frames > f + 10, frames);
  const later = await page.evaluate(() => window.crystalroad.state());
  assert.ok(later.paused);
  assert.strictEqual(later.steps, steps, 'no game time passes while hidden');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: false, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await waitState(page, (s, f) => !s.paused && s.frames > f + 5, frames);
  await context.close();
});

test('a corrupt stored progress is moved aside with a message', async () => {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  await context.addInitScript(() => {
    if (!sessionStorage.getItem('seeded')) {
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('crystalroad.settings', '{"ch0": 1, broken');
    }
  });
  const { page } = await openGame(browser, server.url, { context });
  await waitState(page, started);
  const found = await page.evaluate(() => ({
    keys: Object.keys(localStorage),
    aside: Object.keys(localStorage).filter((k) => k.startsWith('crystalroad.settings.corrupt-'))
      .map((k) => localStorage.getItem(k)),
    notices: window.crystalroadPage.notices,
    shown: document.getElementById('notices').textContent,
  }));
  assert.deepStrictEqual(found.aside, ['{"ch0": 1, broken']);
  assert.strictEqual(found.notices.length, 1);
  assert.match(found.shown, /could not be read/);
  await context.close();
});
