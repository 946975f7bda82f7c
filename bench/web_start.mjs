// Start of the browser build against a bare SDL2 page, in headless Chromium on loopback:
// from navigation start to Module.vesmoraFirstFrame (set when the first frame is on the
// page), median of RUNS fresh loads each (alternating), and the bytes of the files the first
// board needs (each counted once, compressed as a server sends them; the later packages,
// loaded after the first frame, left out); and where the game's time goes, from the page's
// performance timeline (its downloads and the marks the page sets), medians of the same runs.
// bench/web_start.sh builds the bare page and runs this.
// Usage: node bench/web_start.mjs GAME_DIR BARE_DIR [RUNS]
import { createRequire } from 'node:module';
import path from 'node:path';
import { chromiumArgs, findChromium, serve } from '../tests/web/page.mjs';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const [gameDir, bareDir] = [process.argv[2], process.argv[3]].map((d) => path.resolve(d));
const runs = Number(process.argv[4] || 11);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function main() {
  const chromiumPath = findChromium();
  if (!chromiumPath) throw new Error('no chromium on PATH (set CHROMIUM to its path)');
  let sent = [];
  const gameServer = await serve(gameDir, 0, (name, bytes) => sent.push([name, bytes]));
  const bareServer = await serve(bareDir);
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
  const firstFrame = async (server) => {
    // A fresh context each time: nothing cached, no stored progress.
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/vesmora.html`);
    await page.waitForFunction(() => window.Module && Module.vesmoraFirstFrame, null, { timeout: 60000 });
    const at = await page.evaluate(() => {
      const points = { 'first frame': Module.vesmoraFirstFrame };
      for (const e of performance.getEntriesByType('resource')) {
        const name = e.name.split('/').pop();
        if (/^vesmora\.(js|wasm|data)$/.test(name)) points[`${name} downloaded`] = e.responseEnd;
      }
      for (const e of performance.getEntriesByType('mark'))
        if (e.name.startsWith('vesmora-')) points[e.name.slice(8).replace(/-/g, ' ')] = e.startTime;
      return points;
    });
    await context.close();
    return at;
  };
  const game = [], bare = [], timelines = [];
  let firstBoardBytes = 0, files = [];
  for (let i = 0; i < runs; ++i) {
    sent = [];
    const points = await firstFrame(gameServer);
    game.push(points['first frame']);
    timelines.push(points);
    if (i === 0) {
      // Each file once: the service worker fetches the page's files again to keep them.
      const once = new Map();
      for (const [name, bytes] of sent)
        if (!/^vesmora-(screens|skins)\./.test(name) && !once.has(name)) once.set(name, bytes);
      files = [...once];
      firstBoardBytes = files.reduce((s, [, b]) => s + b, 0);
    }
    bare.push((await firstFrame(bareServer))['first frame']);
  }
  await browser.close();
  gameServer.close();
  bareServer.close();
  const g = median(game), b = median(bare);
  console.log(`first frame from navigation start, median of ${runs}: game ${g.toFixed(0)} ms, bare SDL2 page ${b.toFixed(0)} ms, ratio ${(g / b).toFixed(2)} (goal 1.3 or less)`);
  // Each point's median over the runs, in the order they come.
  const names = [...new Set(timelines.flatMap((t) => Object.keys(t)))];
  const points = names.map((n) => [n, median(timelines.map((t) => t[n]).filter((v) => v !== undefined))]);
  points.sort((a, b) => a[1] - b[1]);
  console.log('game timeline from navigation start (medians, ms): ' +
              points.map(([n, v]) => `${n} ${v.toFixed(0)}`).join(', '));
  console.log(`first board download: ${(firstBoardBytes / 1e6).toFixed(2)} MB (goal under 2.5): ` +
              files.map(([n, bytes]) => `${n} ${(bytes / 1e6).toFixed(2)}`).join(', '));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
