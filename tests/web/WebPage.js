// The browser build served on 127.0.0.1 and opened in Debian's headless chromium, for the
// browser tests and the benchmark.
'use strict';
const { chromium } = require('playwright-core');
const { execFileSync, spawn } = require('node:child_process');
const path = require('node:path');

const kBuild = path.resolve(__dirname, '../../build/web');

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) {
      // try the next name
    }
  }
  throw new Error('chromium is not installed (scripts/deps.sh --web)');
}

// Serves build/web (or another folder) on a free port of 127.0.0.1; resolves to
// { url, close }.
function serve(folder = kBuild) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
      '--directory', folder], { stdio: ['ignore', 'pipe', 'ignore'] });
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const port = /port (\d+)/.exec(seen);
      if (port) {
        resolve({ url: `http://127.0.0.1:${port[1]}/`, close: () => server.kill() });
      }
    });
    server.on('exit', (code) => reject(new Error(`the web server stopped (${code})`)));
  });
}

function browserArgs() {
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--no-first-run'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  return args;
}

async function launch() {
  return chromium.launch({ executablePath: chromiumPath(), args: browserArgs() });
}

// A browser with a profile of its own in that folder, as a person's browser has (it will
// not install a page from a throwaway profile); resolves to its one context.
async function launchProfile(folder, options) {
  return chromium.launchPersistentContext(folder, { executablePath: chromiumPath(),
    args: browserArgs(), ...options });
}

// A phone: its viewport in CSS pixels, two device pixels each, touch.
const kPhone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true,
  isMobile: true };

// A page of the game (on a phone unless given a context); `errors` collects console errors
// and page errors.
async function openGame(browser, url, { query = '', context } = {}) {
  const ctx = context || await browser.newContext(kPhone);
  const page = await ctx.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url + query);
  return { page, errors, context: ctx };
}

const kTimeout = 90000; // generous: a 2-core machine runs the software GL slowly

// Waits until the game's state meets the condition (s, arg) => bool; returns that state.
async function waitState(page, condition, arg, timeout = kTimeout) {
  await page.waitForFunction(`(() => { const s = window.crystalroad && window.crystalroad.state();
    return s && (${condition})(s, ${JSON.stringify(arg === undefined ? null : arg)}); })()`, null,
  { timeout });
  return page.evaluate(() => window.crystalroad.state());
}

// Taps the named object where a finger would touch it, once it can be touched.
async function tap(page, name) {
  await page.waitForFunction((n) => window.crystalroad.where(n) !== null, name,
    { timeout: kTimeout });
  const at = await page.evaluate((n) => window.crystalroad.where(n), name);
  await page.touchscreen.tap(at.x, at.y);
}

// The garage, settled.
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

// For a test file: serves the build and launches the browser before its tests and closes
// both after them. The object's server and browser are set once its first test runs.
function servedBrowser(test) {
  const served = { server: null, browser: null };
  test.before(async () => {
    served.server = await serve();
    served.browser = await launch();
  });
  test.after(async () => {
    if (served.browser) await served.browser.close();
    if (served.server) served.server.close();
  });
  return served;
}

// How many colours a sample of the canvas's pixels has: a drawn screen has many.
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

module.exports = { servedBrowser, distinctColours, started, startRace, changeLane, kBuild, serve, launch, launchProfile, openGame, waitState, tap, kPhone, kTimeout };
