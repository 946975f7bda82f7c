// Plays the browser build the way a player does: loads the page from a loopback server in
// Chromium, wins level 1 by clicks on the canvas where its tubes are drawn, goes on to level 2,
// checks that hiding the page saves, reloads it and finds level 2 still there (the progress
// came back from the browser's storage). The page's console ("?console") only says where
// things are and what the record holds; every move is a real click. Last, the home screen's
// Daily button opens the calendar, dated by the Date header of the page's own server.
//
// Usage: node play.mjs PAGE_DIR   (PAGE_DIR holds vesmora.html and its files)
// Chromium is the one on PATH, or the one CHROMIUM names.
import { chromium } from 'playwright-core';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromiumArgs, findChromium, pageSteps, serve } from './page.mjs';

const pageDir = path.resolve(process.argv[2] || 'build-web/game');

function fail(message) {
  console.error(`web test: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

let calendarAsked = false;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const chromiumPath = findChromium() || fail('no chromium on PATH (set CHROMIUM to its path)');
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/vesmora.html?console&seed=7`;
  const profile = await mkdtemp(path.join(tmpdir(), 'vesmora-web-'));
  // A persistent profile, so the reload finds what the first visit stored.
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    viewport: { width: 540, height: 960 },
    args: chromiumArgs,
  });
  // The calendar's date comes from the page's own server, answered here with a date of its
  // own: its Date header is all the calendar reads.
  await context.route(/[?&]vesmora-date(&|$)/, (route) => {
    calendarAsked = true;
    route.fulfill({ status: 200, body: '', headers: { date: 'Tue, 15 Sep 2026 10:00:00 GMT' } });
  });
  const page = context.pages()[0] || await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => {
    // The game's update check and calendar go to servers this machine may not reach: the
    // browser logs each refused request, and the game goes on offline.
    if (m.type() === 'error' && !m.text().startsWith('Failed to load resource: net::')) problems.push(m.text());
  });
  page.on('requestfailed', (r) => console.log(`web test: (offline) ${r.url()}: ${r.failure()?.errorText}`));
  try {
    await play(page, url);
    if (problems.length) fail(`the page reported errors:\n  ${problems.join('\n  ')}`);
    console.log('web test: level 1 won by clicks, level 2 kept over a reload, the calendar dated by its server');
  } finally {
    await context.close();
    server.close();
    await rm(profile, { recursive: true, force: true });
  }
}

// What the browser tells a page when its tab is hidden or shown again.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function play(page, url) {
  const { ask, click, level, open, until, winLevelOne } = pageSteps(page, fail);
  await open(url);
  if ((await level()) !== 'LEVEL 1') fail(`a new player starts on ${await level()}`);
  // What the first screen did not need follows it: the other screens' pictures, then the
  // skins', each in its own package.
  await until('the later pictures', async () => (await page.evaluate(() =>
    Module.vesmoraLater && Module.vesmoraLater.screens === 'loaded' && Module.vesmoraLater.skins === 'loaded')));
  await winLevelOne();
  await until('Continue', async () => (await ask('where WinPanel/Bottom/Continue')).visible);
  await sleep(1500);  // the coin count-up before Continue takes taps
  await click('WinPanel/Bottom/Continue');
  await until('level 2', async () => (await level()) === 'LEVEL 2');
  console.log('web test: level 1 won by clicks; level 2 started');
  const player = (await ask('player')).player;
  if (player.CurrentLevel !== 2) fail(`the record says level ${player.CurrentLevel}`);
  // Every save is copied to the browser's storage; wait until the last copy is done.
  await until('the storage copy', () => page.evaluate(() =>
    window.vesmoraStorage.copies > 0 && !window.vesmoraStorage.copying));

  // A page out of sight saves as an app sent to the background does.
  const copies = await page.evaluate(() => window.vesmoraStorage.copies);
  await setHidden(page, true);
  await until('the save of a hidden page', () => page.evaluate((n) =>
    window.vesmoraStorage.copies > n && !window.vesmoraStorage.copying, copies));
  await setHidden(page, false);

  await page.reload();
  await open(null);
  const again = (await ask('player')).player;
  if (again.CurrentLevel !== 2) fail(`after a reload the record says level ${again.CurrentLevel}`);
  const shown = await level();
  if (!/^level 2$/i.test(shown || '')) fail(`after a reload the screen shows ${shown}`);

  // The daily calendar takes its date from the Date header of the page's own server.
  await click((await ask('find DailyBtn')).paths[0]);
  await until('the calendar', async () => {
    const paths = (await ask('find DateText')).paths;
    return paths.length > 0 && /^Sept\.\s+2026$/.test((await ask(`node ${paths[0]}`)).node.text || '');
  });
  if (!calendarAsked) fail('the calendar server was never asked');
}

main().catch((e) => {
  if (!process.exitCode) console.error(e);
  process.exitCode = 1;
});
