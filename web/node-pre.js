// Prepended to zavik-node.js: what this emscripten's browser-minded parts
// expect to find under node.

// Node 18 and later have fetch, which this emscripten takes for a browser's and
// then asks for a file path as a URL: hand it the module's bytes instead.
Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'zavik-node.wasm'));

// SDL reads the preferred languages from navigator, which older node lacks: the
// system locale stands in, as it does for the native build.
if (typeof navigator === 'undefined') {
  const locale = (process.env.LC_ALL || process.env.LC_MESSAGES || process.env.LANG || '').split('.')[0];
  globalThis.navigator = {languages: locale && locale !== 'C' && locale !== 'POSIX' ? [locale.replace('_', '-')] : []};
}
