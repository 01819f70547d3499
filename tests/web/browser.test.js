// The game in a real browser: headless chromium with touch, reading the game's state through
// the page's test hook (window.crystalroad).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { servedBrowser, openGame, waitState, tap, distinctColours, started, startRace, changeLane,
  kPhone } = require('./WebPage');

const served = servedBrowser(test);



// The canvas's colour [r, g, b] at a point of the page (CSS pixels).
async function colourAt(page, x, y) {
  return page.evaluate(([px, py]) => {
    const canvas = document.getElementById('canvas');
    const ratio = canvas.width / canvas.getBoundingClientRect().width;
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const ctx = copy.getContext('2d');
    ctx.drawImage(canvas, 0, 0);
    const p = ctx.getImageData(Math.floor(px * ratio), Math.floor(py * ratio), 1, 1).data;
    return [p[0], p[1], p[2]];
  }, [x, y]);
}

function near(colour, expected, what) {
  assert.ok(colour.every((c, i) => Math.abs(c - expected[i]) <= 6),
    `${what}: ${colour} is not ${expected}`);
}

const middle = (r) => [r.x + r.width / 2, r.y + r.height / 2];
const kBannerFill = [245, 242, 219];
const kAdBackground = [31, 41, 77];
const kDialogPanel = [242, 242, 247];

// Shot of the page for a look, written beside the build.
async function shoot(page, name) {
  await page.screenshot({ path: require('node:path').resolve(__dirname,
    `../../build/web-shots/${name}.png`) });
}

test('the page loads into the garage with no console error and draws it', async () => {
  const { page, errors, context } = await openGame(served.browser, served.server.url);
  const s = await waitState(page, started);
  assert.deepStrictEqual(errors, []);
  assert.ok(s.analytics > 0, 'the start-up analytics events reach the page\'s sink');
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
  const { page, errors, context } = await openGame(served.browser, served.server.url);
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
  const { page, errors, context } = await openGame(served.browser, served.server.url);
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
  const { page, errors, context } = await openGame(served.browser, served.server.url);
  await waitState(page, started);
  await tap(page, 'but_Play');
  await waitState(page, (s) => s.settled && s.screen === 'Levels');
  await page.keyboard.press('Escape');
  await waitState(page, started);
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('keys answer a dialog that is up: Escape dismisses the quit dialog, Enter exits', async () => {
  const { page, errors, context } = await openGame(served.browser, served.server.url);
  await waitState(page, started);
  await page.keyboard.press('Escape'); // the garage's quit button
  let s = await waitState(page, (st) => st.overlay.dialog !== null);
  assert.deepStrictEqual(s.overlay.dialog.buttons.map((b) => b.text), ['Exit', 'Continue']);
  await page.keyboard.press('Escape');
  s = await waitState(page, (st) => st.overlay.dialog === null);
  s = await waitState(page, (st, f) => st.frames > f + 10, s.frames);
  assert.strictEqual(s.ended, false, 'dismissed, the game goes on');
  assert.strictEqual(s.screen, 'Menu');

  await page.keyboard.press('Escape');
  await waitState(page, (st) => st.overlay.dialog !== null);
  await page.keyboard.press('Enter');
  await waitState(page, (st) => st.ended);
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('the game keys do nothing else in the page: Space does not scroll it', async () => {
  const { page, context } = await openGame(served.browser, served.server.url);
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
  const context = await served.browser.newContext({ viewport: { width: 360, height: 640 } });
  const { page } = await openGame(served.browser, served.server.url, { query: '?autopilot=1&races=1&seed=3',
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
  const { page, context } = await openGame(served.browser, served.server.url);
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
  const context = await served.browser.newContext({ viewport: { width: 360, height: 640 } });
  await context.addInitScript(() => {
    if (!sessionStorage.getItem('seeded')) {
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('crystalroad.settings', '{"ch0": 1, broken');
    }
  });
  const { page } = await openGame(served.browser, served.server.url, { context });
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
  const context = await served.browser.newContext({ viewport: { width: 360, height: 640 } });
  const { page, errors } = await openGame(served.browser, served.server.url, { query: '?autopilot=1&seed=5',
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

test('a shown banner has a strip of its own, clear of the game and its play button, and takes its taps', async () => {
  const { page, errors, context } = await openGame(served.browser, served.server.url);
  const s = await waitState(page,
    (st) => st.settled && st.screen === 'Menu' && st.overlay.banners.length > 0);
  const banner = s.overlay.banners[0];
  const area = s.overlay.gameArea;
  assert.deepStrictEqual([banner.x, banner.width, banner.y + banner.height], [0, 360, 640],
    'the banner spans the foot of the page');
  assert.ok(banner.height > 0);
  assert.ok(area.y + area.height <= banner.y + 0.01, 'the game area ends above the strip');
  const play = await page.evaluate(() => window.crystalroad.bounds('but_Play'));
  assert.ok(play && play.width > 0, 'the play button is on screen');
  assert.ok(play.y + play.height <= banner.y, 'the play button lies wholly above the banner');
  assert.ok(play.x >= area.x && play.x + play.width <= area.x + area.width &&
    play.y >= area.y, 'the play button lies inside the game area');
  await shoot(page, 'banner');
  near(await colourAt(page, banner.x + 10, middle(banner)[1]), kBannerFill,
    'the banner is drawn in its strip');
  assert.ok(await distinctColours(page) > 20, 'the garage is drawn beside the banner');

  // A tap on the banner is the ad's: the game's pointer never moves there.
  const before = (await page.evaluate(() => window.crystalroad.state())).pointer;
  await page.touchscreen.tap(...middle(banner));
  const frames = (await page.evaluate(() => window.crystalroad.state())).frames;
  const after = await waitState(page, (st, f) => st.frames > f + 5, frames);
  assert.deepStrictEqual(after.pointer, before);
  assert.strictEqual(after.screen, 'Menu');
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('a damaged progress that full storage cannot take a copy of is kept until it can', async () => {
  const damaged = `{"ch0": 1, broken ${'#'.repeat(4000)}`; // longer than a whole progress
  const context = await served.browser.newContext(kPhone);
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
  const { page } = await openGame(served.browser, served.server.url, { context });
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

test('the quit button asks in a dialog drawn in the page: continue closes it, exit says goodbye', async () => {
  const { page, errors, context } = await openGame(served.browser, served.server.url);
  await waitState(page, started);
  await tap(page, 'but_Quit');
  let s = await waitState(page, (st) => st.overlay.dialog !== null);
  const dialog = s.overlay.dialog;
  assert.strictEqual(dialog.title, 'Crystal Road');
  assert.deepStrictEqual(dialog.buttons.map((b) => b.text), ['Exit', 'Continue']);
  await shoot(page, 'quit-dialog');
  near(await colourAt(page, dialog.panel.x + 4, middle(dialog.panel)[1]), kDialogPanel,
    'the dialog\'s panel is drawn');
  assert.ok(await distinctColours(page) > 20, 'the dimmed garage shows around the dialog');

  // While it is up the game gets no tap: play stays where it is.
  await tap(page, 'but_Play');
  s = await waitState(page, (st, f) => st.frames > f + 20, s.frames);
  assert.strictEqual(s.screen, 'Menu');
  assert.notStrictEqual(s.overlay.dialog, null);

  await page.touchscreen.tap(...middle(dialog.buttons[1]));
  s = await waitState(page, (st) => st.overlay.dialog === null);
  s = await waitState(page, (st, f) => st.frames > f + 10, s.frames);
  assert.strictEqual(s.ended, false, 'continue keeps the game on');
  assert.strictEqual(s.screen, 'Menu');

  await tap(page, 'but_Quit');
  s = await waitState(page, (st) => st.overlay.dialog !== null);
  await page.touchscreen.tap(...middle(s.overlay.dialog.buttons[0]));
  await waitState(page, (st) => st.ended);
  const shown = await page.evaluate(() => [getComputedStyle(document.getElementById('goodbye')).display,
    getComputedStyle(document.getElementById('canvas')).display]);
  assert.deepStrictEqual(shown, ['flex', 'none'], 'the goodbye screen replaces the game');
  await shoot(page, 'goodbye');
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('an interstitial covers the game until its close button is tapped', async () => {
  const { page, errors, context } = await openGame(served.browser, served.server.url,
    { query: '?ads=fill:close=never' });
  await waitState(page, started);
  await tap(page, 'but_Play');
  let s = await waitState(page, (st) => st.overlay.fullScreen !== null);
  const ad = s.overlay.fullScreen;
  assert.strictEqual(ad.kind, 'interstitial');
  await waitState(page, (st, f) => st.frames > f + 2, s.frames);
  await shoot(page, 'interstitial');
  const area = s.overlay.gameArea;
  near(await colourAt(page, area.x + 10, area.y + area.height / 2), kAdBackground,
    'the ad covers the game area');
  assert.ok(await distinctColours(page) > 3, 'the ad is drawn, not a blank canvas');

  // Its body is the ad's, not the game's; the close button closes it.
  await page.touchscreen.tap(area.x + area.width / 2, area.y + area.height * 0.7);
  s = await waitState(page, (st, f) => st.frames > f + 10, s.frames);
  assert.notStrictEqual(s.overlay.fullScreen, null);
  await page.touchscreen.tap(...middle(ad.close));
  s = await waitState(page, (st) => st.overlay.fullScreen === null);
  assert.strictEqual(s.screen, 'Levels');
  await tap(page, 'level_Tile0'); // the game has the screen again
  await waitState(page, (st) => st.screen === 'Game');
  assert.deepStrictEqual(errors, []);
  await context.close();
});

// A phone's page: 390 x 844 CSS pixels, three device pixels each, touch.
const kTallPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
  isMobile: true };
const storedValue = (s, key) => JSON.parse(s.stored || '{}')[key];

test('the music and effects switches silence the game, which goes on, and hold after a reload', async () => {
  const context = await served.browser.newContext(kTallPhone);
  const { page, errors } = await openGame(served.browser, served.server.url, { context });
  await waitState(page, started);
  await waitState(page, (s) => s.sound.loudest > 0.3);
  assert.strictEqual(storedValue(await page.evaluate(() => window.crystalroad.state()), 'musicOff'),
    undefined, 'nothing is stored before the player touches a switch');
  await tap(page, 'but_Music');
  await waitState(page, (s) => JSON.parse(s.stored).musicOff === 1);
  await tap(page, 'but_Sound');
  const off = await waitState(page, (s) => JSON.parse(s.stored).soundOff === 1 &&
    s.sound.voices > 0 && s.sound.loudest === 0);
  await waitState(page, (s, steps) => s.steps > steps + 30 && s.sound.voices > 0 &&
    s.sound.loudest === 0, off.steps);
  await page.reload();
  const back = await waitState(page, (s) => s.settled && s.screen === 'Menu' && s.sound.voices > 0);
  assert.strictEqual(back.sound.loudest, 0, 'the choice holds after a reload');
  await tap(page, 'but_Music');
  await waitState(page, (s) => JSON.parse(s.stored).musicOff === 0 && s.sound.loudest > 0);
  assert.deepStrictEqual(errors, []);
  await context.close();
});

// The page rectangles of the named buttons: each 48 CSS pixels at least, 8 apart at least.
async function checkButtons(page, names) {
  const rects = [];
  for (const name of names) {
    await page.waitForFunction((n) => window.crystalroad.bounds(n) !== null, name,
      { timeout: 90000 });
    const r = await page.evaluate((n) => window.crystalroad.bounds(n), name);
    assert.ok(r.width >= 48 && r.height >= 48, `${name} is ${r.width} x ${r.height}`);
    rects.push({ name, ...r });
  }
  for (let i = 0; i < rects.length; ++i) {
    for (let k = i + 1; k < rects.length; ++k) {
      const a = rects[i], b = rects[k];
      const gapX = Math.max(b.x - (a.x + a.width), a.x - (b.x + b.width));
      const gapY = Math.max(b.y - (a.y + a.height), a.y - (b.y + b.height));
      assert.ok(Math.max(gapX, gapY) >= 8, `${a.name} and ${b.name} are ${Math.max(gapX, gapY)} apart`);
    }
  }
}

test('every garage and frame button is 48 CSS pixels or more on a phone, 8 apart', async () => {
  const context = await served.browser.newContext(kTallPhone);
  const { page } = await openGame(served.browser, served.server.url, { context });
  await waitState(page, started);
  await checkButtons(page, ['but_Quit', 'but_Rate', 'but_Site', 'but_Rigth', 'but_Play',
    'but_Music', 'but_Sound', 'but_AddNormal', 'but_AddUp', 'but_AddDown', 'but_AddRot']);
  await shoot(page, 'garage-390x844');
  await tap(page, 'but_AddNormal');
  await page.waitForTimeout(1500); // the frame has grown in
  await checkButtons(page, ['but_Training']);
  await shoot(page, 'training-390x844');
  await page.touchscreen.tap(195, 110); // the background above the frame closes it
  await page.waitForFunction(() => window.crystalroad.bounds('but_Training') === null,
    null, { timeout: 90000 });
  await tap(page, 'but_Rigth');
  await page.waitForFunction(() => window.crystalroad.bounds('but_BuyCar') !== null, null,
    { timeout: 90000 });
  await checkButtons(page, ['but_Left', 'but_BuyCar', 'but_Rigth', 'but_Music', 'but_Sound']);
  await tap(page, 'but_BuyCar');
  await page.waitForTimeout(1500);
  await checkButtons(page, ['but_BuyCarCristal']);
  await shoot(page, 'buy-390x844');
  await context.close();
});
