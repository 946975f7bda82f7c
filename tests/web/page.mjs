// What the browser test and the browser benchmarks share: the page served on loopback, the
// Chromium to run it in, and the page's console.
import { execFileSync } from 'node:child_process';

import { serveFolder } from '../../scripts/web-serve.mjs';

// The flags a headless run here needs: software WebGL, and no calls to outside services.
export const chromiumArgs = ['--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--disable-quic', '--no-first-run', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader'];

// The chromium that CHROMIUM names, or the one on PATH; null if there is none.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  return null;
}

// Serves the page's folder, and nothing outside it, on 127.0.0.1 at a free port (`port`: that
// one instead, as when the same server comes back), as `make web-run` does: precompressed
// copies included. `onRequest(name, bytes)` sees every answer.
export function serve(pageDir, port = 0, onRequest = null) {
  return serveFolder(pageDir, port, onRequest);
}

// One console line through a page opened with "?console"; the answer as an object.
export async function askPage(page, line) {
  const text = await page.evaluate((l) => {
    const ptr = Module.ccall('vesmora_console', 'number', ['number', 'string'], [Module.vesmoraGame, l]);
    if (!ptr) return '';
    const answer = Module.UTF8ToString(ptr);
    Module._free(ptr);
    return answer;
  }, line);
  return JSON.parse(text);
}

// Stops a server from serve() at once, open connections included.
export function stop(server) {
  return new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The steps a browser test takes on the page, as a player and through its console; each
// failure goes to `fail`, which throws.
export function pageSteps(page, fail) {
  const steps = {
    // One console line through the page; a refused line fails the test.
    async ask(line) {
      const answer = await askPage(page, line);
      if (answer.ok !== true) fail(`"${line}" answered ${JSON.stringify(answer)}`);
      return answer;
    },
    async until(what, test, timeoutMs = 15000) {
      const end = Date.now() + timeoutMs;
      for (;;) {
        if (await test()) return;
        if (Date.now() > end) fail(`timed out waiting for ${what}`);
        await sleep(100);
      }
    },
    // Clicks a node where it is drawn, in page coordinates.
    async click(nodePath) {
      const where = await steps.ask(`where ${nodePath}`);
      if (!where.visible) fail(`${nodePath} is not on screen`);
      const box = await page.locator('#canvas').boundingBox();
      await page.mouse.click(box.x + where.window[0], box.y + where.window[1]);
    },
    // The level the screen shows: on the board, or on the home screen a returning player sees.
    async level() {
      for (const p of (await steps.ask('find LevelText')).paths) {
        const node = (await steps.ask(`node ${p}`)).node;
        if (node.visible) return node.text;
      }
      return null;
    },
    // Goes to `url` (unless null: the page is already loading) and waits for the first screen.
    async open(url) {
      if (url) await page.goto(url);
      await page.waitForFunction(() => window.Module && Module.vesmoraStarted, null, { timeout: 60000 });
      const state = await page.evaluate(() => Module.vesmoraStarted);
      if (state !== 'started') fail(`the game did not start: ${state}`);
      await steps.until('the first screen', async () => (await steps.level()) !== null);
    },
    async boardAtRest() {
      return (await steps.ask('board')).board.tubes.every((t) => !t.moving);
    },
    // Level 1 won by clicks, the moves its guide shows (those after the first `done`), up to
    // the won screen.
    async winLevelOne(done = 0) {
      const tube = 'GamePanel/Center/AreaCenter/';
      await steps.until('the guide', async () => (await steps.ask('panels')).panels.some((p) => p.name === 'GuideUIPanel'));
      for (const [from, to] of [['0', '1'], ['2', '0'], ['3', '2']].slice(done)) {
        await steps.until('the board to rest', () => steps.boardAtRest());
        await steps.click(tube + from);
        await steps.until(`tube ${from} to be lifted`, async () => (await steps.ask('board')).board.selected === from);
        await steps.click(tube + to);
        await steps.until(`the move ${from} to ${to}`, async () => (await steps.ask('board')).board.selected === null);
      }
      await steps.until('the won screen', async () => (await steps.ask('panels')).panels.some((p) => p.name === 'WinPanel'));
    },
  };
  return steps;
}
