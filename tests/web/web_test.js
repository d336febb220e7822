// The web pages in a real browser (headless Chromium driven by
// playwright-core): every program's page loads without a console error and
// shows its first screen exactly as the native program shows it headless;
// planecut is taken along a whole path (menu, case browser, kinds 3 and 7,
// INTERSEC; a key back to the menu; the tones after the first click).
//
//   node web_test.js SITE NATIVE_BIN_DIR OUT_DIR PROGRAM...
//
// SITE is the assembled web folder, NATIVE_BIN_DIR the native build tree
// (its PROGRAM/PROGRAM binaries make the reference screens), OUT_DIR a
// scratch folder. Exit status 0 when every check passed, 77 when no browser
// can be started here.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const { execFileSync } = require("child_process");

const [site, nativeDir, outDir, ...programs] = process.argv.slice(2).map((a, i) => (i < 3 ? path.resolve(a) : a));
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
function nativeShot(program, name, steps) {
  fs.mkdirSync(outDir, { recursive: true });
  const script = path.join(outDir, `${program}-${name}.script`);
  const png = path.join(outDir, `${program}-${name}.png`);
  fs.writeFileSync(script, steps + `\nshot ${png}\n`);
  try {
    execFileSync(path.join(nativeDir, program, program), [], {
      cwd: path.join(nativeDir, "data"),
      env: { ...process.env, TRAZAS_SCRIPT: script, TRAZAS_BACKEND: "", TRAZAS_NODISPLAY: "", TRAZAS_NOMOUSE: "" },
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
// Parts of a first screen that differ by nature: views's file dialog names
// its current directory, which in the page is the virtual file system's.
const VARIES = {
  views: [121, 415, 510, 445],
};

// ---- a static server for the site and the reference screens ----------------------

function serve() {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                  ".css": "text/css", ".png": "image/png", ".data": "application/octet-stream" };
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
  const deadline = Date.now() + ms;
  let differ = -1;
  while (Date.now() < deadline) {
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
      const got = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 480).data;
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
  }
  return differ;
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

async function openProgram(browser, base, program) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(`${base}/${program}.html`);
  return { page, errors };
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
    const index = await browser.newPage();
    await index.goto(`${base}/index.html`);
    for (const program of programs)
      check(await index.locator(`a[href="${program}.html"]`).count() === 1, `index lists ${program}`);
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
