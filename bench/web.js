// Figures of the browser build (scripts/web.sh builds it): load to first frame in headless
// chromium on 127.0.0.1; from navigation to the first visible loading screen and to the first
// game frame at 1x and 4x CPU throttling and on a slow line; median frame work and draws of 600 race frames with two bot cars
// on the road, and the bytes a browser downloads, gzip-compressed.
// Run: node bench/web.js (after npm ci in tests/web).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve, launch, openGame, waitState } = require('../tests/web/WebPage');

function downloadBytes() {
  const folder = path.resolve(__dirname, '../build/web');
  let raw = 0;
  let gzipped = 0;
  for (const name of fs.readdirSync(folder)) {
    const bytes = fs.readFileSync(path.join(folder, name));
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzipped };
}

async function firstFrame(browser, url) {
  return (await loadTimes(browser, url, {})).frame;
}

// Milliseconds from navigation to the page's first byte, to its first paint (the loading
// screen) and to the game's first frame, on a first visit (nothing cached), under those conditions.
async function loadTimes(browser, url, { cpu = 1, network = null }) {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
  }
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForFunction(() => { const s = window.crystalroad && window.crystalroad.state();
    return s && s.frames >= 1; }, null, { polling: 'raf', timeout: 180000 });
  const times = await page.evaluate(() => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    const navigation = performance.getEntriesByType('navigation')[0];
    return { byte: navigation.responseStart, screen: paint ? paint.startTime : NaN,
      frame: performance.now() };
  });
  await context.close();
  return times;
}

const kLoadConditions = [
  { name: '1x CPU', cpu: 1 },
  { name: '4x CPU', cpu: 4 },
  { name: '1.6 Mbit/s, 150 ms', network: { latency: 150, downloadThroughput: 1.6e6 / 8,
    uploadThroughput: 0.75e6 / 8 } },
];

async function loadFigures(browser, url) {
  const lines = [];
  for (const condition of kLoadConditions) {
    const runs = [];
    for (let i = 0; i < 3; ++i) runs.push(await loadTimes(browser, url, condition));
    const median = (key) => runs.map((r) => r[key]).sort((a, b) => a - b)[1];
    lines.push(`${condition.name}: first byte ${median('byte').toFixed(0)} ms, ` +
      `loading screen ${median('screen').toFixed(0)} ms, ` +
      `first game frame ${median('frame').toFixed(0)} ms (median of 3 first visits)`);
  }
  return lines;
}

// Frame work (step and drawing, as the game measures it) and draws of 600 race frames with
// two bot cars on the road, over as many races as the autopilot needs to give them.
const kRaceFrames = 600;
const kSearchFrames = 60 * 60 * 20;

async function raceFrames(browser, url) {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  const { page } = await openGame(browser, url, { query: '?autopilot=1&seed=5', context });
  await waitState(page, (s) => s.settled && s.screen === 'Game' && s.speed > 0, undefined, 120000);
  const frames = await page.evaluate(({ wanted, most }) => new Promise((resolve) => {
    const work = [];
    const draws = [];
    let last = -1;
    let seen = 0;
    const sample = () => {
      const s = window.crystalroad.state();
      if (s.frames !== last) {
        last = s.frames;
        ++seen;
        if (s.screen === 'Game' && s.botCars >= 2) {
          work.push(s.frameWork);
          draws.push(s.draws);
        }
      }
      if (work.length < wanted && seen < most) requestAnimationFrame(sample);
      else resolve({ work, draws });
    };
    requestAnimationFrame(sample);
  }), { wanted: kRaceFrames, most: kSearchFrames });
  await context.close();
  if (frames.work.length < kRaceFrames) {
    throw new Error(`only ${frames.work.length} race frames with two bot cars were seen`);
  }
  const sorted = (values) => [...values].sort((a, b) => a - b);
  const work = sorted(frames.work);
  const draws = sorted(frames.draws);
  return {
    median: work[kRaceFrames / 2], p95: work[Math.floor(kRaceFrames * 0.95)],
    drawsMedian: draws[kRaceFrames / 2], drawsMost: draws[kRaceFrames - 1],
  };
}

(async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const loads = [];
    for (let i = 0; i < 5; ++i) loads.push(await firstFrame(browser, server.url));
    loads.sort((a, b) => a - b);
    const phases = await loadFigures(browser, server.url);
    const race = await raceFrames(browser, server.url);
    const bytes = downloadBytes();
    console.log(`load to first frame: median ${loads[2].toFixed(0)} ms of 5 loads (goal <= 1000 ms)`);
    for (const line of phases) console.log(`navigation to ${line}`);
    console.log(`race frame work with two bot cars: median ${race.median.toFixed(2)} ms, ` +
      `95th percentile ${race.p95.toFixed(2)} ms over ${kRaceFrames} frames (goal <= 2 ms)`);
    console.log(`draws per race frame: median ${race.drawsMedian}, most ${race.drawsMost} ` +
      '(goal <= 15)');
    console.log(`download: ${(bytes.gzipped / 1e6).toFixed(2)} MB gzip-compressed ` +
      `(${(bytes.raw / 1e6).toFixed(2)} MB raw) (goal <= 3 MB)`);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
