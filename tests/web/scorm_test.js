// The SCORM packages in a real browser: each scored program is packed
// (web/make_scorm.py) and its manifest checked (check_scorm.py); planecut's
// package is then opened in a frame of a parent page whose `API` is
// scorm-again's SCORM 1.2 run-time standing for the learning platform. The
// student's name greets on the menu, a test is taken to its end (one answer
// with nothing ticked, TERMINAR), and the run-time holds the score, the
// status, the session time, a commit; ending the program finishes the session.
//
//   node scorm_test.js PAGES OUT_DIR SOURCE_DIR PROGRAM...
//
// PAGES is the folder of pages that hold all they need (build/web-folder).
//
// Exit status 0 when every check passed, 77 when no browser or no
// scorm-again is at hand.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const { execFileSync } = require("child_process");

const [site, outDir, sourceDir, ...programs] = process.argv.slice(2).map((a, i) => (i < 3 ? path.resolve(a) : a));
let chromium, scorm12;
try {
  ({ chromium } = require("playwright-core"));
  // The package's own file, found along NODE_PATH (its exports hide package.json).
  scorm12 = (process.env.NODE_PATH || "").split(":").map((d) => path.join(d, "scorm-again", "dist", "scorm12.min.js"))
    .find((f) => fs.existsSync(f));
  if (!scorm12) throw new Error("scorm-again's dist/scorm12.min.js is not on NODE_PATH");
} catch (e) {
  console.log("SKIP: playwright-core or scorm-again is not installed (" + e.message + ")");
  process.exit(77);
}

function findBrowser() {
  if (process.env.TRAZAS_CHROMIUM) return process.env.TRAZAS_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":"))
    for (const name of ["chromium", "chromium-browser", "google-chrome"])
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  return null;
}

let failures = 0;
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures++;
}

// The learning platform's page: the run-time as window.API, the student's
// name loaded, every commit and the finish noted, the SCO in a frame.
const PARENT = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><script src="scorm12.min.js"></script>
<script>
  window.API = new Scorm12API({ logLevel: 5 });
  window.API.loadFromJSON({ core: { student_id: "a17", student_name: "Pérez, Ana" } });
  window.commits = 0;
  window.finished = false;
  window.API.on("LMSCommit", () => { window.commits++; });
  window.API.on("LMSFinish", () => { window.finished = true; });
  window.API.on("LMSSetValue.cmi.core.session_time", (element, value) => { window.sessionTime = value; });
</script></head>
<body><iframe id="sco" src="sco/planecut.html" width="1300" height="980"></iframe></body></html>`;

function serve(root) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                  ".css": "text/css", ".data": "application/octet-stream" };
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(req.url.split("?")[0]);
    const file = path.join(root, url.replace(/^\//, "") || "parent.html");
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// A click on screen pixel (x, y) of the program in the frame.
async function click(page, canvas, x, y) {
  const box = await canvas.boundingBox();
  await page.mouse.move(box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 480);
  await page.mouse.down();
  await page.waitForTimeout(120);
  await page.mouse.up();
  await page.waitForTimeout(400);
}

// The screen's pixels of a strip, as RGB triples joined (from the page's
// 640x480 picture: the canvas shown may hold it at a larger scale).
function strip(frame, x1, y1, x2, y2) {
  return frame.evaluate(([x1, y1, x2, y2]) => {
    const d = TrazasWeb.frame.getContext("2d").getImageData(x1, y1, x2 - x1, y2 - y1).data;
    return Array.from(d).join(",");
  }, [x1, y1, x2, y2]);
}

async function waitFor(fn, ms) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    if (await fn()) return true;
    await new Promise((r) => setTimeout(r, 200));
  }
  return false;
}

async function main() {
  if (!fs.existsSync(path.join(site, "planecut.html"))) {
    console.log(`SKIP: no pages in ${site} (./trazas web builds them)`);
    process.exit(77);
  }
  const exe = findBrowser();
  if (!exe) {
    console.log("SKIP: no Chromium on PATH (set TRAZAS_CHROMIUM)");
    process.exit(77);
  }
  fs.rmSync(outDir, { recursive: true, force: true });
  fs.mkdirSync(outDir, { recursive: true });
  execFileSync("python3", [path.join(sourceDir, "web", "make_scorm.py"), site, outDir, ...programs], { stdio: "inherit" });
  for (const p of programs) {
    const zip = path.join(outDir, `trazas-${p}.zip`);
    let ok = true;
    try {
      console.log(execFileSync("python3", [path.join(__dirname, "check_scorm.py"), zip, path.join(outDir, p)]).toString().trim());
    } catch (e) {
      console.log(String(e.stdout || e));
      ok = false;
    }
    check(ok, `${p}: the package and its manifest`);
  }
  if (!programs.includes("planecut")) return;

  const root = path.join(outDir, "lms");
  fs.mkdirSync(root, { recursive: true });
  fs.cpSync(path.join(outDir, "planecut"), path.join(root, "sco"), { recursive: true });
  fs.copyFileSync(scorm12, path.join(root, "scorm12.min.js"));
  fs.writeFileSync(path.join(root, "parent.html"), PARENT);
  fs.cpSync(path.join(outDir, "planecut"), path.join(root, "plain"), { recursive: true });

  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
  const browser = await chromium.launch({ executablePath: exe, headless: true, args });
  const server = await serve(root);
  const base = `http://127.0.0.1:${server.address().port}`;
  try {
    // The same page without a platform: it runs as always, greeting no one.
    const plainPage = await browser.newPage({ locale: "es-ES", viewport: { width: 1400, height: 1000 } });
    await plainPage.goto(`${base}/plain/planecut.html`);
    const plainFrame = plainPage.mainFrame();
    await waitFor(async () => (await strip(plainFrame, 150, 89, 160, 99)).includes(","), 15000);
    await plainPage.waitForTimeout(2500);
    const plainStrip = await strip(plainFrame, 440, 10, 630, 21);
    check(!(await plainPage.evaluate(() => TrazasScorm.connected())), "without a platform the page finds no API");

    const page = await browser.newPage({ locale: "es-ES", viewport: { width: 1400, height: 1000 } });
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.goto(`${base}/parent.html`);
    const frame = page.frame({ url: /planecut\.html/ });
    const canvas = page.frameLocator("#sco").locator("#screen");
    await waitFor(async () => frame.evaluate(() => typeof TrazasScorm !== "undefined" && TrazasScorm.connected()), 15000);
    check(await page.evaluate(() => window.API.isInitialized()), "the SCO found the parent's API and initialised it");
    await page.waitForTimeout(2500);  // the menu drawn
    const greeted = await strip(frame, 440, 10, 630, 21);
    check(greeted !== plainStrip, "the menu greets the student by name (\"Hola, Ana Pérez\")");

    await click(page, canvas, 389, 190);  // the test
    await page.waitForTimeout(1000);
    await click(page, canvas, 235, 456);  // ACEPTAR with nothing ticked: wrong
    await page.waitForTimeout(1500);
    await click(page, canvas, 335, 451);  // TERMINAR: the result is reported
    const reported = await waitFor(() => frame.evaluate(() => TrazasScorm.last !== null), 10000);
    check(reported, "the program reported the test's result to the page");
    const values = await page.evaluate(() => {
      const get = (e) => window.API.LMSGetValue(e);
      return { raw: get("cmi.core.score.raw"), min: get("cmi.core.score.min"), max: get("cmi.core.score.max"),
               status: get("cmi.core.lesson_status"), time: window.sessionTime, commits: window.commits };
    });
    const last = await frame.evaluate(() => TrazasScorm.last);
    check(last && last.program === "planecut" && last.right === 0 && last.wrong === 1 && last.mark === 0 &&
          last.verdict === "none", `the result: planecut, 0 right, 1 wrong, mark 0, no pass rule (${JSON.stringify(last)})`);
    check(values.raw === "0" && values.min === "0" && values.max === "100",
          `score raw 0, min 0, max 100 (${values.raw}, ${values.min}, ${values.max})`);
    check(values.status === "completed", `lesson status "completed" for a test without a pass rule (${values.status})`);
    check(/^\d{4}:\d\d:\d\d(\.\d\d?)?$/.test(values.time) && values.time !== "0000:00:00.00" && values.time.startsWith("0000:00:"),
          `a session time in SCORM 1.2's form (${values.time})`);
    check(values.commits >= 1, `the values were committed (${values.commits})`);

    // Salir and a click on the closing screen end the program: the session is finished.
    await click(page, canvas, 312, 335);
    await click(page, canvas, 5, 5);
    check(await waitFor(() => page.evaluate(() => window.finished), 10000), "the program's end finishes the session");
    check(errors.length === 0, `no page error ${errors.join(" | ")}`);

    // In a browser in English the package speaks English: the greeting
    // ("Hello, Ana Pérez") is not the Spanish one.
    const english = await browser.newPage({ locale: "en-GB", viewport: { width: 1400, height: 1000 } });
    await english.goto(`${base}/parent.html`);
    const enFrame = english.frame({ url: /planecut\.html/ });
    await waitFor(async () => enFrame.evaluate(() => typeof TrazasScorm !== "undefined" && TrazasScorm.connected()), 15000);
    await english.waitForTimeout(2500);
    const enGreeting = await strip(enFrame, 440, 10, 630, 21);
    const enLang = await enFrame.evaluate(() => document.documentElement.lang);
    check(enLang === "en" && enGreeting !== greeted && enGreeting !== plainStrip,
          `in a browser in en-GB the package greets in English (page language ${enLang})`);
    await english.close();
  } finally {
    await browser.close();
    server.close();
  }
}

main()
  .then(() => {
    console.log(failures ? `${failures} check(s) failed` : "all checks passed");
    process.exit(failures ? 1 : 0);
  })
  .catch((e) => {
    console.error(e);
    process.exit(1);
  });
