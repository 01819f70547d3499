// A designer's tuning in the page: ?tuning= fetches a file of the page's own site, plays
// with its numbers and keeps the progress under a storage key of its own; a path to
// anywhere else, or a file the game refuses, stops the page with the reason.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { servedBrowser, openGame, waitState, kBuild } = require('./WebPage');

const served = servedBrowser(test);
const kFolder = path.join(kBuild, 'tunings');

test.before(() => {
  fs.mkdirSync(kFolder, { recursive: true });
  fs.writeFileSync(path.join(kFolder, 'pricey.json'), '{"cars": [{}, {"price": 77}]}');
  fs.writeFileSync(path.join(kFolder, 'wrong.json'), '{"cars": [{}, {"prise": 77}]}');
});
test.after(() => fs.rmSync(kFolder, { recursive: true, force: true }));

test('a tuned page plays with the file\'s numbers under a storage key of its own', async () => {
  const { page, errors, context } = await openGame(served.browser, served.server.url,
    { query: '?tuning=tunings/pricey.json' });
  const s = await waitState(page, (state) => state.settled && state.screen === 'Menu' &&
    state.stored.length > 0);
  assert.deepStrictEqual(errors, []);
  assert.strictEqual(JSON.parse(s.stored).clv1, '77,77,77,77,77');
  const keys = await page.evaluate(() => Object.keys(localStorage));
  assert.ok(keys.includes('crystalroad.settings.tuned.tunings/pricey.json'), keys.join(', '));
  assert.ok(!keys.includes('crystalroad.settings'), 'the player\'s own progress is untouched');
  await context.close();
});

test('a tuning path off the site or a refused file stops the page with the reason', async () => {
  const cases = [
    ['../pricey.json', /give a path of this site relative to the page/],
    ['//example.com/pricey.json', /give a path of this site relative to the page/],
    ['https://example.com/pricey.json', /give a path of this site relative to the page/],
    ['tunings/missing.json', /404/],
    ['tunings/wrong.json', /tuning: cars\[1\]\.prise: unknown key/],
  ];
  for (const [name, reason] of cases) {
    const { page, context } = await openGame(served.browser, served.server.url,
      { query: `?tuning=${encodeURIComponent(name)}` });
    await page.waitForSelector('#problem', { state: 'visible' });
    const text = await page.evaluate(() => document.querySelector('#problem .what').textContent);
    assert.match(text, reason, name);
    const keys = await page.evaluate(() => Object.keys(localStorage));
    assert.deepStrictEqual(keys.filter((k) => k.startsWith('crystalroad.settings')), [], name);
    await context.close();
  }
});
