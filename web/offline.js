// node offline.js SITE: the service worker of the served pages, SITE/sw.js,
// made by Workbox: every file of the site is precached at the first visit
// (each one under a revision from its contents), so that the suite then
// starts and plays with no network, and can be installed as an app.
"use strict";

const path = require("path");
const { generateSW } = require("workbox-build");

const site = path.resolve(process.argv[2]);

generateSW({
  globDirectory: site,
  globPatterns: ["**/*.{html,js,wasm,css,png,gif,webmanifest}"],
  globIgnores: ["sw.js", "SIZES.txt"],
  swDest: path.join(site, "sw.js"),
  // The programs' WebAssembly and the guides' animations are larger than
  // Workbox's default limit.
  maximumFileSizeToCacheInBytes: 16 * 1024 * 1024,
  // A page asked for with a query (?v=...) is the same page.
  ignoreURLParametersMatching: [/.*/],
  inlineWorkboxRuntime: true,
  mode: "production",
  sourcemap: false,
  cleanupOutdatedCaches: true,
  skipWaiting: true,
  clientsClaim: true,
}).then(({ count, size, warnings }) => {
  for (const w of warnings) console.warn("offline.js: " + w);
  console.log(`service worker: ${count} files precached, ${size} bytes`);
}).catch((e) => {
  console.error("offline.js: " + e.message);
  process.exit(1);
});
