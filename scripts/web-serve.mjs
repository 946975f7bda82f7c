// Serves the page's folder as a real web server would: the right content types, and the
// precompressed copy (NAME.br, NAME.gz from scripts/web-compress.mjs) of a file to a browser
// that accepts it, with Content-Encoding and Vary set. Nothing outside the folder is served.
//
//   node scripts/web-serve.mjs PAGE_DIR [PORT]    (loopback only; PORT 0 picks a free one)
// The browser test and benchmarks import serveFolder.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
};

// The encodings the request accepts, best first, among those we keep copies in.
function encodings(header) {
  const accepted = String(header || '').split(',').map((p) => p.trim().split(';')[0]);
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => accepted.includes(name));
}

// Resolves to the listening server; `onRequest(pathname, bytesSent)` sees every answer.
export function serveFolder(pageDir, port = 0, onRequest = null) {
  const root = path.resolve(pageDir);
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.resolve(root, name || 'vesmora.html');
    if (!file.startsWith(root + path.sep) || file.endsWith('.br') || file.endsWith('.gz')) {
      res.writeHead(403).end();
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', Vary: 'Accept-Encoding' };
    let body = null;
    for (const [encoding, suffix] of encodings(req.headers['accept-encoding'])) {
      try {
        body = await readFile(file + suffix);
        headers['Content-Encoding'] = encoding;
        break;
      } catch { /* no such copy: the next, or the file itself */ }
    }
    try {
      if (!body) body = await readFile(file);
    } catch {
      res.writeHead(404).end();
      return;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    if (onRequest) onRequest(name, body.length);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2];
  if (!dir) {
    console.error('usage: node scripts/web-serve.mjs PAGE_DIR [PORT]');
    process.exit(2);
  }
  const server = await serveFolder(dir, Number(process.argv[3] || 8080));
  console.log(`Open http://127.0.0.1:${server.address().port}/vesmora.html`);
}
