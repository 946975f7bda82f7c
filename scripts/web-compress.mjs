// Writes a Brotli (NAME.br) and a gzip (NAME.gz) copy beside every file of the page's folder
// that a server sends compressed (the page, its scripts, its WebAssembly and its packed assets),
// so a server hands out the smaller one the browser accepts instead of compressing each time.
//
//   node scripts/web-compress.mjs PAGE_DIR
import { readdir, readFile, writeFile, stat } from 'node:fs/promises';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import path from 'node:path';

export const compressible = ['.html', '.js', '.wasm', '.data', '.json', '.webmanifest'];

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node scripts/web-compress.mjs PAGE_DIR');
  process.exit(2);
}
for (const name of await readdir(dir)) {
  if (!compressible.includes(path.extname(name)) || name === 'compile_commands.json') continue;
  const file = path.join(dir, name);
  if (!(await stat(file)).isFile()) continue;
  const body = await readFile(file);
  const br = brotliCompressSync(body, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_LGWIN]: 24,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  });
  await writeFile(file + '.br', br);
  await writeFile(file + '.gz', gzipSync(body, { level: 9 }));
  console.log(`web-compress: ${name} ${body.length} bytes, brotli ${br.length}`);
}
