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

// Serves build/web on a free port of 127.0.0.1; resolves to { url, close }.
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
      '--directory', kBuild], { stdio: ['ignore', 'pipe', 'ignore'] });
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

async function launch() {
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--no-first-run'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  return chromium.launch({ executablePath: chromiumPath(), args });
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

module.exports = { serve, launch, openGame, waitState, tap, kPhone, kTimeout };
