// The web pages in a real browser (headless Chromium driven by
// playwright-core): every program's page loads without a console error and
// shows its first screen exactly as the native program shows it headless;
// planecut is taken along a whole path (menu, case browser, kinds 3 and 7,
// INTERSEC; a key back to the menu; the tones after the first click). Then
// the classroom's ways: touch (real touch events through the DevTools
// protocol), the picture's scale and full screen, the mute button, the
// index's guides and controls, use with no network after one visit and
// installing, and the pages opened from a folder (file://).
//
//   node web_test.js SITE FOLDER NATIVE_BIN_DIR OUT_DIR PROGRAM...
//
// SITE is the assembled web folder, FOLDER the pages to open by
// double-click, NATIVE_BIN_DIR the native build tree
// (its PROGRAM/PROGRAM binaries make the reference screens), OUT_DIR a
// scratch folder. Exit status 0 when every check passed, 77 when no browser
// can be started here.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const { execFileSync } = require("child_process");

const [site, folder, nativeDir, outDir, ...programs] =
  process.argv.slice(2).map((a, i) => (i < 4 ? path.resolve(a) : a));
let chromium;
try {
  ({ chromium } = require("playwright-core"));
} catch (e) {
  console.log("SKIP: playwright-core is not installed (" + e.message + ")");
  process.exit(77);
}

function findBrowser() {
  if (process.env.TRAZAS_CHROMIUM) return process.env.TRAZAS_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  return null;
}

// ---- reference screens from the native program, run headless ------------------

// Runs the native program on `steps` followed by a shot; the PNG's path.
// `env` adds settings (LANGUAGE=ca: the program in Catalan).
function nativeShot(program, name, steps, env = {}) {
  fs.mkdirSync(outDir, { recursive: true });
  const script = path.join(outDir, `${program}-${name}.script`);
  const png = path.join(outDir, `${program}-${name}.png`);
  fs.writeFileSync(script, steps + `\nshot ${png}\n`);
  try {
    execFileSync(path.join(nativeDir, program, program), [], {
      cwd: path.join(nativeDir, "data"),
      env: { ...process.env, TRAZAS_SCRIPT: script, TRAZAS_BACKEND: "", TRAZAS_NODISPLAY: "", TRAZAS_NOMOUSE: "", ...env },
      stdio: "ignore",
    });
  } catch (e) {
    // The script ends while the program still waits (status 3): expected.
  }
  if (!fs.existsSync(png)) throw new Error(`no native screen for ${program} ${name}`);
  return png;
}

// The first screen of each program: what it shows once it waits for input.
const FIRST_SCREEN = {
  planecut: "wait 300",
  inversion: "wait 600",
};
// The programs' Spanish names, as the pages' titles begin.
const TITLES_ES = { pointline: "Puntos y rectas", lineplane: "Rectas en planos", planecut: "Intersección de planos",
                    tangency: "Tangencias", inversion: "Inversión", views: "Vistas" };
// Parts of a first screen that differ by nature: views's file dialog names
// its current directory, which in the page is the virtual file system's.
const VARIES = {
  views: [121, 415, 510, 445],
};

// ---- a static server for the site and the reference screens ----------------------

function serve() {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                  ".css": "text/css", ".png": "image/png", ".gif": "image/gif",
                  ".webmanifest": "application/manifest+json" };
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(req.url.split("?")[0]);
    const base = url.startsWith("/ref/") ? outDir : site;
    const file = path.join(base, url.replace(/^\/(ref\/)?/, "") || "index.html");
    if (!file.startsWith(base) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// ---- checks in the page -------------------------------------------------------------

let failures = 0;
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures++;
}

// Pixels of the canvas that differ from the reference picture (polled until
// they agree or `ms` pass, since the program reaches the screen in real time).
async function differingPixels(page, ref, ms = 15000, skip = null) {
  // The reference as a data URL: a page from a folder (file://) may not read
  // back the pixels of another file.
  if (ref.startsWith("/ref/"))
    ref = "data:image/png;base64," + fs.readFileSync(path.join(outDir, ref.slice(5))).toString("base64");
  const deadline = Date.now() + ms;
  let differ = -1;
  do {
    differ = await page.evaluate(async ([src, skip]) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = 640;
      c.height = 480;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const want = g.getImageData(0, 0, 640, 480).data;
      const got = TrazasWeb.frame.getContext("2d").getImageData(0, 0, 640, 480).data;
      let n = 0;
      for (let i = 0; i < want.length; i += 4) {
        const x = (i / 4) % 640, y = Math.floor(i / 4 / 640);
        if (skip && x >= skip[0] && x <= skip[2] && y >= skip[1] && y <= skip[3]) continue;
        if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) n++;
      }
      return n;
    }, [ref, skip]);
    if (differ === 0) return 0;
    await page.waitForTimeout(200);
  } while (Date.now() < deadline);
  return differ;
}

// The page's screen as a PNG file (to look at when a check fails).
async function savePicture(page, file) {
  const url = await page.evaluate(() => TrazasWeb.frame.toDataURL("image/png"));
  fs.writeFileSync(file, Buffer.from(url.split(",")[1], "base64"));
}

// A click on screen pixel (x, y) of the program, held as a hand holds it.
async function click(page, x, y) {
  const box = await page.locator("#screen").boundingBox();
  const px = box.x + (x + 0.5) * box.width / 640, py = box.y + (y + 0.5) * box.height / 480;
  await page.mouse.move(px, py);
  await page.mouse.down();
  await page.waitForTimeout(120);
  await page.mouse.up();
  await page.waitForTimeout(250);
}

// A program's page, in a browser whose language is `locale` (Spanish unless
// told), at `query` (?lang=ca).
async function openProgram(browser, base, program, { locale = "es-ES", query = "" } = {}) {
  const page = await browser.newPage({ locale, viewport: { width: 1400, height: 1000 } });
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(`${base}/${program}.html${query}`);
  return { page, errors };
}

// ---- touch through the DevTools protocol ----------------------------------------------

// The page point of screen pixel (x, y)'s middle.
async function pagePoint(page, x, y) {
  const box = await page.locator("#screen").boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480 };
}

// One finger along `path` (screen pixels): down at the first point, held
// `holdMs`, moved through the others `stepMs` apart, held `restMs` at the
// last, lifted.
async function finger(page, cdp, path, { holdMs = 0, stepMs = 40, restMs = 150 } = {}) {
  const at = async ([x, y]) => ({ ...(await pagePoint(page, x, y)), id: 1 });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [await at(path[0])] });
  if (holdMs) await page.waitForTimeout(holdMs);
  for (const p of path.slice(1)) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [await at(p)] });
    await page.waitForTimeout(stepMs);
  }
  await page.waitForTimeout(restMs);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.waitForTimeout(150);
}

// The points from a to b, `n` steps.
function line([ax, ay], [bx, by], n) {
  const out = [];
  for (let i = 0; i <= n; ++i) out.push([Math.round(ax + (bx - ax) * i / n), Math.round(ay + (by - ay) * i / n)]);
  return out;
}

// Where tile k of views's first board starts: the program's shuffle of the
// twelve start slots, from its generator started at 0.
function viewsStartOf(k) {
  const START = [null, [160, 160], [240, 160], [320, 160], [400, 160], [480, 160], [560, 160],
                 [160, 240], [240, 240], [320, 240], [400, 240], [480, 240], [560, 240]];
  let seed = 0;
  const below = (n) => {
    seed = (Math.imul(seed, 134775813) + 1) >>> 0;
    return Number((BigInt(seed) * BigInt(n)) >> 32n);
  };
  const order = [], left = [];
  for (let i = 0; i <= 12; ++i) left[i] = i;
  for (let p = 12; p >= 1; --p) {
    const b = below(p) + 1;
    order[p] = left[b];
    left[b] = left[p];
  }
  return START[order[k]];
}
const VIEWS_TARGET = [null, [80, 0], [0, 80], [80, 80], [160, 80], [240, 80], [80, 160], [80, 240],
                      [0, 320], [80, 320], [160, 320], [240, 320], [80, 400]];

async function touchPage(browser, url, viewport = { width: 1400, height: 1000 }) {
  const context = await browser.newContext({ locale: "es-ES", viewport, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(url);
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp, errors };
}

async function main() {
  if (!fs.existsSync(path.join(site, "index.html"))) {
    console.log(`SKIP: no web site in ${site} (./trazas web builds it)`);
    process.exit(77);
  }
  const exe = findBrowser();
  if (!exe) {
    console.log("SKIP: no Chromium on PATH (set TRAZAS_CHROMIUM)");
    process.exit(77);
  }
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
  const browser = await chromium.launch({ executablePath: exe, headless: true, args });
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  try {
    const index = await browser.newPage({ locale: "es-ES" });
    await index.goto(`${base}/index.html`);
    for (const program of programs)
      check(await index.locator(`a[href^="${program}.html?"]`).count() === 1, `index lists ${program}`);
    await index.close();

    for (const program of programs) {
      const steps = FIRST_SCREEN[program] || "wait 1000";
      const ref = "/ref/" + path.basename(nativeShot(program, "first", steps));
      const { page, errors } = await openProgram(browser, base, program);
      const differ = await differingPixels(page, ref, 15000, VARIES[program] || null);
      check(differ === 0, `${program}: first screen equals the native one (${differ} pixels differ)`);
      check(errors.length === 0, `${program}: no console error ${errors.join(" | ")}`);
      await page.close();
    }

    if (programs.includes("views")) {
      // Spanish letters typed into a text field arrive in code page 850.
      // The list takes the first click; the mode box then opens the field.
      const steps = "wait 1500\nclick 250 328\nwait 300\nclick 140 224\nwait 300\ntype añé\nwait 300";
      const ref = "/ref/" + path.basename(nativeShot("views", "typed", steps));
      const { page, errors } = await openProgram(browser, base, "views");
      await differingPixels(page, "/ref/views-first.png", 15000, VARIES.views);
      await page.waitForTimeout(1500);  // as the native script waits before its first click
      await click(page, 250, 328);
      await click(page, 140, 224);
      await page.keyboard.type("añé", { delay: 50 });
      const differ = await differingPixels(page, ref, 15000, VARIES.views);
      check(differ === 0, `views: "añé" typed into the directory field as native (${differ} pixels differ)`);
      check(errors.length === 0, `views: no console error ${errors.join(" | ")}`);
      await page.close();
    }

    if (programs.includes("planecut")) {
      const path37 = "click 236 190\nwait 300\nclick 87 451\nwait 300\nclick 578 451\nwait 300\nclick 279 451\nwait 300";
      const ref37 = "/ref/" + path.basename(nativeShot("planecut", "figure37", "wait 300\n" + path37));
      const menu = "/ref/" + path.basename(nativeShot("planecut", "first", FIRST_SCREEN.planecut));
      const { page, errors } = await openProgram(browser, base, "planecut");
      check(await differingPixels(page, menu) === 0, "planecut: the menu");
      check(!(await page.evaluate(() => TrazasWeb.audio.created)), "planecut: no sound before a gesture");
      await click(page, 236, 190);
      const audio = await page.evaluate(() => TrazasWeb.audio);
      check(audio.created && audio.started && audio.tones > 0,
            `planecut: the first click starts Web Audio and its tone (${JSON.stringify(audio)})`);
      await click(page, 87, 451);
      await click(page, 578, 451);
      await click(page, 279, 451);
      const differ = await differingPixels(page, ref37);
      check(differ === 0, `planecut: kinds 3 and 7, INTERSEC: figure 37 as native (${differ} pixels differ)`);
      // Esc leaves the browser: the menu over the browser's picture.
      const back = "/ref/" + path.basename(nativeShot("planecut", "back", "wait 300\n" + path37 + "\nkey ESC\nwait 300"));
      await page.keyboard.press("Escape");
      check(await differingPixels(page, back) === 0, "planecut: a key typed into the page reaches the program (Esc)");
      const cursor = await page.evaluate(() => document.getElementById("screen").style.cursor);
      check(cursor.includes("data:image/png"), "planecut: the pointer is a cursor made from the program's shape");
      // Salir, then a click on the closing screen: the program ends and the
      // page offers to start again.
      await click(page, 312, 335);
      await click(page, 5, 5);
      await page.locator("#again").waitFor({ state: "visible", timeout: 10000 }).catch(() => {});
      check(await page.locator("#again").isVisible(), "planecut: at its end the page shows \"Volver a empezar\"");
      check(errors.length === 0, `planecut: no console error along the way ${errors.join(" | ")}`);
      await page.close();
    }

    if (programs.includes("views")) {
      // A finger drags tile 3 of the first board to its cell: the board as
      // the native program shows it after the same drag with the mouse.
      const [sx, sy] = viewsStartOf(3), [tx, ty] = VIEWS_TARGET[3];
      const open = "wait 1200\nclick 250 328\nwait 300\nclick 250 255\nwait 1500";
      const drag = `move ${sx + 2} ${sy + 2}\nwait 200\ndown\nwait 300\nmove ${tx + 5} ${ty + 5}\nwait 300\n` +
                   `up\nwait 100\nmove ${tx + 6} ${ty + 5}\nwait 500`;
      const board = "/ref/" + path.basename(nativeShot("views", "board", open));
      const placed = "/ref/" + path.basename(nativeShot("views", "touchdrag", open + "\n" + drag));
      const { context, page, cdp, errors } = await touchPage(browser, `${base}/views.html`);
      await differingPixels(page, "/ref/views-first.png", 15000, VARIES.views);
      await page.waitForTimeout(1200);
      await finger(page, cdp, [[250, 328]]);
      await page.waitForTimeout(300);
      await finger(page, cdp, [[250, 255]]);
      check(await differingPixels(page, board) === 0, "views: two taps open the first file of the dialog");
      await finger(page, cdp, line([sx + 2, sy + 2], [tx + 5, ty + 5], 12), { restMs: 300 });
      const differ = await differingPixels(page, placed);
      if (differ) await savePicture(page, path.join(outDir, "views-touchdrag-web.png"));
      check(differ === 0, `views: a tile dragged by a finger to its cell, as native (${differ} pixels differ)`);
      check(errors.length === 0, `views: no console error with touch ${errors.join(" | ")}`);
      await context.close();
    }

    if (programs.includes("inversion")) {
      // A tap on CIRC., a long press at (300, 300) dragged down 80 pixels sets
      // the radius with the right button; a tap at (400, 300) drops the circle.
      const steps = "wait 600\nclick 215 460\nwait 600\nmove 300 300\nwait 700\ndown right\nwait 300\n" +
                    "move 300 340\nwait 200\nmove 300 380\nwait 400\nup right\nwait 600\n" +
                    "move 400 300\nwait 600\nclick 400 300\nwait 800";
      const ref = "/ref/" + path.basename(nativeShot("inversion", "touchradius", steps));
      const { context, page, cdp, errors } = await touchPage(browser, `${base}/inversion.html`);
      await differingPixels(page, "/ref/inversion-first.png");
      await page.waitForTimeout(600);
      await finger(page, cdp, [[215, 460]]);
      await page.waitForTimeout(600);
      await finger(page, cdp, [[300, 300], ...line([300, 300], [300, 380], 8)], { holdMs: 1500, stepMs: 60, restMs: 400 });
      await page.waitForTimeout(600);
      await finger(page, cdp, [[400, 300]]);
      const differ = await differingPixels(page, ref);
      if (differ) await savePicture(page, path.join(outDir, "inversion-touchradius-web.png"));
      check(differ === 0, `inversion: a long press dragged sets a circle's radius, a tap drops it, as native (${differ} pixels differ)`);
      check(errors.length === 0, `inversion: no console error with touch ${errors.join(" | ")}`);
      await context.close();
    }


    if (programs.includes("lineplane")) {
      // The end screen shows the score the program reported: a frontal line
      // with kind 1 pressed, an oblique line with kind 5, SALIR, the final
      // panel (3 right, 4 wrong, 4.3 out of ten); at ?lang=ca, in Catalan.
      const catalan = "/ref/" + path.basename(nativeShot("lineplane", "first-ca", "wait 1000", { LANGUAGE: "ca" }));
      for (const [query, first, want] of [
        ["", "/ref/lineplane-first.png", "Última puntuación — Planos que contienen rectas: 3 aciertos, 4 fallos; nota 4,3."],
        ["?lang=ca", catalan, "Darrera puntuació — Plans que contenen rectes: 3 encerts, 4 errors; nota 4,3."],
      ]) {
        const { page, errors } = await openProgram(browser, base, "lineplane", { query });
        await differingPixels(page, first);
        for (const [x, y] of [[267, 375], [81, 93], [270, 430]]) await click(page, x, y);
        await page.waitForTimeout(300);
        for (const [x, y] of [[147, 375], [81, 281], [372, 430]]) await click(page, x, y);
        await page.waitForTimeout(300);
        await click(page, 250, 170);
        await page.locator("#again").waitFor({ state: "visible", timeout: 10000 }).catch(() => {});
        const score = (await page.locator("#score").isVisible()) ? await page.locator("#score").textContent() : "";
        check(score === want, `lineplane${query}: the end screen shows the score ("${score}")`);
        check(errors.length === 0, `lineplane${query}: no console error to its end ${errors.join(" | ")}`);
        await page.close();
      }
    }
    if (programs.includes("planecut")) {
      // The picture fills the page at any size: exact at whole scales,
      // otherwise the canvas at the whole scale above and smoothed down to
      // the final size; the full-screen button fills the screen.
      const cases = [
        { viewport: [1400, 1000], exact: true, prescale: 1, scale: 2 },
        { viewport: [1366, 768], exact: false, prescale: 2 },
        { viewport: [1920, 1080], exact: false, prescale: 3 },
        { viewport: [500, 400], exact: false, prescale: 1 },
      ];
      for (const c of cases) {
        const page = await browser.newPage({ locale: "es-ES", viewport: { width: c.viewport[0], height: c.viewport[1] } });
        await page.goto(`${base}/planecut.html`);
        await differingPixels(page, "/ref/planecut-first.png");
        const got = await page.evaluate(() => {
          const canvas = document.getElementById("screen"), box = document.getElementById("box");
          const r = canvas.getBoundingClientRect();
          return { scaling: TrazasWeb.scaling, w: r.width, h: r.height, cw: canvas.width, boxW: box.clientWidth,
                   boxH: box.clientHeight, smooth: canvas.classList.contains("smooth") };
        });
        const fills = Math.abs(got.w - Math.min(got.boxW, got.boxH * 4 / 3)) < (c.exact ? got.boxW * 0.04 : 1.5);
        const ok = got.scaling.exact === c.exact && got.scaling.prescale === c.prescale && got.cw === 640 * c.prescale &&
                   got.smooth === !c.exact && fills && (!c.scale || got.w === 640 * c.scale);
        check(ok, `planecut at ${c.viewport.join("x")}: ${JSON.stringify(got)}`);
        await page.close();
      }
      const page = await browser.newPage({ locale: "es-ES", viewport: { width: 1366, height: 768 } });
      await page.goto(`${base}/planecut.html`);
      await differingPixels(page, "/ref/planecut-first.png");
      await page.click("#fullscreen");
      await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 }).catch(() => {});
      await page.waitForTimeout(300);
      const full = await page.evaluate(() => ({
        element: document.fullscreenElement && document.fullscreenElement.id,
        h: document.getElementById("screen").getBoundingClientRect().height, screenH: window.innerHeight,
        label: document.getElementById("fullscreen").textContent,
      }));
      check(full.element === "box" && Math.abs(full.h - full.screenH) < 1.5 && full.label.includes("Salir"),
            `planecut: the full-screen button fills the screen with the picture ${JSON.stringify(full)}`);
      await page.close();

      // The mute button silences the tones and is remembered.
      const { page: p2, errors } = await openProgram(browser, base, "planecut");
      await differingPixels(p2, "/ref/planecut-first.png");
      await p2.click("#mute");
      await click(p2, 236, 190);
      const muted = await p2.evaluate(() => ({ muted: TrazasWeb.muted, tones: TrazasWeb.audio.tones,
                                                label: document.getElementById("mute").textContent }));
      await p2.reload();
      const kept = await p2.evaluate(() => TrazasWeb.muted);
      check(muted.muted && muted.tones > 0 && muted.label === "Activar sonido" && kept,
            `planecut: the mute button silences the tones, and stays so on reload ${JSON.stringify(muted)}`);
      check(errors.length === 0, `planecut: no console error with the page's buttons ${errors.join(" | ")}`);
      await p2.close();
    }

    {
      // The index: each program's guide and controls, and the touch gestures.
      const index = await browser.newPage({ locale: "es-ES" });
      await index.goto(`${base}/index.html`);
      for (const program of programs) {
        const guide = index.locator(`a[href="guides/${program}/index.html"]`);
        const items = await index.locator(`a[href^="${program}.html?"]`).locator("xpath=..").locator("details li").count();
        check(await guide.count() === 1 && items >= 2, `index: ${program}'s guide and controls (${items} items)`);
      }
      check((await index.locator(".touch").textContent()).includes("dos dedos"), "index: the touch gestures");
      const guide = await browser.newPage({ locale: "es-ES" });
      const broken = [];
      guide.on("requestfailed", (r) => broken.push(r.url()));
      guide.on("response", (r) => { if (r.status() >= 400) broken.push(r.url()); });
      await guide.goto(`${base}/guides/planecut/index.html`);
      const pictures = await guide.evaluate(() => [...document.images].filter((i) => i.complete && i.naturalWidth > 0).length);
      check(pictures >= 3 && broken.length === 0, `the planecut guide as a page, with its pictures (${pictures}) ${broken.join(" ")}`);
      await guide.close();
      // Installable: the manifest and the service worker as Chromium wants them.
      const cdp = await index.context().newCDPSession(index);
      await index.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      // (A test browser's pages count as incognito, which no site can change.)
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      const errs = installabilityErrors.filter((e) => e.errorId !== "in-incognito");
      check(errs.length === 0, `index: installable ${JSON.stringify(installabilityErrors)}`);
      await index.close();
    }

    if (programs.includes("planecut")) {
      // One visit, then no network: the reload starts the program and it plays.
      const context = await browser.newContext({ locale: "es-ES", viewport: { width: 1400, height: 1000 } });
      const page = await context.newPage();
      const errors = [];
      await page.goto(`${base}/planecut.html`);
      await page.evaluate(async () => {
        const r = await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
          await new Promise((done) => navigator.serviceWorker.addEventListener("controllerchange", done, { once: true }));
        return r.active.state;
      });
      await context.setOffline(true);
      page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
      page.on("pageerror", (e) => errors.push(String(e)));
      await page.reload();
      check(await differingPixels(page, "/ref/planecut-first.png") === 0, "offline: planecut starts again with no network");
      const browse = "/ref/" + path.basename(nativeShot("planecut", "browser", "wait 300\nclick 236 190\nwait 300"));
      await click(page, 236, 190);
      check(await differingPixels(page, browse) === 0, "offline: and plays (the case browser opens)");
      const other = await context.newPage();
      await other.goto(`${base}/views.html`);
      check(await differingPixels(other, "/ref/views-first.png", 15000, VARIES.views) === 0,
            "offline: another program's page, never opened, starts too");
      check(errors.length === 0, `offline: no console error ${errors.join(" | ")}`);
      await context.close();
    }

    {
      // The language: ?lang=ca shows every program in Catalan, its first
      // screen as the native program's with LANGUAGE=ca (and not the Spanish
      // one); a browser in Galician (gl-ES) with no ?lang gives Galician.
      for (const program of programs) {
        const steps = FIRST_SCREEN[program] || "wait 1000";
        const ref = "/ref/" + path.basename(nativeShot(program, "first-ca", steps, { LANGUAGE: "ca" }));
        const { page, errors } = await openProgram(browser, base, program, { query: "?lang=ca" });
        const differ = await differingPixels(page, ref, 15000, VARIES[program] || null);
        const spanish = await differingPixels(page, `/ref/${program}-first.png`, 0, VARIES[program] || null);
        check(differ === 0 && spanish > 100,
              `${program}?lang=ca: the first screen as the native one in Catalan (${differ} pixels differ; ${spanish} from the Spanish)`);
        const bar = await page.evaluate(() => ({ lang: document.documentElement.lang, title: document.title,
                                                 back: document.querySelector("header a").getAttribute("href") }));
        check(bar.lang === "ca" && !bar.title.startsWith(TITLES_ES[program]) && bar.back === "index.html?lang=ca",
              `${program}?lang=ca: the page's title and bar in Catalan, its link to the index carries the language ${JSON.stringify(bar)}`);
        check(errors.length === 0, `${program}?lang=ca: no console error ${errors.join(" | ")}`);
        await page.close();
      }
      if (programs.includes("planecut")) {
        const ref = "/ref/" + path.basename(nativeShot("planecut", "first-gl", FIRST_SCREEN.planecut, { LANGUAGE: "gl" }));
        const { page, errors } = await openProgram(browser, base, "planecut", { locale: "gl-ES" });
        const differ = await differingPixels(page, ref);
        check(differ === 0, `planecut in a browser in gl-ES: the first screen in Galician (${differ} pixels differ)`);
        check(errors.length === 0, `planecut in gl-ES: no console error ${errors.join(" | ")}`);
        await page.close();
        // A language we have no catalogue for is Spanish; a later one of
        // the browser's languages that we have is taken.
        for (const [locale, want] of [["fr-FR", "es"], ["de-DE,en-GB", "en"]]) {
          const context = await browser.newContext({ locale: locale.split(",")[0],
                                                     extraHTTPHeaders: { "Accept-Language": locale } });
          await context.addInitScript((tags) => Object.defineProperty(navigator, "languages", { get: () => tags }),
                                      locale.split(","));
          const p = await context.newPage();
          await p.goto(`${base}/index.html`);
          const got = await p.evaluate(() => document.documentElement.lang);
          check(got === want, `index in a browser in ${locale}: ${want} (${got})`);
          await context.close();
        }
      }
    }

    {
      // The index's selector: the index's own texts change, the choice is
      // kept (a reload without ?lang stays in it) and the links to the
      // programs carry it; the program opened from there is in it.
      const index = await browser.newPage({ locale: "es-ES" });
      const errors = [];
      index.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
      index.on("pageerror", (e) => errors.push(String(e)));
      await index.goto(`${base}/index.html`);
      const texts = () => index.evaluate(() => ({
        lang: document.documentElement.lang, h1: document.querySelector("h1").textContent,
        touch: document.querySelector(".touch").textContent, selected: document.getElementById("language").value,
        link: document.querySelector(".programs a[href^='planecut.html']").getAttribute("href"),
        name: document.querySelector(".programs a[href^='pointline.html'] .name").textContent.trim(),
        guide: document.querySelector(".programs a[href='guides/pointline/index.html']").textContent,
        control: document.querySelector(".programs a[href^='planecut.html']").parentElement.querySelector("details li").textContent,
        summary: document.querySelector(".programs details summary").textContent,
        title: document.title,
      }));
      const es = await texts();
      check(es.lang === "es" && es.selected === "es" && es.h1 === "Trazas — Dibujo técnico" && es.touch.includes("dos dedos") &&
            es.name === "Puntos y rectas" && es.link === "planecut.html?lang=es",
            `index in a Spanish browser: in Spanish ${JSON.stringify(es)}`);
      for (const lang of ["ca", "gl", "eu", "en"]) {
        await index.selectOption("#language", lang);
        await index.waitForFunction((l) => document.documentElement.lang === l, lang, { timeout: 10000 }).catch(() => {});
        const t = await texts();
        const changed = ["h1", "touch", "name", "guide", "control", "summary", "title"].filter((k) => t[k] === es[k]);
        check(t.lang === lang && t.link === `planecut.html?lang=${lang}` && changed.length === 0,
              `index: the selector in ${lang} translates the index's texts and the links carry it ${JSON.stringify(t)} (unchanged: ${changed.join(",")})`);
      }
      const names = await index.evaluate(() => [...document.querySelectorAll("#language option")].map((o) => o.textContent));
      check(names.join(",") === "Español,Català,Galego,Euskara,English", `index: the languages in themselves (${names})`);
      await index.selectOption("#language", "ca");
      await index.waitForFunction(() => document.documentElement.lang === "ca", null, { timeout: 10000 }).catch(() => {});
      await index.reload();
      check((await texts()).lang === "ca", "index: the choice is kept on reload");
      await index.click(".programs a[href^='planecut.html']");
      await index.waitForURL(/planecut\.html\?lang=ca/, { timeout: 10000 }).catch(() => {});
      check(await differingPixels(index, "/ref/planecut-first-ca.png") === 0,
            `index: the Catalan link opens planecut in Catalan (${index.url()})`);
      // ?lang on the address wins over the kept choice; the selector then
      // puts its own choice in the address.
      await index.goto(`${base}/index.html?lang=eu`);
      check((await texts()).lang === "eu", "index: ?lang=eu wins over the kept choice");
      await index.selectOption("#language", "en");
      await index.waitForFunction(() => document.documentElement.lang === "en", null, { timeout: 10000 }).catch(() => {});
      check(index.url().endsWith("index.html?lang=en"), `index: the selector puts its choice in the address (${index.url()})`);
      check(errors.length === 0, `index: no console error with the selector ${errors.join(" | ")}`);
      await index.close();

      // From a folder: the pages hold every catalogue.
      const { page, errors: e2 } = await openProgram(browser, "file://" + folder, "planecut", { query: "?lang=ca" });
      check(await differingPixels(page, "/ref/planecut-first-ca.png") === 0, "folder: planecut.html?lang=ca from file:// in Catalan");
      check(e2.length === 0, `folder: planecut in Catalan: no console error ${e2.join(" | ")}`);
      await page.close();
      const folderIndex = await browser.newPage({ locale: "es-ES" });
      await folderIndex.goto("file://" + path.join(folder, "index.html") + "?lang=gl");
      const gl = await folderIndex.evaluate(() => ({ lang: document.documentElement.lang,
        link: document.querySelector(".programs a[href^='planecut.html']").getAttribute("href") }));
      check(gl.lang === "gl" && gl.link === "planecut.html?lang=gl", `folder: the index from file:// in Galician ${JSON.stringify(gl)}`);
      await folderIndex.close();
    }

    {
      // From a folder (file://): the folder's pages start by double-click;
      // the served pages say what to do.
      const fileUrl = (dir, name) => "file://" + path.join(dir, name);
      for (const program of programs) {
        const { page, errors } = await openProgram(browser, "file://" + folder, program);
        const differ = await differingPixels(page, `/ref/${program}-first.png`, 15000, VARIES[program] || null);
        check(differ === 0, `folder: ${program}.html from file:// shows its first screen (${differ} pixels differ)`);
        check(errors.length === 0, `folder: ${program}: no console error ${errors.join(" | ")}`);
        await page.close();
      }
      const index = await browser.newPage({ locale: "es-ES" });
      await index.goto(fileUrl(folder, "index.html"));
      const links = await index.locator(".programs a[href*='.html']").count();
      check(links >= programs.length * 2, `folder: the index links the pages and the guides (${links})`);
      await index.close();
      for (const name of ["planecut.html", "index.html"]) {
        const page = await browser.newPage({ locale: "es-ES" });
        await page.goto(fileUrl(site, name));
        await page.waitForTimeout(300);
        const notice = await page.locator("#notice").textContent();
        check(await page.locator("#notice").isVisible() && notice.includes("carpeta") && notice.includes("servidor"),
              `served ${name} opened from file:// says what to do`);
        await page.close();
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures ? `${failures} check(s) failed` : "all checks passed");
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
