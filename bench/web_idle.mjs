// Idle CPU of the browser build beside a blank page, in headless Chromium (software WebGL):
// the CPU time of all the browser's processes. A still board (level 2, reached by winning
// level 1 with clicks as a player does) over 10 s windows, median of three; and each moving
// screen a player reaches on the way (level 1 with the guide's finger, the level-won screen,
// the home screen, the calendar over the board and over the home screen, then in debug mode
// the coin-reward dialog and the daily-won screen) 1-5 s and 6-16 s after it opened. Goal:
// under 10% of a core on every screen.
// With BARE_DIR (bench/web_idle.sh builds it), each figure is also given as a share of a bare
// SDL2 page that redraws the game's background and 30 balls at 60 fps, measured first.
// Needs the page built (make web) and playwright-core installed (make web-test does both).
// Usage: node bench/web_idle.mjs [PAGE_DIR [BARE_DIR]]
import { createRequire } from 'node:module';
import { readFileSync, readdirSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { askPage, chromiumArgs, findChromium, serve } from '../tests/web/page.mjs';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const pageDir = path.resolve(process.argv[2] || 'build-web/game');
const bareDir = process.argv[3] ? path.resolve(process.argv[3]) : null;
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString()) || 100;

function browserTicks() {
  // Every process below this one: the browser and its helpers.
  const self = String(process.pid);
  const parents = new Map();
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(d, { ppid: f[1], ticks: Number(f[11]) + Number(f[12]) });
    } catch { /* gone */ }
  }
  let total = 0;
  for (const [pid, p] of parents) {
    if (pid === self) continue;
    for (let q = p.ppid; q && parents.has(q); q = parents.get(q).ppid) {
      if (q === self) { total += p.ticks; break; }
    }
  }
  return total;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function main() {
  const server = await serve(pageDir);
  const chromiumPath = findChromium();
  if (!chromiumPath) throw new Error('no chromium on PATH (set CHROMIUM to its path)');
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
  const page = await browser.newPage({ viewport: { width: 540, height: 960 } });
  const ask = (line) => askPage(page, line);
  const click = async (node) => {
    const w = await ask(`where ${node}`);
    await page.mouse.click(w.window[0], w.window[1]);
  };
  const until = async (what, test) => {
    for (const end = Date.now() + 20000; !(await test());) {
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await page.waitForTimeout(100);
    }
  };
  // The first node of that name on screen, once one is.
  const shown = async (name) => {
    let found = null;
    await until(name, async () => {
      for (const p of (await ask(`find ${name}`)).paths)
        if ((await ask(`where ${p}`)).visible) return (found = p);
      return false;
    });
    return found;
  };
  const panelOpen = (name) => until(name, async () => (await ask('panels')).panels.some((p) => p.name === name && p.visible));
  const panelClosed = (name) => until(`${name} to close`, async () => !(await ask('panels')).panels.some((p) => p.name === name));
  const measure = async () => {
    const runs = [];
    for (let i = 0; i < 3; ++i) {
      const before = browserTicks();
      await page.waitForTimeout(10000);
      runs.push((browserTicks() - before) / ticksPerSecond / 10 * 100);
    }
    return median(runs);
  };

  // A screen left alone: 1-5 s after it opened (its decoration shows) and 6-16 s (the
  // decoration rests until the next input), as bench/screens.sh measures the window.
  const span = async (seconds) => {
    const before = browserTicks();
    await page.waitForTimeout(seconds * 1000);
    return (browserTicks() - before) / ticksPerSecond / seconds * 100;
  };
  let bare = 0;
  const ofBare = (v) => (bare > 0 ? ` (${(v / bare).toFixed(2)}x the bare redraw)` : '');
  const screen = async (name) => {
    await page.waitForTimeout(1000);
    const early = await span(4);
    await page.waitForTimeout(1000);
    const late = await span(10);
    console.log(`${name}: ${early.toFixed(2)}% of a core 1-5 s after it opened${ofBare(early)}, ` +
                `${late.toFixed(2)}% from 6 to 16 s${ofBare(late)}`);
  };

  await page.goto('about:blank');
  await page.waitForTimeout(2000);
  const blank = await measure();
  console.log(`blank page: ${blank.toFixed(2)}% of a core (median of 3 x 10 s)`);
  if (bareDir) {
    const bareServer = await serve(bareDir);
    await page.goto(`http://127.0.0.1:${bareServer.address().port}/vesmora.html`);
    await page.waitForFunction(() => window.Module && Module.vesmoraStarted, null, { timeout: 60000 });
    await page.waitForTimeout(2000);
    bare = await measure();
    console.log(`bare SDL2 page redrawing at 60 fps: ${bare.toFixed(2)}% of a core (median of 3 x 10 s)`);
    await page.goto('about:blank');
    bareServer.close();
  }

  const pageUrl = `http://127.0.0.1:${server.address().port}/vesmora.html`;
  await page.goto(`${pageUrl}?console`);
  await page.waitForFunction(() => window.Module && Module.vesmoraStarted, null, { timeout: 60000 });
  await screen('level 1 with the guide\'s finger');
  const tube = 'GamePanel/Center/AreaCenter/';
  for (const [from, to] of [['0', '1'], ['2', '0'], ['3', '2']]) {
    await click(tube + from);
    await page.waitForTimeout(700);
    await click(tube + to);
    await page.waitForTimeout(1200);
  }
  await screen('level-won screen');
  await click('WinPanel/Bottom/Continue');
  await page.waitForTimeout(4000);
  const level = (await ask('node GamePanel/Top/LevelBg/LevelText')).node.text;
  const still = await measure();
  const rests = await page.evaluate(() => (Module.vesmoraLoop ? Module.vesmoraLoop.rests : 0));
  console.log(`still board (${level}): ${still.toFixed(2)}% of a core (median of 3 x 10 s); the loop rested ${rests} times`);
  await ask('daily');
  await screen('daily calendar over the board');
  // The page again: a player past level 1 starts on the home screen.
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.vesmoraStarted, null, { timeout: 60000 });
  await screen('home screen');
  await ask('daily');
  await screen('daily calendar over the home screen');

  // The coin-reward dialog and the daily-won screen, reached as a tester does in debug mode
  // (the test panel over the board): the coin slider is filled to one win short of full (TEST
  // with 7) and the board won (WIN), so the level-won screen's slider fills and the reward
  // dialog opens; after it, the calendar's Play starts the day's board and WIN wins it.
  await page.goto(`${pageUrl}?console&debug`);
  await page.waitForFunction(() => window.Module && Module.vesmoraStarted, null, { timeout: 60000 });
  await click(await shown('LevelBtn'));
  await ask(`type ${await shown('Input_TEST')} 7`);
  await click(await shown('TestBtn'));
  await click(await shown('TestWinBtn'));
  await panelOpen('RewardDialog');
  await screen('coin-reward dialog (its pointer sweeps until tapped)');
  await click(await shown('Receive'));
  await click(await shown('Continue'));
  await panelClosed('WinPanel');
  await ask('daily');
  // Play takes the day the calendar chose once its server's date is in.
  await until('the day\'s board', async () => {
    if (!(await ask('panels')).panels.some((p) => p.name === 'ChallengesPanel')) return true;
    await click(await shown('CliamBtn'));
    await page.waitForTimeout(500);
    return false;
  });
  await page.waitForTimeout(1000);  // the day's board deals in
  await click(await shown('TestWinBtn'));
  await panelOpen('DailyWinPanel');
  await screen('daily-won screen');
  await browser.close();
  server.close();
}

main().catch((e) => { console.error(e); process.exitCode = 1; });
