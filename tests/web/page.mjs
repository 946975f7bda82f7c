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

// Serves the page's folder, and nothing outside it, on 127.0.0.1 at a free port, as
// `make web-run` does (precompressed copies included).
export function serve(pageDir, onRequest = null) {
  return serveFolder(pageDir, 0, onRequest);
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
