// The game in a real browser: headless chromium with touch, reading the game's state through
// the page's test hook (window.crystalroad).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { serve, launch, openGame, waitState, tap, kPhone } = require('./WebPage');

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

// From the level map into level 1's race, settled with the car in a lane.
async function startRace(page) {
  await waitState(page, (s) => s.settled && s.screen === 'Levels');
  await tap(page, 'level_Tile0');
  return waitState(page, (s) => s.settled && s.screen === 'Game' && s.side !== 0);
}

// Touches the race (through `touch`) until the car has moved to the other lane; whether it
// did. The race may still be counting down, and its first touch starts it: a touch that
// comes too early changes nothing, so it is repeated.
async function changeLane(page, touch) {
  const from = await waitState(page, (s) => s.side !== 0);
  for (let attempt = 0; attempt < 10; ++attempt) {
    await touch();
    const moved = await waitState(page, (s, side) => s.side === -side, from.side, 5000)
      .then(() => true, () => false);
    if (moved) return true;
  }
  return false;
}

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
  await startRace(page);
  assert.ok(await changeLane(page, () => tap(page, 'race_Touch')), 'a tap in the race changes lanes');
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('Space or Enter in a race: a tap changes lanes, a hold brakes until it is let go', async () => {
  const { page, errors, context } = await openGame(browser, server.url);
  await waitState(page, started);
  await tap(page, 'but_Play');
  await startRace(page);
  for (const key of ['Space', 'Enter', 'NumpadEnter']) {
    assert.ok(await changeLane(page, () => page.keyboard.press(key)), `${key} changes lanes`);
  }
  const cruising = await waitState(page, (s) => s.speedUp && s.speed > 0 && s.side !== 0);
  await page.keyboard.down('Space');
  const braking = await waitState(page, (s, speed) => !s.speedUp && s.speed < speed,
    cruising.speed);
  assert.ok(braking.pointer[2], 'Space holds the touch area');
  await page.keyboard.up('Space');
  const after = await waitState(page, (s) => s.speedUp && !s.pointer[2]);
  assert.strictEqual(after.side, cruising.side, 'a hold is no tap: the lane stays');
  // The key's release goes elsewhere once the page has lost the focus: it lets go then.
  await page.keyboard.down('Enter');
  await waitState(page, (s) => s.pointer[2]);
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await waitState(page, (s) => !s.pointer[2]);
  await page.keyboard.up('Enter');
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('Escape on the level map goes back to the garage', async () => {
  const { page, errors, context } = await openGame(browser, server.url);
  await waitState(page, started);
  await tap(page, 'but_Play');
  await waitState(page, (s) => s.settled && s.screen === 'Levels');
  await page.keyboard.press('Escape');
  await waitState(page, started);
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('the game keys do nothing else in the page: Space does not scroll it', async () => {
  const { page, context } = await openGame(browser, server.url);
  await waitState(page, started);
  // A page that could scroll, and what became of each key after the game had it.
  await page.evaluate(() => {
    for (const element of [document.documentElement, document.body]) {
      element.style.overflow = 'auto';
      element.style.height = 'auto';
    }
    document.body.style.position = 'static';
    const tall = document.createElement('div');
    tall.style.height = '5000px';
    document.body.appendChild(tall);
    window.keysSeen = [];
    window.addEventListener('keydown', (e) => window.keysSeen.push([e.code, e.defaultPrevented]));
  });
  for (const key of ['Space', 'Enter', 'NumpadEnter', 'KeyA']) {
    await page.keyboard.press(key);
  }
  await page.keyboard.down('Space'); // held: the repeats are the page's no more than the press
  await page.keyboard.down('Space');
  await page.keyboard.up('Space');
  const seen = await page.evaluate(() => [window.keysSeen, window.scrollY]);
  assert.deepStrictEqual(seen, [[['Space', true], ['Enter', true], ['NumpadEnter', true],
    ['KeyA', false], ['Space', true], ['Space', true]], 0]);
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

test('a race frame with two bot cars on the road is drawn in a few draws', async () => {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  const { page, errors } = await openGame(browser, server.url, { query: '?autopilot=1&seed=5',
    context });
  await waitState(page, (s) => s.screen === 'Game' && s.botCars >= 2, undefined, 180000);
  const draws = await page.evaluate(() => new Promise((resolve) => {
    const seen = [];
    let last = -1;
    const sample = () => {
      const s = window.crystalroad.state();
      if (s.frames !== last && s.screen === 'Game' && s.botCars >= 2) seen.push(s.draws);
      last = s.frames;
      if (seen.length < 60) requestAnimationFrame(sample);
      else resolve(seen);
    };
    requestAnimationFrame(sample);
  }));
  assert.ok(Math.max(...draws) <= 15, `draws per race frame: ${draws.join(' ')}`);
  assert.ok(await distinctColours(page) > 20, 'the race is drawn');
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('a damaged progress that full storage cannot take a copy of is kept until it can', async () => {
  const damaged = `{"ch0": 1, broken ${'#'.repeat(4000)}`; // longer than a whole progress
  const context = await browser.newContext(kPhone);
  await context.addInitScript((text) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem('crystalroad.settings', text);
    // Filled up to the last character the browser takes.
    let count = 0;
    for (let size = 1 << 20; size >= 1;) {
      try {
        localStorage.setItem(`filler.${count}`, 'x'.repeat(size));
        ++count;
      } catch (e) {
        size = Math.floor(size / 2);
      }
    }
  }, damaged);
  const { page } = await openGame(browser, server.url, { context });
  await page.reload();
  await waitState(page, started);
  const shown = () => page.evaluate(() => window.crystalroadPage.notices.join('\n'));
  assert.match(await shown(), /could not be read .* cannot be moved aside yet/);

  await tap(page, 'but_Play');
  await waitState(page, (s) => s.settled && s.screen === 'Levels');
  // A flush was tried: refused, or (what must not happen) written over the damaged text.
  await page.waitForFunction((text) => /cannot be saved/.test(window.crystalroadPage.notices.join())
    || localStorage.getItem('crystalroad.settings') !== text, damaged, { timeout: 30000 });
  const kept = await page.evaluate(() => ({
    stored: localStorage.getItem('crystalroad.settings'),
    aside: Object.keys(localStorage).filter((k) => k.startsWith('crystalroad.settings.corrupt-')),
  }));
  assert.strictEqual(kept.stored, damaged, 'the damaged progress is never written over');
  assert.deepStrictEqual(kept.aside, []);

  await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('filler.'))
    .forEach((k) => localStorage.removeItem(k)));
  const saved = await waitState(page, (s) => s.stored.startsWith('{') && !s.stored.includes('broken'));
  assert.ok(JSON.parse(saved.stored), 'the progress is written');
  const moved = await page.evaluate(() => Object.keys(localStorage)
    .filter((k) => k.startsWith('crystalroad.settings.corrupt-'))
    .map((k) => localStorage.getItem(k)));
  assert.deepStrictEqual(moved, [damaged]);
  assert.match(await shown(), /moved aside to crystalroad\.settings\.corrupt-/);
  await context.close();
});
