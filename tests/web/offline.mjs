// The installed page plays offline: Chromium loads it once from a loopback server (its service
// worker keeps the page and the game's files), the server stops, the page is loaded again and
// level 1 is won (its first move by the keys 1 and 2, the rest by clicks), and the daily
// calendar says "No connection". Then the server comes back with a different build: the next
// visit plays that one.
//
// Usage: node offline.mjs PAGE_DIR   (PAGE_DIR holds vesmora.html and its files)
import { chromium } from 'playwright-core';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromiumArgs, findChromium, pageSteps, serve, stop } from './page.mjs';

const pageDir = path.resolve(process.argv[2] || 'build-web/game');

function fail(message) {
  console.error(`web offline test: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

async function main() {
  const chromiumPath = findChromium() || fail('no chromium on PATH (set CHROMIUM to its path)');
  // A copy of the page, so the test can make a "new build" of it without touching the build.
  const site = await mkdtemp(path.join(tmpdir(), 'vesmora-site-'));
  await cp(pageDir, site, { recursive: true, filter: (f) => !/CMake|Makefile|\.cmake$|compile_commands|\/src$/.test(f) });
  const profile = await mkdtemp(path.join(tmpdir(), 'vesmora-web-'));
  let server = await serve(site);
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/vesmora.html?console&seed=7`;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, viewport: { width: 540, height: 960 }, args: chromiumArgs,
  });
  const page = context.pages()[0] || await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  if (process.env.VESMORA_WEB_DEBUG) page.on('console', (m) => console.log(`page: ${m.text()}`));
  const { ask, level, open, until, winLevelOne } = pageSteps(page, fail);
  try {
    await open(url);
    // Every file the worker lists, the later asset packages too.
    const worker = await readFile(path.join(site, 'sw.js'), 'utf8');
    const files = [...worker.matchAll(/const (?:CORE|LATER) = \[([^\]]*)\]/g)]
      .flatMap((m) => [...m[1].matchAll(/'([^']+)'/g)].map((f) => f[1]));
    if (!files.includes('vesmora.wasm')) fail(`the worker keeps only ${files}`);
    await until('the service worker to keep the page', () => page.evaluate(async (kept) => {
      const reg = await navigator.serviceWorker.getRegistration();
      if (!reg || !reg.active || !navigator.serviceWorker.controller) return false;
      const names = await caches.keys();
      if (names.length !== 1) return false;
      const cache = await caches.open(names[0]);
      for (const f of kept)
        if (!(await cache.match(f))) return false;
      return true;
    }, files), 60000);
    const firstCache = await page.evaluate(async () => (await caches.keys())[0]);

    await stop(server);
    server = null;
    await page.reload();
    await open(null);
    if ((await level()) !== 'LEVEL 1') fail(`offline, the page starts on ${await level()}`);
    // The keyboard reaches the game in the browser too: the guide's first move by the keys 1
    // and 2, the rest by clicks.
    await until('the guide', async () => (await ask('panels')).panels.some((p) => p.name === 'GuideUIPanel'));
    await page.keyboard.press('1');
    await until('the key 1 to lift the first tube', async () => (await ask('board')).board.selected === '0');
    await page.keyboard.press('2');
    await until('the key 2 to take the move', async () => (await ask('board')).board.selected === null);
    await winLevelOne(1);
    const player = (await ask('player')).player;
    if (player.CurrentLevel !== 2) fail(`the record says level ${player.CurrentLevel} after the win`);
    console.log('web offline test: with the server stopped, the page loaded again and level 1 was won by keys and clicks');
    await ask('daily');
    await until('the calendar to say "No connection"', async () => {
      for (const p of (await ask('find NoInternet')).paths)
        if ((await ask(`node ${p}`)).node.visible) return true;
      return false;
    });

    // A new build on the server: its files differ, so its worker is another; the next visit
    // takes it over before the game starts and plays the new page.
    const sw = path.join(site, 'sw.js');
    await writeFile(sw, (await readFile(sw, 'utf8')).replace(/const BUILD = '[^']*'/, "const BUILD = 'next'"));
    const html = path.join(site, 'vesmora.html');
    await writeFile(html, (await readFile(html, 'utf8')).replace('</head>',
      '<meta name="vesmora-test-build" content="next">\n</head>'));
    // Their precompressed twins would still be the old build's.
    for (const f of [sw, html]) for (const twin of ['.br', '.gz']) await rm(f + twin, { force: true });
    server = await serve(site, port);
    await page.reload();
    const build = () => page.evaluate(() => document.querySelector('meta[name="vesmora-test-build"]')?.content)
      .catch(() => null);  // between two pages
    await until('the new build', async () => (await build()) === 'next', 30000);
    await open(null);
    const caches = await page.evaluate(async () => caches.keys());
    if (caches.length !== 1 || caches[0] === firstCache) fail(`the caches after the new build: ${caches}`);
    if (problems.length) fail(`the page reported errors:\n  ${problems.join('\n  ')}`);
    console.log('web offline test: the calendar said "No connection"; the next build replaced the kept one');
  } finally {
    await context.close();
    if (server) await stop(server);
    await rm(profile, { recursive: true, force: true });
    await rm(site, { recursive: true, force: true });
  }
}

main().catch((e) => {
  if (!process.exitCode) console.error(e);
  process.exitCode = 1;
});
