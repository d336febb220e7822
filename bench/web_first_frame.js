// node bench/web_first_frame.js SITE [RUNS]: each program page's time from
// the start of its navigation to its first frame in headless Chromium,
// served from localhost (the median of RUNS loads, 5 by default, each in a
// fresh browser context so nothing is cached), and its size from
// SITE/SIZES.txt. playwright-core comes from build/web-tools
// (NODE_PATH=build/web-tools/node_modules).
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const { chromium } = require("playwright-core");

const site = path.resolve(process.argv[2] || "build/web");
const runs = Number(process.argv[3] || 5);
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css",
                ".png": "image/png", ".webmanifest": "application/manifest+json" };

async function main() {
  const programs = [...fs.readFileSync(path.join(site, "SIZES.txt"), "utf8").matchAll(/^(\w+): (.*)$/gm)];
  const server = http.createServer((req, res) => {
    const file = path.join(site, decodeURIComponent(req.url.split("?")[0]).replace(/^\//, "") || "index.html");
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({ executablePath: process.env.TRAZAS_CHROMIUM || "/usr/bin/chromium",
                                          headless: true, args: ["--disable-gpu"] });
  try {
    for (const [, program, size] of programs) {
      const times = [];
      for (let i = 0; i < runs; ++i) {
        const context = await browser.newContext({ serviceWorkers: "block" });
        const page = await context.newPage();
        // The first picture the page puts into a canvas.
        await page.addInitScript(() => {
          const put = CanvasRenderingContext2D.prototype.putImageData;
          CanvasRenderingContext2D.prototype.putImageData = function (...args) {
            if (!window.firstPictureMs) window.firstPictureMs = performance.now();
            return put.apply(this, args);
          };
        });
        await page.goto(`${base}/${program}.html`);
        await page.waitForFunction(() => window.firstPictureMs, null, { timeout: 20000 });
        times.push(await page.evaluate(() => window.firstPictureMs));
        await context.close();
      }
      times.sort((a, b) => a - b);
      console.log(`${program}: first frame ${Math.round(times[times.length >> 1])} ms (median of ${runs}; ` +
                  `${Math.round(times[0])}–${Math.round(times[times.length - 1])}); ${size}`);
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
