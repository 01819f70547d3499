// Figures of the browser build (scripts/web.sh builds it): load to first frame in headless
// chromium on 127.0.0.1; from navigation to the first visible loading screen and to the first
// game frame at 1x and 4x CPU throttling (as DevTools models phones) and on a slow line;
// median frame work and draws of 600 race frames with two bot cars on the road; and the
// bytes a browser downloads, gzip-compressed: on a first visit before the first game frame,
// and the whole page (with the install icons the service worker fetches after the start).
// The goals' lines read `name: value unit ... (target <= goal)`, for scripts/bench.sh.
// Run: node bench/web.js (after npm ci in tests/web).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve, launch, openGame, waitState } = require('../tests/web/WebPage');

const kBuild = path.resolve(__dirname, '../build/web');

// Raw and gzip-compressed bytes of those files of the build (all of them by default).
function downloadBytes(names = fs.readdirSync(kBuild)) {
  let raw = 0;
  let gzipped = 0;
  for (const name of names) {
    const bytes = fs.readFileSync(path.join(kBuild, name));
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzipped };
}

// Milliseconds from navigation to the page's first byte, to its first paint (the loading
// screen) and to the game's first frame, on a first visit (nothing cached), under those
// conditions; and the build's files the browser fetched until then.
async function loadTimes(browser, url, { cpu = 1, network = null }) {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  const page = await context.newPage();
  const fetched = new Set();
  page.on('request', (request) => {
    const name = new URL(request.url()).pathname.replace(/^\//, '') || 'index.html';
    if (fs.existsSync(path.join(kBuild, name))) fetched.add(name);
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
  }
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.crystalroad && window.crystalroad.frames() >= 1, null,
    { polling: 'raf', timeout: 180000 });
  const times = await page.evaluate(() => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    const navigation = performance.getEntriesByType('navigation')[0];
    return { byte: navigation.responseStart, screen: paint ? paint.startTime : NaN,
      frame: performance.now() };
  });
  times.fetched = [...fetched];
  await context.close();
  return times;
}

const kLoadConditions = [
  { name: '1x CPU', cpu: 1, runs: 9 },
  { name: '4x CPU', cpu: 4, runs: 7 },
  { name: '1.6 Mbit/s, 150 ms', runs: 3, network: { latency: 150, downloadThroughput: 1.6e6 / 8,
    uploadThroughput: 0.75e6 / 8 } },
];

// Each condition's first visits, their times sorted by the first game frame.
async function loadFigures(browser, url) {
  const figures = [];
  for (const condition of kLoadConditions) {
    const runs = [];
    for (let i = 0; i < condition.runs; ++i) runs.push(await loadTimes(browser, url, condition));
    figures.push({ condition, runs: runs.sort((a, b) => a.frame - b.frame) });
  }
  return figures;
}

function median(runs, key) {
  const values = runs.map((r) => r[key]).sort((a, b) => a - b);
  return values[Math.floor(values.length / 2)];
}

function phaseLine({ condition, runs }) {
  return `navigation to ${condition.name}: first byte ${median(runs, 'byte').toFixed(0)} ms, ` +
    `loading screen ${median(runs, 'screen').toFixed(0)} ms, ` +
    `first game frame ${median(runs, 'frame').toFixed(0)} ms (median of ${runs.length} first visits)`;
}

function firstFrameLine(name, { runs }, goal) {
  return `${name}: median ${median(runs, 'frame').toFixed(0)} ms, ` +
    `min ${runs[0].frame.toFixed(0)}, max ${runs[runs.length - 1].frame.toFixed(0)} ` +
    `over ${runs.length} first visits (target <= ${goal} ms)`;
}

// What a first visit fetched before the first game frame (the same in every run but for
// the order), and the whole page.
function downloadLine(runs) {
  const names = [...new Set(runs.flatMap((r) => r.fetched))].sort();
  const first = downloadBytes(names);
  const all = downloadBytes();
  const mb = (bytes) => (bytes / 1e6).toFixed(2);
  return `browser download: ${mb(first.gzipped)} MB gzip, ${mb(first.raw)} MB raw, fetched ` +
    `before the first game frame (${names.join(', ')}); the whole page with the install ` +
    `icons the service worker fetches after the start ${mb(all.gzipped)} MB gzip, ` +
    `${mb(all.raw)} MB raw (target <= 0.5 MB)`;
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
    const loads = await loadFigures(browser, server.url);
    const race = await raceFrames(browser, server.url);
    const bytes = downloadBytes();
    console.log(`load to first frame: median ${median(loads[0].runs, 'frame').toFixed(0)} ms of ` +
      `${loads[0].runs.length} loads (goal <= 1000 ms)`);
    for (const figure of loads) console.log(phaseLine(figure));
    console.log(firstFrameLine('browser first game frame', loads[0], 250));
    console.log(firstFrameLine('browser first game frame at 4x CPU', loads[1], 1000));
    console.log(downloadLine(loads[0].runs));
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
