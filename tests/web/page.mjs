// What the browser test and the browser benchmarks share: the page served on loopback, the
// Chromium to run it in, and the page's console.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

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

// Serves the page's folder, and nothing outside it, on 127.0.0.1 at a free port.
export function serve(pageDir) {
  const root = path.resolve(pageDir);
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.resolve(root, name || 'vesmora.html');
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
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
