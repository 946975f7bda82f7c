// Where the browser build's start spends its time, in headless Chromium on loopback: a CPU
// profile of the main thread from navigation to the first frame (functions by self time; a
// page built with --profiling-funcs names the WebAssembly functions), and the time V8 spends
// compiling WebAssembly functions lazily, from the browser's trace. A diagnosis, not a figure
// to keep: bench/web_start.sh gives those.
// Usage: node bench/web_profile.mjs GAME_DIR [RUNS] [TOP]
import { createRequire } from 'node:module';
import path from 'node:path';
import { chromiumArgs, findChromium, serve } from '../tests/web/page.mjs';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const gameDir = path.resolve(process.argv[2]);
const runs = Number(process.argv[3] || 5);
const top = Number(process.argv[4] || 40);
// Functions whose time with their callees is summed too (names as the profile gives them,
// matched from their start).
const inclusive = process.argv.slice(5);

async function main() {
  const server = await serve(gameDir);
  const browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArgs });
  const self = new Map();
  const within = new Map();
  const lazy = [];
  let totalSampled = 0;
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
    await cdp.send('Profiler.start');
    await page.goto(`http://127.0.0.1:${server.address().port}/vesmora.html`);
    await page.waitForFunction(() => window.Module && Module.vesmoraFirstFrame, null, { timeout: 60000 });
    const { profile } = await cdp.send('Profiler.stop');
    const byId = new Map(profile.nodes.map((n) => [n.id, n]));
    const parent = new Map();
    for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
    const dt = new Map();
    for (let k = 0; k < profile.samples.length; ++k) {
      const d = (profile.timeDeltas[k + 1] ?? 0) / 1000;
      const n = byId.get(profile.samples[k]);
      const name = n.callFrame.functionName || `(${n.callFrame.url.split('/').pop() || 'anonymous'})`;
      dt.set(name, (dt.get(name) || 0) + d);
      const seen = new Set();
      for (let id = n.id; id !== undefined; id = parent.get(id)) {
        const f = byId.get(id).callFrame.functionName;
        for (const want of inclusive)
          if (f.startsWith(want) && !seen.has(want)) {
            seen.add(want);
            within.set(want, (within.get(want) || 0) + d);
          }
      }
      totalSampled += d;
    }
    for (const [name, ms] of dt) self.set(name, (self.get(name) || 0) + ms);
    await context.close();
  }
  await browser.close();
  server.close();
  const rows = [...self].sort((a, b) => b[1] - a[1]).slice(0, top);
  console.log(`self time per run (ms), mean of ${runs}, of ${(totalSampled / runs).toFixed(0)} ms sampled:`);
  for (const [name, ms] of rows) console.log(`${(ms / runs).toFixed(2).padStart(8)}  ${name}`);
  if (inclusive.length) console.log('with their callees (ms per run):');
  for (const want of inclusive) console.log(`${((within.get(want) || 0) / runs).toFixed(2).padStart(8)}  ${want}`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
